/*
 * Checks the platform's input widgets, key and activation watchers, caption breaking and message
 * boxes by sending them keys, clicks, focus changes and signals. Tests that need focus or a
 * painted window show it first and wait until it is exposed or active, since Qt gives focus only
 * within an active window. Pure functions such as the mask and caption ones are checked from
 * tables, where a failing row prints its own input. No test leaves state for another: widgets,
 * watchers and counters are local to each.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/Activation.h"
#include "platform/widgets/CaptionLines.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/MessageBoxPresenter.h"
#include "platform/widgets/OptionGroup.h"
#include "platform/widgets/WindowKeys.h"

using namespace qel::ui;

// Each row sets a value and reads it back twice: value() without the mask's literals, shownText()
// with them. "2026-0001" in ####-#### loses its hyphen in the value and gets it back when shown.
// Positions not filled are shown as blanks, so the literals keep their places: "39" in 만###세 is
// shown as "만39 세". The ninth digit of "202600017" finds no position and is dropped.
TEST(MaskedEdit, ValueWithoutLiteralsAndTextWithThem) {
    const struct {
        const char* mask;
        const char* set;
        const char* value;
        const char* shown;
    } cases[] = {
        {"####-####", "20260001", "20260001", "2026-0001"},
        {"####-####", "2026-0001", "20260001", "2026-0001"},
        {"&&&&&&-&&&&&&&", "7503201123455", "7503201123455", "750320-1123455"},
        {"&&&&&&-&&&&&&&", "00123", "00123", "00123 -       "},
        {"만###세", "39", "39", "만39 세"},
        {"####년##월##일", "20261216", "20261216", "2026년12월16일"},
        {"####-##-##", "", "", "    -  -  "},
        {"####-####", "202600017", "20260001", "2026-0001"},  // what does not fit is left out
        {"&&&&&&-&&&&&&&", "00123\r\n", "00123", "00123 -       "},  // control characters are no characters of it
        {"&&&&&&-&&&&&&&", "\x1b[31m00123", "[31m00123", "[31m00-123    "},
        {"", "2026-0001", "2026-0001", "2026-0001"},           // no mask: the text as it is
    };
    for (const auto& c : cases) {
        MaskedEdit m(QString::fromUtf8(c.mask));
        m.setValue(QString::fromUtf8(c.set));
        EXPECT_EQ(m.value(), QString::fromUtf8(c.value)) << c.mask << " " << c.set;
        EXPECT_EQ(m.shownText(), QString::fromUtf8(c.shown)) << c.mask << " " << c.set;
        // The static shaped() must agree with what a box holding the same value shows, so a text
        // can be shaped without making a widget.
        EXPECT_EQ(MaskedEdit::shaped(QString::fromUtf8(c.mask), QString::fromUtf8(c.set)), QString::fromUtf8(c.shown)) << c.mask << " " << c.set;
    }
    MaskedEdit m(QStringLiteral("####-####"));
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.setFocus();
    QCoreApplication::processEvents();
    // The refused letter must not use up a position: "2026", then "0007" after the hyphen, gives
    // 20260007. Had the "a" moved the cursor, the later digits would have shifted.
    QTest::keyClicks(&m, QStringLiteral("2026a0007"));
    EXPECT_EQ(m.value(), QStringLiteral("20260007"));  // a letter does not go into a digit position
}

TEST(MaskedEdit, DateMasks) {
    // The literals between the groups may differ, but the groups have to be four, two and two
    // digit positions in that order; the format returned is for the value, which has no literals.
    for (const char* m : {"####-##-##", "####년##월##일", "####년 ##월 ##일", "####.##.##"}) EXPECT_EQ(MaskedEdit::momentFormat(QString::fromUtf8(m)), QStringLiteral("yyyyMMdd")) << m;
    // Eight digit positions are not enough: ######## has no separated groups, ##-##-#### has the
    // year last, and ####-##-&& ends in positions that are not for digits alone. An empty format
    // means the mask is not one of a date.
    for (const char* m : {"####-####", "######-#######", "##-##-####", "####-##-&&", "########", "##-##", ""}) EXPECT_TRUE(MaskedEdit::momentFormat(QString::fromUtf8(m)).isEmpty()) << m;
}

// A whole value of a date, date-and-time or time mask that is no real moment; a value typed in part or of another
// mask is not judged.
TEST(MaskedEdit, ImpossibleDatesAndTimes) {
    struct Case {
        const char* mask;
        const char* value;
        bool impossible;
    };
    // Read group by group, "202612162561" is 16 December 2026 at 25:61 and so impossible, as are
    // 24:00 and 30 February. "20261216" fills eight of twelve positions and is not judged. A day
    // of 00, or month and day both 00, passes as a date known only in part, but month 13 fails
    // even with day 00.
    const Case cases[] = {
        {"####년##월##일 ##시##분", "202612162561", true}, {"####년##월##일 ##시##분", "202612162400", true},
        {"####년##월##일 ##시##분", "202602301200", true}, {"####년##월##일 ##시##분", "202612162359", false},
        {"####년##월##일 ##시##분", "20261216", false},    {"##시 ##분(24시각제에 한함.)", "2561", true},
        {"##시 ##분", "0000", false},                      {"##시 ##분", "1260", true},
        {"####-##-##", "20261345", true},                  {"####-##-##", "20261231", false},
        {"##-##", "9999", false},                          {"######-#######", "9913451234567", false},
        {"####-##-##", "20260500", false},                 {"####-##-##", "20260000", false},  // known to the month, the year
        {"####-##-##", "20261300", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskedEdit::isNoMoment(QString::fromUtf8(c.mask), QString::fromLatin1(c.value)), c.impossible) << c.mask << ' ' << c.value;
}

// The selection covers what is shown, not the value: eight digits and the hyphen make 9.
TEST(MaskedEdit, TheWholeTextIsSelectedOnEntry) {
    QWidget w;
    auto* other = new QLineEdit(&w);
    auto* m = new MaskedEdit(QStringLiteral("####-####"), &w);
    m->move(0, 40);
    m->setValue(QStringLiteral("20260001"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The other box takes the focus first, so that the next call is a real change of focus; a
    // widget that already has it gets no focus-in event and would select nothing.
    other->setFocus();
    m->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(m->selectionStart(), 0);
    EXPECT_EQ(m->selectionLength(), 9);
}

TEST(MaskedEdit, AClickIntoAnEmptyBoxTypesFromItsFirstPosition) {
    MaskedEdit m(QStringLiteral("####년 ##월 ##일"));
    m.resize(200, 24);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.setFocus();
    QCoreApplication::processEvents();
    // Far to the right of the first digit position, so a cursor left where the click lands would
    // make the typing start too late and lose digits.
    const QPoint nearTheEnd(m.width() - 30, m.height() / 2);
    QTest::mouseClick(&m, Qt::LeftButton, {}, nearTheEnd);  // the box has the focus already: no selection on entry
    QTest::keyClicks(&m, QStringLiteral("20261216"));
    EXPECT_EQ(m.value(), QStringLiteral("20261216"));

    // Half a value is enough to end the empty box's special case. Only a position above 0 is asked
    // for, because the exact one depends on the width of the font.
    m.setValue(QStringLiteral("2026"));  // with something typed the click places the cursor where it lands
    QTest::mouseClick(&m, Qt::LeftButton, {}, nearTheEnd);
    EXPECT_GT(m.cursorPosition(), 0);
}

TEST(DateBox, TextCalendarAndEvents) {
    DateBox d;
    d.show();
    EXPECT_EQ(d.text(), QString());
    d.setToday();
    EXPECT_EQ(d.text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QSignalSpy picked(&d, &DateBox::datePicked);
    QSignalSpy closed(&d, &DateBox::calendarClosed);
    QSignalSpy enter(&d, &DateBox::enterPressed);
    // Two signal spies count their own signals but cannot tell which came first, so both signals
    // also write into one list. The date has to be announced before the closing.
    QStringList order;
    QObject::connect(&d, &DateBox::datePicked, &d, [&order] { order << QStringLiteral("picked"); });
    QObject::connect(&d, &DateBox::calendarClosed, &d, [&order] { order << QStringLiteral("closed"); });
    d.showCalendar();
    // Emits the calendar's own signal in place of a click on a day cell, whose place depends on
    // style and locale.
    Q_EMIT d.calendar()->clicked(QDate(1985, 1, 1));
    EXPECT_EQ(order, (QStringList{QStringLiteral("picked"), QStringLiteral("closed")}));
    EXPECT_EQ(d.text(), QStringLiteral("1985-01-01"));
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(closed.size(), 1);
    // The key goes to the inner line, while the signal expected is that of the DateBox around it.
    QTest::keyClick(d.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(enter.size(), 1);
    d.clear();
    EXPECT_EQ(d.text(), QString());
}

// The order changes only what the line shows and how typed digits are read; text() stays year
// first for a whole date, whatever the order.
TEST(DateBox, DayFirstShowsDdMmYyyyAndHoldsIsoDates) {
    DateBox d;
    d.show();
    d.setText(QStringLiteral("2004-03-15"));
    d.setOrder(DateBox::Order::DayFirst);  // the date it holds stays
    EXPECT_EQ(d.lineEdit()->displayText(), QStringLiteral("15-03-2004"));
    EXPECT_EQ(d.text(), QStringLiteral("2004-03-15"));
    EXPECT_EQ(d.date(), QDate(2004, 3, 15));

    d.clear();
    EXPECT_EQ(d.text(), QString());
    d.lineEdit()->setFocus();
    d.lineEdit()->home(false);
    // A date typed in part leaves date() invalid but text() not empty, so a caller can tell an
    // unfinished entry from an empty box.
    QTest::keyClicks(d.lineEdit(), QStringLiteral("0102"));  // day and month typed, no year: no date
    EXPECT_FALSE(d.date().isValid());
    EXPECT_FALSE(d.text().isEmpty());
    // The line now reads 01-02-1999, which is 1 February; read month first it would have come out
    // as 1999-01-02.
    QTest::keyClicks(d.lineEdit(), QStringLiteral("1999"));
    EXPECT_EQ(d.text(), QStringLiteral("1999-02-01"));

    d.clear();  // a click anywhere into the empty box types from its first digit
    QTest::mouseClick(d.lineEdit(), Qt::LeftButton, {}, QPoint(d.lineEdit()->width() - 4, d.lineEdit()->height() / 2));
    QTest::keyClicks(d.lineEdit(), QStringLiteral("24121985"));
    EXPECT_EQ(d.text(), QStringLiteral("1985-12-24"));

    d.showCalendar();
    Q_EMIT d.calendar()->clicked(QDate(1985, 12, 31));
    EXPECT_EQ(d.lineEdit()->displayText(), QStringLiteral("31-12-1985"));
    EXPECT_EQ(d.text(), QStringLiteral("1985-12-31"));
}

// pairValue() is the chosen index plus one, with 0 for no choice: setting 2 chooses index 1, and
// choosing index 0 gives 1. A value beyond the two buttons, such as 7, clears the choice and gives
// index -1.
TEST(OptionGroup, NoneCanBeChosen) {
    QWidget w;
    OptionGroup g;
    g.add(new QRadioButton(QStringLiteral("임상적추정"), &w));
    g.add(new QRadioButton(QStringLiteral("최 종 진 단"), &w));
    EXPECT_EQ(g.pairValue(), 0);
    g.setPairValue(2);
    EXPECT_EQ(g.chosen(), 1);
    g.setPairValue(7);
    EXPECT_EQ(g.chosen(), -1);
    g.choose(0);
    EXPECT_EQ(g.pairValue(), 1);
}

TEST(Activation, OwnDialogsAreNoActivationOtherWindowsAre) {
    QWidget screen, other;
    screen.setWindowTitle(QStringLiteral("screen"));
    int activations = 0;
    // Connected before the window is shown, so that its first activation is counted too.
    ActivationWatcher watcher(&screen);
    QObject::connect(&watcher, &ActivationWatcher::activated, [&] { ++activations; });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(activations, 1);

    {
        QDialog own(&screen);  // a dialog of the screen's own
        own.show();
        own.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    }
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The count stays at 1: coming back from a dialog whose parent is the screen is no new
    // activation.
    EXPECT_EQ(activations, 1);

    {
        auto* modal = new QDialog(&screen);  // a message box's way: run modal, gone before the screen is back
        modal->setAttribute(Qt::WA_DeleteOnClose);
        // Set before exec(), which blocks until the dialog closes; the timer fires inside the
        // dialog's own event loop.
        QTimer::singleShot(50, modal, &QDialog::accept);
        modal->exec();
    }
    // Carries out any deletion still queued by deleteLater, so the watcher has no dialog left to
    // ask about its parent when the screen becomes active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // Lets events still waiting arrive before the count is read; a late activation would otherwise
    // go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(activations, 1);

    // This window has no tie to the screen, so the return from it is the one that raises the count
    // to 2.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(activations, 2);
}

// The keys are sent to the line, yet the handler of the window gets them. Returning true keeps a
// listed key from going further; A is not listed, so it never reaches the handler and is typed as
// usual.
TEST(WindowKeys, OnceAPressWhateverHasTheFocus) {
    QWidget w;
    auto* edit = new QLineEdit(&w);
    std::vector<int> seen;
    WindowKeys keys(&w, {Qt::Key_Escape, Qt::Key_F7}, [&](int k) {
        seen.push_back(k);
        return true;
    });
    w.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F7);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_F7, Qt::Key_Escape}));
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

// A key event that a widget does not accept is offered by Qt to its parent, so one F7 may pass the
// line, both panels and the window. The handler must still see it once, and returning false must
// leave the A to be typed.
TEST(WindowKeys, AKeyTheHandlerLeavesGoesOnToTheControlAndIsHandledOnce) {
    QWidget w;
    auto* panel = new QWidget(&w);  // the control sits two levels below the window
    auto* inner = new QWidget(panel);
    auto* edit = new QLineEdit(inner);
    std::vector<int> seen;
    WindowKeys keys(&w, {Qt::Key_F7, Qt::Key_A, Qt::Key_Escape}, [&](int k) {
        seen.push_back(k);
        return false;
    });
    w.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F7);      // no one takes it: it goes up to the window
    QTest::keyClick(edit, Qt::Key_A);       // the line takes it
    QTest::keyClick(edit, Qt::Key_Escape);
    // The first F7 had climbed through this same widget, so having passed here before must not
    // make a new press count as a repeat.
    QTest::keyClick(inner, Qt::Key_F7);     // a press of its own, though it comes to the parent the last one passed
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_F7, Qt::Key_A, Qt::Key_Escape, Qt::Key_F7}));
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST(CaptionLines, BreakWhereTheSpacingGroupsTheCaptionNeverInsideAWord) {
    // a Hangul syllable 11 wide, a blank 3.5, anything else 7, in a button 85 wide (the main window's at 9 points)
    auto width = [](const QString& s) {
        // Fixed widths make the expected breaks the same whatever fonts are installed.
        double w = 0;
        for (QChar c : s) w += c == u' ' ? 3.5 : c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3 ? 11 : 7;
        return w;
    };
    const struct {
        const char16_t* caption;
        QStringList lines;
    } cases[] = {
        {u"일반진단서", {QStringLiteral("일반진단서")}},
        {u" 후 유 장 해  진 단 서", {QStringLiteral("후 유 장 해"), QStringLiteral("진 단 서")}},
        {u"예  방  접  종 확 인 서", {QStringLiteral("예  방  접  종"), QStringLiteral("확 인 서")}},
        {u"예  방  접  종 실  시  대  장", {QStringLiteral("예  방  접  종"), QStringLiteral("실  시  대  장")}},
        {u"일  반  채  용 신체검사서", {QStringLiteral("일  반  채  용"), QStringLiteral("신체검사서")}},
        {u" 공무원채용   신체검사서", {QStringLiteral("공무원채용"), QStringLiteral("신체검사서")}},
        {u"신 경 정 신 과 챠  트", {QStringLiteral("신 경 정 신 과"), QStringLiteral("챠  트")}},
        {u"심 신 장 애 자 진 단 서", {QStringLiteral("심 신 장 애 자"), QStringLiteral("진 단 서")}},
        {u"재 심 사 조 정 청 구 서", {QStringLiteral("재 심 사 조 정"), QStringLiteral("청 구 서")}},
        {u"진 료 의 뢰 서 (의료보호)", {QStringLiteral("진 료 의 뢰 서"), QStringLiteral("(의료보호)")}},
        {u"개인별진단서  L i s t", {QStringLiteral("개인별진단서"), QStringLiteral("L i s t")}},
        {u"의료급여일수연장승인신청", {QStringLiteral("의료급여일수"), QStringLiteral("연장승인신청")}},
    };
    // Five syllables take 55 and stay on one line. "재 심 사 조 정 청 구 서" takes 112.5 and breaks after
    // five syllables (69 wide), although six would fit at 83.5. The caption without blanks takes
    // 132 and is halved into 66 and 66, not filled up to the limit.
    for (const auto& c : cases) EXPECT_EQ(captionLines(QString::fromUtf16(c.caption), width, 85), c.lines) << QString::fromUtf16(c.caption).toStdString();
}

TEST(MessageBoxPresenter, ABoxIsWideEnoughForItsTitle) {
    MessageBoxPresenter presenter;
    const QString title = QStringLiteral("일반진단서 출력");
    int width = 0, titleWidth = 0;
    // present() returns only when the box is closed, so the measuring is queued beforehand and
    // runs while the box is open; reject() then lets present() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // Measured in bold, as a title bar may draw its text heavier and so wider than the box's
        // own font.
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->reject();
    });
    presenter.present({QStringLiteral("예"), title, MsgButtons::YesNo, MsgIcon::Question});
    EXPECT_GE(width, titleWidth + kTitleBarAllowance);
}
