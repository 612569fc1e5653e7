// The general certificate's screen on an X display of the test's own, driven by the keyboard and the mouse of
// that display (xdotool):
// - HangulOnTheDisplay: Hangul typed through ibus-hangul lands once, where it was typed, when the clerk clicks
//   into another box or another line of a grid in the middle of a syllable, presses Tab or Enter there, or clicks
//   a command button, or presses Shift for a doubled consonant in the first syllable of a grid line; a syllable
//   refused at a box's limit takes no BackSpace after it; a code typed into the disease grid's first cell, active from
//   the start, comes in Latin letters, and a Latin line takes Latin letters also after a pause.
// - WithoutWindowManager / WithWindowManager (openbox): after a message box of the screen the keys go on into the
//   box that had the focus, the first click counts, and a click into the chart box begins a new sheet, also when
//   another window was in front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "FrmDiagnose2.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose3.h"
#include "KindWindowTest.h"
#include "XSession.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/InputComposition.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/MessageBoxPresenter.h"
#include "platform/widgets/TypingLimit.h"

using namespace qel;
using namespace qel::cert;
using qel::testing::XSession;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr int kRemark = 5, kUse = 7, kUse2 = 8;  // 비고 and 용도 (first and second line)
constexpr int kLines = 1;                        // the text-lines grid "향후치료의견"
constexpr int kAddress = 2;                      // the injury certificate's first address line
constexpr int kDoctor = 0;                       // the English certificate's examining doctor
constexpr int kSettleMs = 400;                   // what the input method and the display take to answer

