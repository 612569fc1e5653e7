/*
 * Drives the certificate list window against a demo database holding three certificates, two
 * issued today and one yesterday, each of another patient. The window gets a callback in place of
 * the application: it records what a double click asks to open and answers with screenExists.
 * Tests set up their state, call open(), then work the window by keys, clicks and direct calls,
 * reading the results back from its sheet and from the messages the base fixture collects. The
 * expected rows rest on the fixture's three certificates, so a change to those reaches nearly all
 * the tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "DemoFolderTest.h"
#include "FrmDiagList.h"
#include "GuiHelpers.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "patient/FrmList.h"
#include "platform/db/Database.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;

// GoogleTest finds this through argument-dependent lookup, which searches QString's own global
// namespace. Moved into the unnamed namespace below, it would no longer be found.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Read once, so that all dates of a run agree. kYear is built from it and must stay below it,
// since statics of one file are initialized in the order they are written.
const QDate kToday = QDate::currentDate();
QString day(int daysFromToday) { return kToday.addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd")); }
const QString kYear = QString::number(kToday.year());

}  // namespace

class FrmDiagListTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        // kind 02 keeps name and issue date in tt2 and tt43, kind 14 in tt1 and tt41
        certificate("000102", "00124", QStringLiteral("김영희"), day(0));
        // The digits are a four-digit serial and a two-digit kind: 000114 is serial 0001 of kind
        // 14. It shares its serial with the certificate above; the kind keeps the two keys apart.
        certificate("000114", "00123", QStringLiteral("홍길동"), day(0));
        // Yesterday's date keeps this one out of the list shown at opening, so its appearance
        // later proves that a search ran.
        certificate("000202", "00125", QStringLiteral("이준호"), day(-1));
        // The tests count messages from zero, so whatever came up during the setup is dropped.
        messages.clear();
    }
    void TearDown() override {
        list.reset();
        // A global that outlives the window: left filled, it would reach the next test.
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Stores one row directly, without a certificate screen. With the year 2026, "000102" gives
    // the key 2026000102, from which mid(4, 4) takes the serial 0001 and right(2) the kind 02. The
    // year is the current one even when the date given falls in the year before.
    void certificate(const char* serialKind, const char* chart, const QString& name, const QString& date) {
        const QString key = kYear + QString::fromLatin1(serialKind);
        // True for kind 02, and picks the name and date columns together: the pair must match what
        // the list reads for that kind.
        const bool field = key.endsWith(QStringLiteral("02"));
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                      {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                       field ? QStringLiteral("tt2") : QStringLiteral("tt1"), field ? QStringLiteral("tt43") : QStringLiteral("tt41")},
                                      {{key, kYear, key.mid(4, 4), key.right(2), QString::fromLatin1(chart), name, date}}));
    }
    void open() {
        // The callback reads screenExists through the captured fixture at each call, so a test may
        // change the answer after the window is open.
        list = std::make_unique<FrmDiagList>([this](const QString& sw, const QString& chart, const QString& number) {
            opened << QStringList{sw, chart, number}.join(u'/');
            return screenExists;
        });
        list->show();
        list->activateWindow();
        // Keys and focus changes need an active window. A failed ASSERT leaves this helper only,
        // not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    // The list's rows, a row's columns joined by "/".
    QStringList rows() {
        QStringList out;
        // Row 0 holds the headings, so the data starts at 1; an empty list gives no rows.
        for (int r = 1; r <= list->SPDIAG().maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 6; ++c) cells << list->SPDIAG().text(c, r);
            out << cells.join(u'/');
        }
        return out;
    }
    QStringList charts() {
        QStringList out;
        for (int r = 1; r <= list->SPDIAG().maxRows(); ++r) out << list->SPDIAG().text(1, r);
        return out;
    }
    // The centre of a cell in the viewport's coordinates, where mouse events on the view are
    // aimed.
    QPoint cell(int col, int row) {
        return list->SPDIAGView()->visualRect(list->SPDIAGView()->sheetModel()->indexOf(col, row)).center();
    }
    std::unique_ptr<FrmDiagList> list;
    QStringList opened;
    bool screenExists = true;
};

TEST_F(FrmDiagListTest, OpensOnTodaysCertificatesAndEndsTheHandOver) {
    // A patient without a certificate here: the rows below show that the number handed over does
    // not narrow the list.
    Start_Chart_No = QStringLiteral("00127");
    open();
    EXPECT_TRUE(Start_Chart_No.isEmpty());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("개인별 진단서 List 조회"));
    EXPECT_EQ(list->pos(), QPoint(0, 0));
    // The first of the month: 2026-03-17 keeps "2026-03-" and gets "01".
    EXPECT_EQ(list->DiagCombo(0)->text(), day(0).left(8) + QStringLiteral("01"));
    EXPECT_EQ(list->DiagCombo(1)->text(), day(0));
    EXPECT_FALSE(list->ChkDate()->isChecked());
    EXPECT_EQ(list->Sort_Order(), 1);
    QStringList headings;
    for (int c = 1; c <= 6; ++c) headings << list->SPDIAG().text(c, 0);
    EXPECT_EQ(headings.join(u'/'), QStringLiteral("병록번호/수진자 성명/발행일자/진단서코드/진단서 종류/년 번 호"));
    // Ordered by chart number, not by insertion, as 00124 was stored first.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("00123/홍길동/%1/14/진료확인서/%2").arg(day(0), kYear + QStringLiteral("0001")),
                                   QStringLiteral("00124/김영희/%1/02/일반진단서/%2").arg(day(0), kYear + QStringLiteral("0001"))}));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(FrmDiagListTest, SearchesByChartNumberNameAndPeriod) {
    open();
    qel::testing::enterText(list->Diagmask(0), QStringLiteral("00125"));  // every date of that patient's
    EXPECT_EQ(list->DiagText(1)->text(), QStringLiteral("이준호"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("00125/이준호/%1/02/일반진단서/%2").arg(day(-1), kYear + QStringLiteral("0002"))});

    qel::testing::enterText(list->DiagText(1), QStringLiteral("김영희"));  // the name finds the chart number
    EXPECT_EQ(list->Diagmask(0)->value(), QStringLiteral("00124"));
    EXPECT_EQ(charts(), QStringList{QStringLiteral("00124")});

    // a name no patient has is told, the boxes stay, and the search runs with what the chart box holds
    list->Diagmask(0)->setValue(QStringLiteral("00125"));
    qel::testing::enterText(list->DiagText(1), QStringLiteral("없는이"));
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("수진자 성명 '없는이'의 환자가 없습니다.")});
    EXPECT_EQ(list->Diagmask(0)->value(), QStringLiteral("00125"));
    EXPECT_EQ(list->DiagText(1)->text(), QStringLiteral("없는이"));
    EXPECT_EQ(charts(), QStringList{QStringLiteral("00125")});

    // entering the chart box empties both boxes; the name takes no part in a search
    list->Diagmask(0)->setFocus();
    EXPECT_TRUE(list->Diagmask(0)->value().trimmed().isEmpty());
    EXPECT_TRUE(list->DiagText(1)->text().isEmpty());
    list->DiagText(1)->setText(QStringLiteral("김영희"));
    QTest::mouseClick(list->Command1(), Qt::LeftButton);
    EXPECT_EQ(charts(), (QStringList{QStringLiteral("00123"), QStringLiteral("00124"), QStringLiteral("00125")}));

    list->ChkDate()->setChecked(true);
    // Both ends belong to the period: from yesterday to yesterday finds yesterday's certificate. A
    // period whose start lies after its end finds nothing.
    const struct {
        int from, to;
        QStringList charts;
    } periods[] = {{-1, -1, {QStringLiteral("00125")}}, {0, -1, {}}, {-1, 0, {QStringLiteral("00123"), QStringLiteral("00124"), QStringLiteral("00125")}}};
    for (const auto& p : periods) {
        list->DiagCombo(0)->setText(day(p.from));
        list->DiagCombo(1)->setText(day(p.to));
        QTest::mouseClick(list->Command1(), Qt::LeftButton);
        EXPECT_EQ(charts(), p.charts) << p.from << "~" << p.to;
    }
    // a period without its first date compares its text as it is: nothing told, every date up to the last
    messages.clear();
    // Empty text sorts before any date, so it shuts nothing out. The last date is still today's
    // from the final period above, hence all three.
    list->DiagCombo(0)->clear();
    QTest::mouseClick(list->Command1(), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(charts(), (QStringList{QStringLiteral("00123"), QStringLiteral("00124"), QStringLiteral("00125")}));
}

TEST_F(FrmDiagListTest, F1PicksAPatientFromTheFinder) {
    open();
    // Queued before the key press, because F1 does not return while the finder is open: the lambda
    // runs inside the finder's own event loop.
    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<pickers::FrmList*>(QApplication::activeModalWidget());
        ASSERT_TRUE(finder);
        QTest::qWait(20);  // its activation
        qel::testing::enterText(finder->NmText(1), QStringLiteral("이준호"));
        finder->pickRow(3, 1);
    });
    QTest::keyClick(list->DiagText(1), Qt::Key_F1);
    EXPECT_EQ(list->Diagmask(0)->value(), QStringLiteral("00125"));
    EXPECT_EQ(list->DiagText(1)->text(), QStringLiteral("이준호"));
    EXPECT_EQ(charts(), QStringList{QStringLiteral("00125")});
}

TEST_F(FrmDiagListTest, HeadingsSortDescendingFirstThenInTurn) {
    open();
    QTest::mouseClick(list->Command1(), Qt::LeftButton);  // every certificate, by chart number
    ASSERT_EQ(charts(), (QStringList{QStringLiteral("00123"), QStringLiteral("00124"), QStringLiteral("00125")}));
    // Arguments are column and row, row 0 being the heading. Sort_Order starts at 1, this click
    // sorts descending and leaves 2, and yesterday's date lands in the last row.
    list->SPDIAG_Click(3, 0);  // the issue date, descending
    EXPECT_EQ(list->SPDIAG().text(3, 3), day(-1));
    EXPECT_EQ(list->Sort_Order(), 2);
    // The direction belongs to the window, not to a column: the order of 2 left by the date makes
    // this first click on the names ascending, and turns it back to 1.
    list->SPDIAG_Click(2, 0);  // the next click, on another column, ascending
    EXPECT_EQ(list->SPDIAG().text(2, 1), QStringLiteral("김영희"));
    EXPECT_EQ(list->SPDIAG().text(2, 3), QStringLiteral("홍길동"));
    EXPECT_EQ(list->SPDIAG().text(1, 3), QStringLiteral("00123"));  // rows move whole
    list->SPDIAG_Click(2, 1);  // a click on a row sorts nothing
    EXPECT_EQ(list->Sort_Order(), 1);
}

TEST_F(FrmDiagListTest, ADoubleClickOpensTheCertificateThroughTheApplication) {
    open();
    // Row 2 is the certificate of 00124. Any column will do, as the callback gets the row's kind,
    // chart number and certificate number.
    qel::testing::doubleClick(list->SPDIAGView(), cell(5, 2));
    EXPECT_EQ(opened, QStringList{QStringLiteral("02/00124/") + kYear + QStringLiteral("0001")});
    QTest::mouseDClick(list->SPDIAGView()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                       QPoint(list->SPDIAGView()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(opened.size(), 1);  // the heading opens nothing
    screenExists = false;         // a kind the program has no screen for yet says so
    qel::testing::doubleClick(list->SPDIAGView(), cell(1, 1));
    // The callback is asked here too; it is its false answer that brings up the message, worded
    // with the kind's name from the row.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("진료확인서 화면은 아직 준비되지 않아 열 수 없습니다.")});
}

TEST_F(FrmDiagListTest, ALockedCertificateDatabaseIsShownAndTheWindowStaysUsable) {
    {
        db::DbError e;
        db::Database other = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        // SQLite's exclusive transaction keeps the window's own connection from reading. It lasts
        // as long as this connection, which ends with the block.
        ASSERT_FALSE(e = other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        open();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].icon, ui::MsgIcon::Warning);
        EXPECT_TRUE(rows().isEmpty());
        qel::testing::enterText(list->Diagmask(0), QStringLiteral("00123"));
        EXPECT_EQ(list->DiagText(1)->text(), QStringLiteral("홍길동"));  // the patient register still answers
        EXPECT_EQ(messages.shown().size(), 2u);
        // The failed search is told anew at each attempt, in the same words.
        EXPECT_EQ(messages.shown()[1].text, messages.shown()[0].text);
        EXPECT_TRUE(rows().isEmpty());
    }
    // The lock is gone and the chart box still holds 00123, so the same window finds that
    // patient's certificate without being reopened.
    QTest::mouseClick(list->Command1(), Qt::LeftButton);
    EXPECT_EQ(charts(), QStringList{QStringLiteral("00123")});
    EXPECT_EQ(messages.shown().size(), 2u);
    QTest::mouseClick(list->Command2(), Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
}
