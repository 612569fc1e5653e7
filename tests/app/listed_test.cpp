/*
 * Drives the certificate list end to end through real windows: rows are put into the demo
 * database, by a screen or directly, the list is opened from the main window's button 22, and a
 * double-clicked row must bring up the right screen with the right data. The fixture starts the
 * program for each test, and its helpers find screens through ScreenRegistry by button number.
 * Real window activation is needed, since the helpers wait for each window to become active before
 * sending it input.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "FrmDbInf.h"
#include "FrmDiagList.h"
#include "FrmDiagnose.h"
#include "GuiHelpers.h"
#include "ScreenRegistry.h"
#include "Screens.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::app;

// Lets GoogleTest print a QString as readable text when a check fails. It has to stand in the
// global namespace, where QString is declared, because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
// The year and a four-digit serial: in 2026 this is "20260001". The tests split it with left(4)
// into "2026" and mid(4) into "0001", and append the kind to form a row's key, such as
// "2026000111" for kind 11.
const QString kNumber = QString::number(QDate::currentDate().year()) + QStringLiteral("0001");

}  // namespace

// Gives each test a freshly started main window over the demo folder, and takes down the screens,
// the registry entries and the global chart number afterwards, so that nothing carries over to the
// next test.
class ListedTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        registerScreens();
        QGuiApplication::clipboard()->clear();
        started = startDiagnose();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(started.window));
    }
    void TearDown() override {
        // The screens go before the main window and the demo folder they work with. A test that
        // opens a screen under another button has to close it itself.
        for (int b : {2, 10, 22}) {
            if (QWidget* w = ScreenRegistry::instance().openWindow(b)) w->close();
            ScreenRegistry::instance().remove(b);
        }
        // Outside a running event loop a deleteLater() is not carried out by itself, so deletions
        // posted by the closing are delivered here by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete started.window;
        delete started.splash;
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Clicks a main window button and returns the screen registered under it, or null if there is
    // none or it is of another class. The checks inside are EXPECT, since ASSERT cannot be used in
    // a function that returns a value; callers therefore test the pointer themselves.
    template <class W>
    W* press(int button) {
        started.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(started.window));
        QTest::mouseClick(started.window->button(button), Qt::LeftButton);
        auto* w = qobject_cast<W*>(ScreenRegistry::instance().openWindow(button));
        EXPECT_TRUE(w && QTest::qWaitForWindowActive(w)) << button;
        return w;
    }
    // Delivers the posted deletions at once, so a screen deleted on closing is really gone before
    // the next step looks for it. The pointer must not be used afterwards.
    void closeScreen(QWidget* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void doubleClickRow(cert::FrmDiagList* list, int row) {
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        sheet::SheetView* view = list->SPDIAGView();
        // The sheet is addressed column first and counts from 1, so this is column 2 of the given
        // row.
        qel::testing::doubleClick(view, view->visualRect(view->sheetModel()->indexOf(2, row)).center());
    }
    // Double-clicks a row of kind 02 and returns its screen.
    cert::Diag_Form* openRow(cert::FrmDiagList* list, int row) {
        doubleClickRow(list, row);
        auto* screen = qobject_cast<cert::Diag_Form*>(ScreenRegistry::instance().openWindow(2));
        EXPECT_TRUE(screen && QTest::qWaitForWindowActive(screen));
        // Lets work still queued by the opening finish before the caller reads the fields.
        QCoreApplication::processEvents();
        return screen;
    }
    void expectLoaded(cert::Diag_Form* screen) {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("일 반 진 단 서     수정"));
        EXPECT_EQ(screen->controlText(cert::Ref::mask(0)), QStringLiteral("00123"));
        EXPECT_EQ(screen->controlText(cert::Ref::mask(1)), kNumber);
        EXPECT_EQ(screen->controlText(cert::Ref::text(0)), QStringLiteral("홍길동"));
        EXPECT_EQ(screen->controlText(cert::Ref::text(5)), QStringLiteral("목록에서 열림"));
    }
    Started started{nullptr, nullptr};
};

// Follows one certificate from saving to listing to opening, first with its screen closed and then
// with it already open, and ends with a row of another kind that has a screen of its own.
TEST_F(ListedTest, ACertificateSavedTodayIsListedAndOpensLoadedInItsScreen) {
    // a general diagnosis certificate saved today through its screen
    auto* screen = press<cert::Diag_Form>(2);
    ASSERT_TRUE(screen);
    qel::testing::enterText(screen->Diagmask(0), QStringLiteral("00123"));
    screen->setControlText(cert::Ref::text(5), QStringLiteral("목록에서 열림"));
    // Queued before the key press, because the question is asked and answered while keyClick is
    // still running.
    messages.answerNo();  // no print
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("일반진단서를 출력 합니다.")});
    closeScreen(screen);
    // and an after-effect disability certificate, which opens in its own screen
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt1"), QStringLiteral("tt41")},
                                  {{kNumber + QStringLiteral("11"), kNumber.left(4), kNumber.mid(4), QStringLiteral("11"), QStringLiteral("00124"),
                                    QStringLiteral("김영희"), kToday}}));

    // A patient neither certificate belongs to. The list must empty this variable and still show
    // both rows, those of 00123 and 00124, so a leftover chart number does not narrow it.
    Start_Chart_No = QStringLiteral("00125");
    auto* list = press<cert::FrmDiagList>(22);
    ASSERT_TRUE(list);
    EXPECT_TRUE(Start_Chart_No.isEmpty());
    ASSERT_EQ(list->SPDIAG().maxRows(), 2);
    QStringList first;
    for (int c = 1; c <= 6; ++c) first << list->SPDIAG().text(c, 1);
    EXPECT_EQ(first, (QStringList{QStringLiteral("00123"), QStringLiteral("홍길동"), kToday, QStringLiteral("02"), QStringLiteral("일반진단서"), kNumber}));

    // not open: the screen is made, shown modally and loads the certificate
    messages.clear();
    screen = openRow(list, 1);
    expectLoaded(screen);
    EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), screen);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    closeScreen(screen);

    // open from its button on another patient's new sheet: the same window takes the certificate and comes to the front
    screen = press<cert::Diag_Form>(2);
    ASSERT_TRUE(screen);
    // Another patient's name is on the sheet first, so expectLoaded would notice if the old
    // contents stayed.
    qel::testing::enterText(screen->Diagmask(0), QStringLiteral("00124"));
    ASSERT_EQ(screen->controlText(cert::Ref::text(0)), QStringLiteral("김영희"));
    // Minimized on purpose: the checks below then show that the double click restores the window
    // and brings it forward. It also stays non-modal, unlike the screen the list made itself.
    screen->showMinimized();
    cert::Diag_Form* again = openRow(list, 1);
    EXPECT_EQ(again, screen);
    expectLoaded(again);
    EXPECT_EQ(again->windowModality(), Qt::NonModal);
    EXPECT_FALSE(again->isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), again);

    // the after-effect certificate's row opens its own screen on that patient
    closeScreen(again);
    // Empties the record, so a failure below prints just the messages of this opening.
    messages.clear();
    doubleClickRow(list, 2);
    auto* afterEffect = qobject_cast<cert::Diag_Form*>(ScreenRegistry::instance().openWindow(11));
    ASSERT_TRUE(afterEffect) << messages.texts().join(u'|').toStdString();
    QCoreApplication::processEvents();
    // No "수정" at the end of this title, unlike the loaded certificates: the row opens the screen
    // on its patient, and just the chart number is checked.
    EXPECT_EQ(afterEffect->windowTitle(), QStringLiteral("후 유 장 애 진 단 서"));
    EXPECT_EQ(afterEffect->controlText(cert::Ref::mask(0)).trimmed(), QStringLiteral("00124"));
    closeScreen(afterEffect);
}

// Two kinds under the same number and patient, so the kind alone decides which screen and which
// caption a row leads to.
TEST_F(ListedTest, TheDisabilityAndMilitaryServiceCertificatesOpenLoadedInTheirScreens) {
    const struct {
        const char* sw;
        int button;
        const char16_t* caption;
    } kinds[] = {{"08", 8, u"병사용진단서"}, {"09", 9, u"장애자 진단서(청각,음성,언어,평형기능장애)"}};
    for (const auto& k : kinds)
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                      {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                       QStringLiteral("tt2"), QStringLiteral("tt43"), QStringLiteral("tt32")},
                                      {{kNumber + QString::fromLatin1(k.sw), kNumber.left(4), kNumber.mid(4), QString::fromLatin1(k.sw),
                                        QStringLiteral("00124"), QStringLiteral("김영희"), kToday, QStringLiteral("^^1^")}}));
    auto* list = press<cert::FrmDiagList>(22);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->SPDIAG().maxRows(), 2);
    for (int row = 1; row <= 2; ++row) {
        // The order of the two rows is not assumed: the kind in column 4 picks the expected entry.
        const int i = list->SPDIAG().text(4, row) == u"08" ? 0 : 1;
        doubleClickRow(list, row);
        auto* screen = qobject_cast<cert::Diag_Form*>(ScreenRegistry::instance().openWindow(kinds[i].button));
        ASSERT_TRUE(screen && QTest::qWaitForWindowActive(screen)) << kinds[i].sw;
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf16(kinds[i].caption) + QStringLiteral("     수정"));
        EXPECT_EQ(screen->controlText(cert::Ref::mask(1)), kNumber);
        EXPECT_EQ(screen->controlText(cert::Ref::text(0)), QStringLiteral("김영희"));
        closeScreen(screen);
        // TearDown covers buttons 2, 10 and 22, so 8 and 9 are taken out of the registry here.
        ScreenRegistry::instance().remove(kinds[i].button);
    }
}

// Three rows make up one record, one for each page. They share number, patient and date and differ
// in the key's ending, "10^0" to "10^2", in the page number and in the text. The list must fold
// them into one row, and the screen must bring back all three pages.
TEST_F(ListedTest, ASurgeryRecordIsListedOnceAndOpensWithEveryPage) {
    std::vector<QVariantList> pages;
    for (int p = 0; p < 3; ++p)
        pages.push_back({kNumber + QStringLiteral("10^") + QString::number(p), kNumber.left(4), kNumber.mid(4), QStringLiteral("10"), p,
                         QStringLiteral("00123"), QStringLiteral("홍길동"), kToday, QStringLiteral("쪽 %1").arg(p)});
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tn1"),
                                   QStringLiteral("tt10"), QStringLiteral("tt1"), QStringLiteral("tt41"), QStringLiteral("tt11")},
                                  pages));
    auto* list = press<cert::FrmDiagList>(22);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->SPDIAG().maxRows(), 1);  // by its first page
    EXPECT_EQ(list->SPDIAG().text(5, 1), QStringLiteral("수술기록부"));
    doubleClickRow(list, 1);
    auto* screen = qobject_cast<cert::Diag_Form*>(ScreenRegistry::instance().openWindow(10));
    ASSERT_TRUE(screen && QTest::qWaitForWindowActive(screen));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->controlText(cert::Ref::mask(1)), kNumber);
    EXPECT_EQ(screen->controlText(cert::Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(screen->DiagSpread(0).maxRows(), 60);
    // 60 rows for three pages make 20 a page, so page 2, counted from 0, starts at row 2 * 20 + 1
    // = 41. Finding its text there shows that the last page was loaded and in its place.
    EXPECT_EQ(screen->DiagSpread(0).text(1, 41), QStringLiteral("쪽 2"));
}