bool waitFor(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

class OnTheDisplay : public qel::cert::testing::KindWindowTest<Diag_Form> {
protected:
    void SetUp() override {
        if (!XSession::current() || !XSession::current()->whyNoDisplay().isEmpty())
            GTEST_SKIP() << "no X display: " << (XSession::current() ? XSession::current()->whyNoDisplay().toStdString() : "no session");
        KindWindowTest::SetUp();
    }
    XSession& x() const { return *XSession::current(); }
    QLineEdit* box(int i) const { return form->DiagText(i); }
    // The screen (the general certificate's unless `made`) of patient 00123, active.
    void openFor00123(std::unique_ptr<Diag_Form> made = std::make_unique<FrmDiagnose2>()) { open(std::move(made), QStringLiteral("00123")); }
    // The same with the focus clicked into its box `i`.
    void openAndClick(int i, std::unique_ptr<Diag_Form> made = std::make_unique<FrmDiagnose2>()) {
        openFor00123(std::move(made));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QWidget* at = box(i);
        ASSERT_TRUE(x().click(at));
        ASSERT_TRUE(waitFor([at] { return at->hasFocus(); }));
    }
    // The middle of cell (col, row) of grid `g`, in its viewport.
    QPoint cell(int g, int col, int row) const {
        sheet::SheetView* v = form->DiagSpreadView(g);
        return v->visualRect(v->sheetModel()->indexOf(col, row)).center();
    }
    static bool composing(const QObject* in) { return ui::InputComposition::instance().composingIn(in); }
    // Every box's text but `except`'s.
    std::map<int, QString> otherBoxes(int except) const {
        std::map<int, QString> t;
        for (int i = 0; i <= kUse2; ++i)
            if (i != except && box(i)) t[i] = box(i)->text();
        return t;
    }
};

class HangulOnTheDisplay : public OnTheDisplay {
protected:
    void SetUp() override {
        OnTheDisplay::SetUp();
        if (IsSkipped()) return;
        if (!x().whyNoInputMethod().isEmpty()) GTEST_SKIP() << "no Hangul input method: " << x().whyNoInputMethod().toStdString();
    }
};

TEST_F(HangulOnTheDisplay, ASyllableBeingComposedLandsOnceInTheBoxItWasTypedIn) {
    openAndClick(kRemark);
    ASSERT_TRUE(x().type(QStringLiteral("dnldua")));  // 위염, the second syllable still being composed
    ASSERT_TRUE(waitFor([this] { return box(kRemark)->text() == u"위" && composing(box(kRemark)); })) << box(kRemark)->text().toStdString();
    const std::map<int, QString> others = otherBoxes(kRemark);

    ASSERT_TRUE(x().click(box(kUse)));  // the click into another box in the middle of the syllable
    ASSERT_TRUE(waitFor([this] { return box(kUse)->hasFocus(); }));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(box(kRemark)->text(), QStringLiteral("위염"));
    EXPECT_EQ(otherBoxes(kRemark), others);  // 용도 among them, still empty

    // Tab and Enter in the middle of a syllable: it stays in its box
    const std::map<int, QString> besideUse = otherBoxes(kUse);
    ASSERT_TRUE(x().type(QStringLiteral("dk")));  // 아
    ASSERT_TRUE(waitFor([this] { return composing(box(kUse)); }));
    ASSERT_TRUE(x().key(QStringLiteral("Tab")));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(box(kUse)->text(), QStringLiteral("아"));
    EXPECT_EQ(otherBoxes(kUse), besideUse);
    ASSERT_TRUE(x().click(box(kUse2)));
    ASSERT_TRUE(x().type(QStringLiteral("rk")));  // 가
    ASSERT_TRUE(waitFor([this] { return composing(box(kUse2)); }));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(box(kUse2)->text(), QStringLiteral("가"));
    EXPECT_EQ(box(kUse)->text(), QStringLiteral("아"));

    // a click on a command button, which takes no focus: the save stores the syllable where it was typed
    ASSERT_TRUE(x().click(box(kUse2)));
    ASSERT_TRUE(waitFor([this] { return box(kUse2)->hasFocus(); }));
    QTest::qWait(kSettleMs);  // the box has done what it does on entry before the keys come
    ASSERT_TRUE(x().key(QStringLiteral("End")));
    ASSERT_TRUE(x().type(QStringLiteral("sk")));  // 나
    ASSERT_TRUE(waitFor([this] { return composing(box(kUse2)); }));
    const QString k = form->controlText(Ref::mask(1)) + form->Diag_Sw();
    messages.answerNo();  // the print question after the save
    ASSERT_TRUE(x().click(form->DiagCom(0)));
    ASSERT_TRUE(waitFor([&] { return stored(QStringLiteral("\"Key\" = '%1'").arg(k)) == 1; })) << allMessages().toStdString();
    QTest::qWait(kSettleMs);
    expectFields(k, {{"tt19", QStringLiteral("위염")}, {"tt37", QStringLiteral("아")}, {"tt38", QStringLiteral("가나")}});
}

TEST_F(HangulOnTheDisplay, ASyllableBeingComposedInAGridLineStaysInThatLine) {
    openFor00123();
    sheet::SheetView* view = form->DiagSpreadView(kLines);
    ASSERT_TRUE(x().click(view->viewport(), cell(kLines, 1, 1)));
    ASSERT_TRUE(waitFor([view] { return view->hasFocus(); }));
    ASSERT_TRUE(x().type(QStringLiteral("dnldua")));  // 위염, typed into a line not being edited
    ASSERT_TRUE(waitFor([view] { return composing(view); }));

    ASSERT_TRUE(x().click(view->viewport(), cell(kLines, 1, 3)));  // another line, in the middle of the syllable
    QTest::qWait(kSettleMs);
    view->finishEdit();
    EXPECT_EQ(grid(kLines, 1, 1), QStringLiteral("위염"));
    EXPECT_EQ(grid(kLines, 3, 1), QString());

    // the line's editor holding the focus (after a blank), and Enter in the middle of a syllable
    ASSERT_TRUE(x().type(QStringLiteral("dkd ")));  // 앙 and a blank
    ASSERT_TRUE(x().type(QStringLiteral("rk")));    // 가
    ASSERT_TRUE(waitFor([view] { return composing(view); }));
    ASSERT_TRUE(x().click(view->viewport(), cell(kLines, 1, 5)));
    QTest::qWait(kSettleMs);
    ASSERT_TRUE(x().type(QStringLiteral("sk")));  // 나
    ASSERT_TRUE(waitFor([view] { return composing(view); }));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    QTest::qWait(kSettleMs);
    view->finishEdit();
    EXPECT_EQ(grid(kLines, 3, 1), QStringLiteral("앙 가"));
    EXPECT_EQ(grid(kLines, 5, 1), QStringLiteral("나"));
    for (int row : {2, 4, 6}) EXPECT_EQ(grid(kLines, row, 1), QString()) << row;
}

TEST_F(HangulOnTheDisplay, AShiftedLetterInTheFirstSyllableOfALineReplacesTheLineOnce) {
    openFor00123();
    sheet::SheetView* view = form->DiagSpreadView(kLines);
    ASSERT_TRUE(x().click(view->viewport(), cell(kLines, 1, 1)));
    ASSERT_TRUE(waitFor([view] { return view->hasFocus(); }));
    ASSERT_TRUE(x().type(QStringLiteral("rkskek")));  // 가나다
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    QTest::qWait(kSettleMs);
    ASSERT_EQ(grid(kLines, 1, 1), QStringLiteral("가나다"));

    // 있음 over the stored line: the Shift of ㅆ comes in the middle of the first syllable
    ASSERT_TRUE(x().click(view->viewport(), cell(kLines, 1, 1)));
    QTest::qWait(kSettleMs);
    ASSERT_TRUE(x().type(QStringLiteral("dlTdma")));
    ASSERT_TRUE(waitFor([view] { return composing(view); }));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    QTest::qWait(kSettleMs);
    view->finishEdit();
    EXPECT_EQ(grid(kLines, 1, 1), QStringLiteral("있음"));
    EXPECT_EQ(grid(kLines, 2, 1), QString());
}

TEST_F(HangulOnTheDisplay, ACodeTypedIntoTheFirstCellOfTheDiseaseGridComesInLatinLetters) {
    openFor00123(std::make_unique<FrmDiagnose12>());  // the grid's first cell, a code cell, is active from the start
    sheet::SheetView* view = form->DiagSpreadView(0);
    ASSERT_TRUE(x().click(view->viewport(), cell(0, 1, 1)));
    ASSERT_TRUE(waitFor([view] { return view->hasFocus(); }));
    QTest::qWait(kSettleMs);
    ASSERT_TRUE(x().type(QStringLiteral("KA29.7")));
    QTest::qWait(kSettleMs);
    view->finishEdit();
    EXPECT_EQ(grid(0, 1, 1), QStringLiteral("KA29.7"));
}

TEST_F(HangulOnTheDisplay, ALatinLineTakesLatinLettersAfterAPauseToo) {
    openFor00123(std::make_unique<FrmDiagnose15>());  // the examining doctor's lines are typed in Latin letters
    sheet::SheetView* view = form->DiagSpreadView(kDoctor);
    ASSERT_TRUE(x().click(view->viewport(), cell(kDoctor, 1, 1)));
    ASSERT_TRUE(waitFor([view] { return view->hasFocus(); }));
    QTest::qWait(kSettleMs);
    ASSERT_TRUE(x().type(QStringLiteral("Kim")));
    QTest::qWait(kSettleMs);  // the clerk looks up
    ASSERT_TRUE(x().type(QStringLiteral(" Minjun")));
    QTest::qWait(kSettleMs);
    view->finishEdit();
    EXPECT_EQ(grid(kDoctor, 1, 1), QStringLiteral("Kim Minjun"));
}

TEST_F(HangulOnTheDisplay, ASyllableRefusedAtTheBoxsLimitTakesNoBackSpace) {
    openAndClick(kAddress, std::make_unique<FrmDiagnose3>());  // 30 characters
    const ui::TypingLimit* limit = ui::TypingLimit::of(box(kAddress));
    ASSERT_TRUE(limit && limit->maxChars() > 0);
    const QString full(limit->maxChars(), u'가');
    box(kAddress)->setText(full);
    ASSERT_TRUE(x().key(QStringLiteral("End")));
    ASSERT_TRUE(x().type(QStringLiteral("dk")));  // 아, refused
    QTest::qWait(kSettleMs);
    ASSERT_EQ(box(kAddress)->text(), full);
    ASSERT_TRUE(x().key(QStringLiteral("BackSpace")));  // the first BackSpace takes the box's last character
    EXPECT_TRUE(waitFor([&] { return box(kAddress)->text() == full.chopped(1); })) << box(kAddress)->text().toStdString();
}

// After a message box of the screen's own, answered from the keyboard: the keys go on into the box that had the
// focus, wherever the mouse is; the first click counts, and into the chart box it begins a new sheet. A click into
// the chart box of the screen while another window is in front begins a new sheet as well.
class FocusAfterAMessageBox : public OnTheDisplay {
protected:
    void closeTheBoxWithEnter() {
        ui::MessageBoxPresenter real;
        ui::setMessagePresenter(&real);
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || !shown.isEmpty()) return;
            shown = box->text();
            x().key(QStringLiteral("Return"));
        });
        closer.start(50);
        form->setControlText(Ref::mask(1), QString());  // the save refuses an empty number
        ASSERT_TRUE(x().key(QStringLiteral("Insert")));
        ASSERT_TRUE(waitFor([&] { return !shown.isEmpty() && !QApplication::activeModalWidget(); }));
        ui::setMessagePresenter(&messages);
        EXPECT_EQ(shown, QStringLiteral("년번호를 정확히 입력하세요"));
    }
    void keysGoOnAndTheFirstClickCounts() {
        openAndClick(kRemark);
        ASSERT_TRUE(x().type(QStringLiteral("1")));
        ASSERT_TRUE(waitFor([this] { return box(kRemark)->text() == u"1"; }));
        closeTheBoxWithEnter();
        // the mouse away from every window: the keys go where the focus is
        ASSERT_TRUE(x().xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010")}));
        ASSERT_TRUE(x().type(QStringLiteral("2")));
        EXPECT_TRUE(waitFor([this] { return box(kRemark)->text() == u"12"; })) << box(kRemark)->text().toStdString();
        EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle());

        ASSERT_TRUE(x().click(form->Diagmask(0)));  // the first click: a new sheet for the same patient
        EXPECT_TRUE(waitFor([this] { return form->Diagmask(0)->hasFocus(); }));
        EXPECT_TRUE(box(kRemark)->text().isEmpty());
        EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
        EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    }
    void aClickBehindAnotherWindowBeginsANewSheet() {
        openAndClick(kRemark);
        box(kRemark)->setText(QStringLiteral("앞 환자 값"));
        QWidget front;
        front.setGeometry(1100, 800, 120, 120);  // beside the screen
        front.show();
        front.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
        ASSERT_TRUE(x().click(form->Diagmask(0)));
        ASSERT_TRUE(waitFor([this] { return form->isActiveWindow() && form->Diagmask(0)->hasFocus(); }));
        QTest::qWait(kSettleMs);
        EXPECT_TRUE(box(kRemark)->text().isEmpty());
        EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    }
};

