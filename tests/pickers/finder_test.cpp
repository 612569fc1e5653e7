/*
 * Opens the finder window as a caller would and checks its searches, lists and picks. The exchange
 * runs through globals: Pick_Tab, Pick_Date and Pick_Code are set before the window is built, and
 * Pick_Code holds the picked chart number afterwards, or nothing if the window was left without a
 * pick. The name search is first tested on a bare sheet, then the tabs are driven with keys and
 * mouse: 0 waiting, 1 payments, 2 reservations, 3 the name index and 4 to close. Several steps let
 * pending events run before they look at the view or the grid, since part of the work is done only
 * then.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "DemoFolderTest.h"
#include "FullDisk.h"
#include "GuiHelpers.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "patient/FrmList.h"
#include "patient/NameIndex.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/OptionGroup.h"

#include <QComboBox>
#include <QHeaderView>

using namespace qel;
using namespace qel::pickers;

using qel::testing::doubleClick;

// Adds eight patients to those of the demo folder, so result counts in the tests include both
// groups.
class FinderTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the rows below are added to the patients it
        // provides, such as chart number 00123.
        DemoFolderTest::SetUp();
        std::vector<QVariantList> rows;
        // Chosen around the search for "12": numbers that begin with it in several lengths, and 11
        // and 13 as neighbours that must not be found.
        for (const char* code : {"12", "1200", "129", "12345", "12999", "13", "11"})
            rows.push_back({QString::fromLatin1(code), QStringLiteral("김%1").arg(QString::fromLatin1(code)), QString()});
        // A name that contains both SQL wildcards, to show that a search takes them literally.
        rows.push_back({QStringLiteral("500"), QStringLiteral("100%_김"), QString()});
        ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")}, rows));
    }
    // Reads down to the first empty cell of the column itself, so the spare rows under a result do
    // not count.
    QStringList column(sheet::Sheet& s, int col) {
        QStringList out;
        for (int r = 1; r <= s.maxRows() && !s.text(col, r).isEmpty(); ++r) out << s.text(col, r);
        return out;
    }
    // Shows the finder as a caller does and waits for its activation.
    std::unique_ptr<FrmList> open(int tab = 3, const QString& code = {}, const QString& date = QStringLiteral("20261216")) {
        // The globals are set before the window is constructed, as it takes its tab, period and
        // patient from them on opening. An empty code also clears what an earlier pick left
        // behind.
        Pick_Tab = tab;
        Pick_Date = date;
        Pick_Code = code;
        auto w = std::make_unique<FrmList>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(20);
        return w;
    }
    void enter(QLineEdit* box, const QString& text) { qel::testing::enterText(box, text); }
};

TEST_F(FinderTest, SearchesOfTheNameIndex) {
    sheet::Sheet s(7, 20);
    ASSERT_FALSE(searchNameIndex(s, NameBox::ChartNo, QStringLiteral("12"), false));
    // The numbers come in text order, so 1200 and 12345 stand before 129. The list ends there:
    // 12999 also begins with 12 but sorts after 129 and is not listed.
    EXPECT_EQ(column(s, 1), (QStringList{QStringLiteral("12"), QStringLiteral("1200"), QStringLiteral("12345"), QStringLiteral("129")}));
    // The sheet is resized to the result plus 30 spare rows: 4 + 30 = 34.
    EXPECT_EQ(s.maxRows(), 34);
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("홍길동"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00123")});
    EXPECT_EQ(s.text(3, 1), QStringLiteral("7503201123455"));
    EXPECT_TRUE(s.text(7, 1).startsWith(QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩")));
    // Without the last argument a name has to match in full, and no patient is called just "김".
    // With it the text may stand anywhere in the name, which is why "100%_김" counts too: 1 + 7 + 1
    // = 9.
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("김"), false));
    EXPECT_TRUE(column(s, 1).isEmpty());
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("김"), true));
    EXPECT_EQ(column(s, 1).size(), 9);  // 김영희 and the seven 김…, and "100%_김"
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("%_"), true));  // wildcards are text
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("500")});
    ASSERT_FALSE(searchNameIndex(s, NameBox::HeadName, QStringLiteral("김철수"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00124")});
    // A registration number is found by its first digits even though the last argument is false.
    ASSERT_FALSE(searchNameIndex(s, NameBox::Id, QStringLiteral("750320"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00123")});
}

TEST_F(FinderTest, AtMost301Rows) {
    std::vector<QVariantList> rows;
    // Makes 400 patients of the same name, numbered 90000 to 90399, well above the limit. The
    // sheet then has 301 found rows and 30 spare ones, 331 together.
    for (int i = 0; i < 400; ++i) rows.push_back({QStringLiteral("9%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("이")});
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm")}, rows));
    sheet::Sheet s(7, 20);
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("이"), false));
    EXPECT_EQ(column(s, 1).size(), 301);
    EXPECT_EQ(s.maxRows(), 331);
}

TEST_F(FinderTest, PickByEnterAndByDoubleClick) {
    auto w = open();
    EXPECT_EQ(w->SSTab1()->currentIndex(), 3);
    EXPECT_TRUE(w->NmText(1)->hasFocus());
    // Enter in the box runs the search and moves the focus to the result list, so that a second
    // Enter picks its first row.
    enter(w->NmText(1), QStringLiteral("홍길동"));
    EXPECT_TRUE(w->ListView(3)->hasFocus());
    QTest::keyClick(w->ListView(3), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, QStringLiteral("00123"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    w = open();
    enter(w->NmText(0), QStringLiteral("0012"));
    // Pending events run first so that the view has laid out its rows; the rectangle asked for
    // next decides where the double-click lands.
    QCoreApplication::processEvents();
    const QRect second = w->ListView(3)->visualRect(w->ListView(3)->sheetModel()->indexOf(1, 2));
    doubleClick(w->ListView(3), second.center());
    EXPECT_EQ(Pick_Code, QStringLiteral("00124"));

    w = open();
    enter(w->NmText(0), QStringLiteral("0012"));
    QCoreApplication::processEvents();
    // Row 20 exists although few patients are found, because of the spare rows below a result, so
    // the double-click hits a real but empty row.
    const QRect empty = w->ListView(3)->visualRect(w->ListView(3)->sheetModel()->indexOf(1, 20));
    doubleClick(w->ListView(3), empty.center());
    EXPECT_TRUE(Pick_Code.isEmpty());  // an empty row picks nothing; the finder stays open
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FinderTest, EscapeAndTheCloseTabPickNothingAndTheSwitchIsKept) {
    auto w = open();
    enter(w->NmText(1), QStringLiteral("홍길동"));
    // The switch is not stored at this moment but when the window closes; Escape writes it
    // although it picks nothing.
    w->Check1()->setChecked(true);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_FALSE(w->isVisible());
    QFile f(root() + QStringLiteral("/persrch.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n"));
    f.close();

    w = open();
    EXPECT_TRUE(w->Check1()->isChecked());  // read back at activation
    // Selecting this tab is itself the command to close, and it leaves Pick_Code empty just as
    // Escape does.
    w->SSTab1()->setCurrentIndex(4);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_TRUE(messages.shown().empty());

    // closed on a full disk: the switch file keeps the last switch stored whole
    w = open();
    w->Check1()->setChecked(false);
    {
        // The window is closed while the disk counts as full, and the block ends before the file
        // is read back. The new state of the switch cannot be stored then, and the file must still
        // hold "1" from the first closing, neither emptied nor cut short.
        qel::testing::FullDisk full;
        QTest::keyClick(w.get(), Qt::Key_Escape);
    }
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n"));
    f.close();
    // Hidden files are listed as well, so a temporary file left beside the real one by the failed
    // write would be noticed.
    EXPECT_EQ(QDir(root()).entryList({QStringLiteral("*persrch*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("persrch.ini")});

    // one Esc closes the window while a reservation's cell is being edited
    w = open();
    w->SSTab1()->setCurrentIndex(2);
    sheet::SheetView* view = w->ListView(2);
    view->setFocus();
    w->ListSpread(2).setActiveCell(4, 1);
    ASSERT_TRUE(view->startEdit());
    ASSERT_TRUE(view->isEditing());
    // The key goes to whichever widget has the focus, which is the cell's editor and not the view.
    // An editor that used up the Escape itself would leave the window open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());
}

namespace {

QString todayDashed() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Differs from the fixture's column in two ways: column 1 decides where the list ends, so an empty
// cell in the wanted column does not cut it short, and reading can start below heading rows.
QStringList columnOf(sheet::Sheet& s, int col, int first) {
    QStringList out;
    for (int r = first; r <= s.maxRows() && !s.text(1, r).isEmpty(); ++r) out << s.text(col, r);
    return out;
}

}  // namespace

TEST_F(FinderTest, TheTabsListTheDemoClinicsDay) {
    // Walks through the three day lists and checks them against the demo clinic's visits, payments
    // and reservations of the current day.
    auto w = open();
    w->SSTab1()->setCurrentIndex(0);  // waiting, with the open reservations of the day
    EXPECT_EQ(w->DeGiComBo(0)->currentText(), QStringLiteral("01.대기"));
    EXPECT_EQ(w->DeGiComBo(5)->itemText(2), QStringLiteral("02.이서연"));  // doctors from setup codes 80 to 89
    const QStringList waiting = columnOf(w->ListSpread(0), 1, 1);
    EXPECT_EQ(waiting.size(), 3);
    EXPECT_TRUE(waiting.contains(QStringLiteral("00128")));
    EXPECT_TRUE(waiting.contains(QStringLiteral("00127")));
    EXPECT_EQ(w->ListSpread(0).text(1, 1), QStringLiteral("00128"));  // the doctor's visit before the reservations
    w->SSTab1()->setCurrentIndex(1);
    // The payments grid has two heading rows, so its data starts in row 3.
    EXPECT_EQ(columnOf(w->ListSpread(1), 2, 3), QStringList{QStringLiteral("00126")});
    EXPECT_EQ(w->ListSpread(1).text(6, 3), QStringLiteral("3,800"));
    w->SSTab1()->setCurrentIndex(2);
    EXPECT_EQ(columnOf(w->ListSpread(2), 2, 1), (QStringList{QStringLiteral("00127"), QStringLiteral("00129")}));
    EXPECT_EQ(w->ListSpread(2).text(5, 1), QStringLiteral("재진 예약"));
    EXPECT_EQ(w->ListSpread(2).cellType(5, 1), sheet::CellType::Combo);
    EXPECT_TRUE(w->ListSpread(2).effective(5, 1).items.contains(QStringLiteral("검사 예약")));  // setup codes 90 to 99
    // every listed text shows whole in its column
    const std::pair<int, std::vector<int>> shown[] = {{0, {1, 2, 3}}, {1, {1, 2, 3}}, {2, {1, 2}}};
    for (const auto& [tab, rows] : shown) {
        w->SSTab1()->setCurrentIndex(tab);
        // The tab has to be the current one and laid out before its column widths mean anything.
        QCoreApplication::processEvents();
        for (int r : rows) {
            for (int c = 1; c <= w->ListSpread(tab).maxCols(); ++c) {
                // Sheet columns count from 1 and the view's from 0, hence c - 1. Hidden columns
                // are skipped, as they cannot show their text.
                if (w->ListView(tab)->isColumnHidden(c - 1)) continue;
                // The helper returns an empty text when the cell shows whole, so a failure prints
                // its answer together with tab, column and row.
                EXPECT_EQ(qel::testing::notShownWhole(w->ListView(tab), c, r), "") << tab << ": " << c << "," << r;
            }
        }
    }

    w->StartComBoDay(0)->setText(QStringLiteral("2026-02-30"));  // no real day: told, nothing listed
    w->ListCom(0)->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("기간을 확인 하세요. (YYYY-MM-DD)"));
    EXPECT_TRUE(w->ListSpread(0).text(1, 1).isEmpty());
}

TEST_F(FinderTest, APaymentsOpeningPresetsThePatientAndPeriod) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Opens the payments tab for a given patient and issue date, as a caller does that already has
    // a chart number.
    auto w = open(1, QStringLiteral("00123"), today);
    EXPECT_EQ(w->SSTab1()->currentIndex(), 1);
    // The window has moved the chart number into its own box and emptied the global. Left filled,
    // it would look like a pick if the window were closed without one.
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_EQ(w->PriceText(0)->text(), QStringLiteral("00123"));
    EXPECT_EQ(w->StartComBoDay(1)->text(), Setup_Value[19]);  // the first day of the visit data
    EXPECT_EQ(w->EndComBoDay(1)->text(), todayDashed());
    const QStringList charts = columnOf(w->ListSpread(1), 2, 3);
    EXPECT_GE(charts.size(), 3);
    // Each listed payment must belong to the preset patient: the number of matches equals the
    // number of rows.
    EXPECT_EQ(charts.count(QStringLiteral("00123")), charts.size());
    EXPECT_TRUE(w->ListView(1)->hasFocus());

    // the pick takes column 2
    QCoreApplication::processEvents();
    doubleClick(w->ListView(1), w->ListView(1)->visualRect(w->ListView(1)->sheetModel()->indexOf(2, 3)).center());
    EXPECT_EQ(Pick_Code, QStringLiteral("00123"));
    EXPECT_FALSE(w->isVisible());

    Setup_Value[19] = QStringLiteral("2025");  // not a day: the period starts at the issue date
    w = open(1, QStringLiteral("00124"), QStringLiteral("20260315"));
    EXPECT_EQ(w->StartComBoDay(1)->text(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(w->EndComBoDay(1)->text(), QStringLiteral("2026-03-15"));
}

TEST_F(FinderTest, ReservationsAreEditedInTheGridAndPickedOnceSwitched) {
    auto w = open();
    w->SSTab1()->setCurrentIndex(2);
    sheet::SheetView* view = w->ListView(2);
    sheet::Sheet& grid = w->ListSpread(2);
    QCoreApplication::processEvents();
    // editing: a double-click picks nothing
    doubleClick(view, view->visualRect(view->sheetModel()->indexOf(2, 1)).center());
    // The reservations tab starts in editing mode, where a double-click belongs to the cell. The
    // same double-click at the end of this test, after the switch, does pick.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());

    // a new row: the day, then a patient found in the search below and copied, then the time
    auto edit = [&](int col, int row, const QString& text) {
        view->sheetModel()->setData(view->sheetModel()->indexOf(col, row), text, Qt::EditRole);
        QCoreApplication::processEvents();  // the row is written once the edit has ended
    };
    // The day has two reservations, so row 3 is the first empty one.
    edit(1, 3, todayDashed());
    enter(w->NmText1(1), QStringLiteral("정다"));
    ASSERT_EQ(w->NmSpread().text(1, 1), QStringLiteral("00128"));
    EXPECT_TRUE(w->NmView()->hasFocus());
    // The patient found below is copied into the active row of the reservation grid, so row 3 has
    // to be active first. The active column does not matter: it is 4 here, yet the number and the
    // name go to columns 2 and 3.
    grid.setActiveCell(4, 3);
    QTest::keyClick(w->NmView(), Qt::Key_Return);
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("00128"));
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("정다은"));
    edit(4, 3, QStringLiteral("17:00"));
    // A reservation is identified by day and chart number run together, for example 20261216 and
    // 00128 give 2026121600128. Column 9 of the grid carries this key.
    const QString key = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00128");
    EXPECT_EQ(grid.text(9, 3), key);
    // Reads through a connection of its own, so it sees what has reached the file and not what the
    // grid shows. The result is empty if there is no row with the key.
    auto stored = [&] {
        db::DbError e;
        db::Database d = db::Database::open(Reserve_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT tme, Nm FROM reserve WHERE \"key\" = ?"), {key});
        return q.next() ? q.text(0).trimmed() + u'|' + q.text(1).trimmed() : QString();
    };
    EXPECT_EQ(stored(), QStringLiteral("17:00|정다은"));

    // erasing the chart number deletes it and lists the day again
    edit(2, 3, QString());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(columnOf(grid, 2, 1).size(), 2);
    EXPECT_TRUE(messages.shown().empty());

    // the heading row switches to picking (and lists again), and back
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(grid.operationMode(), sheet::OperationMode::SingleSelect);
    QCoreApplication::processEvents();
    doubleClick(view, view->visualRect(view->sheetModel()->indexOf(2, 1)).center());
    EXPECT_EQ(Pick_Code, QStringLiteral("00127"));
}

TEST_F(FinderTest, TheReceiptPanelBuildsAndPrints) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto w = open(1, QStringLiteral("00123"), today);
    EXPECT_EQ(w->PrintComBo()->currentIndex(), 1);  // setup code 139
    EXPECT_EQ(w->FormOption()->chosen(), 0);
    // The same button opens and closes the receipt panel, which takes the place of the payments
    // list while it is open.
    w->SSCommand2()->click();
    EXPECT_TRUE(w->SSPanel1()->isVisible());
    EXPECT_FALSE(w->ListView(1)->isVisible());
    EXPECT_EQ(w->YoungSuSpread(0).text(2, 3), QStringLiteral("ChtNo:00123"));
    EXPECT_EQ(w->YoungSuSpread(0).text(6, 3), QStringLiteral("홍길동"));
    EXPECT_EQ(w->YoungSuSpread(2).text(1, w->YoungSuSpread(2).maxRows()), QStringLiteral(" 실수납금 "));

    w->PrintComBo()->setCurrentIndex(0);  // the receipt printer on LPT1, not mapped: a file
    w->SSCommand3()->click();
    // Has to be an ASSERT: with no message shown, last() on the next line would be called on an
    // empty list.
    ASSERT_FALSE(messages.shown().empty());
    // With the port not mapped, the output goes to a file in the print folder whose name begins
    // with the port, and the message tells the user where it is.
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("출력한 파일: ") + root() + QStringLiteral("/print/LPT1-")));
    w->SSCommand2()->click();
    EXPECT_FALSE(w->SSPanel1()->isVisible());
    EXPECT_TRUE(w->ListView(1)->isVisible());

    // The panel is closed at this point, so the click would open it; with the box empty it has to
    // stay closed.
    w->PriceText(0)->clear();  // without a chart number the panel does not open
    w->SSCommand2()->click();
    EXPECT_FALSE(w->SSPanel1()->isVisible());
}

TEST_F(FinderTest, TheNameIndexShowsRegistrationNumbersAndPhonesWhole) {
    // Two patients with full-length registration numbers and phone numbers, written with dashes in
    // different groupings, to test the column widths.
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Tel")},
                                  {{QStringLiteral("00901"), QStringLiteral("김민지"), QStringLiteral("9808082888888"), QStringLiteral("010-8888-8888")},
                                   {QStringLiteral("00902"), QStringLiteral("김민지"), QStringLiteral("0002024000000"), QStringLiteral("0505-1234-5678")}}));
    auto w = open();
    enter(w->NmText(1), QStringLiteral("김민지"));
    sheet::SheetView* view = w->ListView(3);
    // Both rows must be there first, since an empty row would pass the width check without proving
    // anything.
    ASSERT_EQ(column(w->ListSpread(3), 1).size(), 2);
    for (int r = 1; r <= 2; ++r)
        for (int c : {1, 3, 6}) EXPECT_EQ(qel::testing::notShownWhole(view, c, r), "") << c << "," << r;
    enter(w->NmText(1), QStringLiteral("김영희"));  // the householder's number too
    EXPECT_EQ(qel::testing::notShownWhole(view, 5, 1), "");
}