class WithoutWindowManager : public FocusAfterAMessageBox {};

TEST_F(WithoutWindowManager, TheKeysGoOnInTheBoxAfterAMessageBoxAndTheFirstClickCounts) {
    ASSERT_TRUE(ui::withoutWindowManager());
    keysGoOnAndTheFirstClickCounts();
}

TEST_F(WithoutWindowManager, AClickIntoTheChartBoxBehindAnotherWindowBeginsANewSheet) { aClickBehindAnotherWindowBeginsANewSheet(); }

class WithWindowManager : public FocusAfterAMessageBox {
protected:
    // one window manager for the suite, up once it manages a window of ours (it frames it)
    static void SetUpTestSuite() {
        if (!XSession::current() || !XSession::current()->whyNoDisplay().isEmpty()) return;
        whyNot() = XSession::current()->startWindowManager();
        if (!whyNot().isEmpty()) return;
        QWidget probe;
        probe.setGeometry(1100, 800, 100, 100);
        if (!waitFor([] { return !ui::withoutWindowManager(); }, 15000)) whyNot() = QStringLiteral("openbox did not come up");
        // a window mapped while it still starts up it may never frame: shown again until it does
        const auto framed = [&probe] { return probe.frameGeometry() != probe.geometry(); };
        for (int tries = 0; tries < 10 && whyNot().isEmpty() && !framed(); ++tries) {
            probe.show();
            if (!waitFor(framed, 1500)) probe.hide();
        }
        if (whyNot().isEmpty() && !framed()) whyNot() = QStringLiteral("openbox does not manage the windows");
    }
    static void TearDownTestSuite() {
        if (XSession::current()) XSession::current()->stopWindowManager();
    }
    static QString& whyNot() {
        static QString why;
        return why;
    }
    void SetUp() override {
        FocusAfterAMessageBox::SetUp();
        if (IsSkipped()) return;
        if (!whyNot().isEmpty()) GTEST_SKIP() << "no window manager: " << whyNot().toStdString();
    }
};

TEST_F(WithWindowManager, TheKeysGoOnInTheBoxAfterAMessageBoxAndTheFirstClickCounts) { keysGoOnAndTheFirstClickCounts(); }

TEST_F(WithWindowManager, AClickIntoTheChartBoxBehindAnotherWindowBeginsANewSheet) { aClickBehindAnotherWindowBeginsANewSheet(); }

}  // namespace
