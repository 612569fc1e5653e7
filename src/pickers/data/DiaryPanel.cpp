/*
 * Shows one user's diary, and ties what may be changed to the password that opened it. Entering
 * the number box locks everything; Enter there fetches the name, and Enter in the password box
 * checks the password, opens the line grid and loads the lines. The state shared by all steps is
 * the shown day, the number that was opened and the stored password seen at that moment. A changed
 * line is written as soon as its cell changes, while users and whole days go through the buttons.
 * The hidden dates grid remembers which calendar days carry a mark, so that the marks can be taken
 * off again.
 */
#include "DiaryPanel.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTabWidget>
#include <QTextCharFormat>

#include <vector>

#include "DiaryStore.h"
#include "PageKeys.h"
#include "PageLayout.h"
#include "PageRecords.h"
#include "PasswordDigest.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/store/WriteFailure.h"
#include "platform/print/Colours.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

namespace {

const QString kOpen = QStringLiteral("사용가능");
constexpr qint64 kMarked = 33023;  // orange: a day or a slot with lines
const QString kYmd = QStringLiteral("yyyyMMdd");

// The password box shows '#' for every character typed.
class HashEcho : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        // No delay: a typed character is masked at once, also on platforms that would show it
        // briefly first.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// The slot of line n: row (n + 1) / 2, column 1 for odd n, 2 for even n.
std::pair<int, int> slotOf(int line) { return {line % 2 == 1 ? 1 : 2, (line + 1) / 2}; }

// A digest takes a moment: the wait cursor shows while it is made or checked.
struct WaitCursor {
    // Qt stacks override cursors, so each one set must be restored once; the scope does it on
    // every way out.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Built at each call, so the text names the database path in force when the failure is shown.
QString failure() { return Holiday_Db_Path + QStringLiteral("데이타베이스 확인"); }

}  // namespace

DiaryPanel::DiaryPanel(QWidget* parent) : QWidget(parent) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setGeometry(0, 0, 330, 220);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    // the calendar chose today before its week began on Sunday and keeps the old cell highlighted (the day before
    // today) until another day is chosen: today is chosen again on the Sunday weeks
    calendar_->setSelectedDate(QDate::currentDate().addDays(1));
    calendar_->setSelectedDate(QDate::currentDate());
    const char16_t* const captions[] = {u"사용자번호", u"사용자성명", u"사용자암호"};
    const int x[] = {0, 166, 0}, y[] = {228, 228, 278}, width[] = {162, 164, 162};
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i] = labelledBox(this, QString::fromUtf16(captions[i]), x[i], y[i], width[i]);
    QLineEdit* password = boxes_[2];
    password->setEchoMode(QLineEdit::Password);
    // QWidget::setStyle() takes no ownership, so the style is made a child of the box and goes
    // with it.
    auto* echo = new HashEcho;
    echo->setParent(password);
    password->setStyle(echo);
    passPanel_ = statusPanel(this, 166, 301, 164);
    passPanel_->setCaption(kOpen);  // its designed text, until the number box is entered
    savePassword_ = new ui::CommandButton(QStringLiteral("암호 저장 또는 변경 "), this);
    savePassword_->setGeometry(0, 334, 330, 36);
    deleteDay_ = new ui::CommandButton(QStringLiteral("현재일자 스케줄 삭제"), this);
    deleteDay_->setGeometry(0, 374, 163, 36);
    deleteUser_ = new ui::CommandButton(QStringLiteral("사용자 삭제"), this);
    deleteUser_->setGeometry(167, 374, 163, 36);

    dayTab_ = new QTabWidget(this);
    dayTab_->setGeometry(336, 0, 358, 632);
    auto* day = new QWidget;
    dayTab_->addTab(day, QString());
    for (auto [sheet, file] : {std::pair{&slots_, "datasc0.ss2"}, {&lines_, "datasc1.ss2"}, {&dates_, "datasc2.ss2"}})
        Load_Sheet_Design(*sheet, QString::fromLatin1(file));
    slotsView_ = new sheet::SheetView(slots_, day);
    slotsView_->setGeometry(2, 2, 128, 596);
    linesView_ = new sheet::SheetView(lines_, day);
    linesView_->setGeometry(134, 2, 216, 596);
    lines_.setOperationMode(sheet::OperationMode::ReadOnly);  // until a password opens the diary
    showDay(QDate::currentDate());

    auto* keys = new PageKeys(this);
    keys->onEntry(boxes_[0], [this] { lock(); });
    keys->onEnter(boxes_[0], [this] { enterNumber(); });
    keys->step(boxes_[0], boxes_[1], nullptr, PageKeys::Moves::EnterOnly);
    keys->step(boxes_[1], boxes_[2], nullptr, PageKeys::Moves::EnterOnly);
    keys->onEnter(boxes_[2], [this] { enterPassword(); });
    connect(calendar_, &QCalendarWidget::clicked, this, &DiaryPanel::dayClicked);
    connect(slotsView_, &sheet::SheetView::cellClicked, this, [this](int col, int row) {
        if (row < 1 || col < 1 || col > 2) return;
        lines_.setActiveCell(1, 2 * row - (col == 1 ? 1 : 0));
        linesView_->showActiveCell();
        linesView_->setFocus();
    });
    // The lines have no save button; this connection is what stores them.
    connect(linesView_, &sheet::SheetView::cellChanged, this, [this](int, int row) { writeLine(row); });
    connect(savePassword_, &QPushButton::clicked, this, &DiaryPanel::savePassword);
    connect(deleteDay_, &QPushButton::clicked, this, &DiaryPanel::deleteDayLines);
    connect(deleteUser_, &QPushButton::clicked, this, &DiaryPanel::removeUser);
}

QString DiaryPanel::number() const { return text::trimBlanks(boxes_[0]->text()); }
QString DiaryPanel::name() const { return text::trimBlanks(boxes_[1]->text()); }

bool DiaryPanel::unlocked() const {
    // The caption alone proves nothing, as the panel starts with the same text before any password
    // is entered; the opened number must be set too. Comparing it with the box closes the diary as
    // soon as another number stands there, even before lock() runs. Upper and lower case count as
    // the same number.
    return passPanel_->caption() == kOpen && !unlockedCode_.isEmpty() && QString::compare(unlockedCode_, number(), Qt::CaseInsensitive) == 0;
}

void DiaryPanel::setUnlocked(const QString& code, const QString& stored) {
    // Number, stored password, caption and grid mode change together here, and an empty `code`
    // means locked. Setting one of them elsewhere would let unlocked() and the editable grid
    // disagree.
    unlockedCode_ = code;
    openedPassword_ = stored;
    passPanel_->setCaption(code.isEmpty() ? QString() : kOpen);
    lines_.setOperationMode(code.isEmpty() ? sheet::OperationMode::ReadOnly : sheet::OperationMode::Normal);
}

void DiaryPanel::showDay(const QDate& day) {
    // Sets the day that reads, writes and deletes use, and the tab's title; it neither clears nor
    // loads the grids, which is left to the caller.
    shownDay_ = day;
    dayTab_->setTabText(0, day.toString(QStringLiteral("yyyy-MM-dd")));
}

void DiaryPanel::lock() {
    // The marks must go before the grids are cleared, because the days to unmark are read from the
    // dates grid.
    Clear_Calendar_Marks();
    for (int i = 0; i < 3; ++i) Clear_Diary_Grid(i);
    boxes_[1]->clear();
    boxes_[2]->clear();
    // Selecting a day in code does not emit the calendar's clicked(), so dayClicked() does not run
    // and the day is set separately.
    calendar_->setSelectedDate(QDate::currentDate());
    showDay(QDate::currentDate());
    setUnlocked(QString(), QString());
    boxes_[0]->selectAll();
}

void DiaryPanel::enterNumber() {
    if (number().isEmpty()) return;
    QString stored;
    const ReadResult r = readDiaryUser(number(), stored);
    showReadError(r.error);
    // A number that is not stored leaves the name box as it is, ready for the name of a new user.
    if (r.found) boxes_[1]->setText(stored);
}

void DiaryPanel::enterPassword() {
    Unlock u;
    if (!number().isEmpty()) {
        // The inner scope ends the wait cursor before a message box can appear.
        WaitCursor wait;
        u = unlockDiary(number(), boxes_[2]->text());
    }
    showReadError(u.error);
    // Three outcomes: a wrong password stops here with a message, a right one opens and loads the
    // diary, and a number that is not stored moves on without a message and without opening
    // anything.
    if (u.found && !u.opens) {
        ui::showMessage(QStringLiteral("PassWord !!!!"));
        return;
    }
    if (u.found) {
        setUnlocked(number(), u.stored);
        Load_User_Diary();
    }
    linesView_->setFocus();
}

void DiaryPanel::Clear_Diary_Grid(int i) {
    sheet::Sheet& s = ScSpread(i);
    // the slots lose their colours with their texts
    s.blockAction(-1, -1, -1, -1, i == 0 ? sheet::Sheet::ActionClear : sheet::Sheet::ActionClearText);
    s.setActiveCell(1, 1);
}

void DiaryPanel::Clear_Calendar_Marks() {
    for (int r = 1; r <= dates_.maxRows(); ++r) {
        // Rows that hold no valid date, such as the single blank row of an empty list, are passed
        // over; an empty format gives the day its normal look back.
        const QDate d = QDate::fromString(text::trimBlanks(dates_.text(1, r)), kYmd);
        if (d.isValid()) calendar_->setDateTextFormat(d, QTextCharFormat());
    }
}

void DiaryPanel::Load_User_Diary() {
    if (number().isEmpty() || name().isEmpty()) return;
    for (int i = 0; i < 3; ++i) Clear_Diary_Grid(i);
    // The list shrinks to one row, and showLines() adds rows as it finds days.
    dates_.setMaxRows(1);
    showLines(number(), true);
}

// Writes the user's lines of the shown day into the day's grids, and with `markDates` marks every day with lines on
// the calendar and lists it.
void DiaryPanel::showLines(const QString& code, bool markDates) {
    std::vector<DiaryLine> lines;
    const QString shown = shownDay_.toString(kYmd);
    // An empty day asks for the lines of all days, needed to mark the calendar; otherwise the
    // shown day is enough.
    showReadError(diaryLines(code, markDates ? QString() : shown, lines));
    QTextCharFormat marked;
    marked.setBackground(print::toQColor(kMarked));
    QString lastDay;
    int listed = 0;
    for (const DiaryLine& l : lines) {
        // The lines arrive sorted by day, so comparing with the previous one finds each new day:
        // three lines on one day and one on the next give two marks and two rows.
        if (markDates && l.ymd != lastDay) {
            lastDay = l.ymd;
            const QDate d = QDate::fromString(l.ymd, kYmd);
            if (d.isValid()) {
                calendar_->setDateTextFormat(d, marked);
                // `listed` counts valid days alone, which keeps the rows without gaps; the grid
                // grows just before a row past its end is written.
                if (++listed > dates_.maxRows()) dates_.setMaxRows(listed);
                dates_.setText(1, listed, l.ymd);
            }
        }
        // Lines of other days served the calendar only. A line number below 1, or one the grid
        // does not accept, colours no slot.
        if (l.ymd != shown || l.line < 1 || !lines_.setText(1, l.line, l.text)) continue;
        const auto [col, row] = slotOf(l.line);
        slots_.setBackColor(col, row, kMarked);
    }
}

void DiaryPanel::dayClicked(const QDate& day) {
    if (!unlocked()) {
        calendar_->setSelectedDate(shownDay_);  // a locked diary stays on its day: the calendar shows no other
        return;
    }
    showDay(day);
    if (number().isEmpty() || name().isEmpty()) return;
    // Grid 2 and the calendar marks stay, since they cover all the user's days and not just the
    // one left.
    Clear_Diary_Grid(0);
    Clear_Diary_Grid(1);
    showLines(number(), false);
}

void DiaryPanel::writeLine(int row) {
    if (row < 1) return;
    if (!unlocked() || name().isEmpty() || text::trimBlanks(boxes_[2]->text()).isEmpty()) {
        ui::showMessage(QStringLiteral("사용자번호와 성명, 암호를 확인하세요."));
        return;
    }
    // A line's key and number have two digits, so a row above 99 has no place in the store.
    if (row > kDiaryLines) {
        ui::showMessage(QStringLiteral("한 날짜에는 %1줄까지 적을 수 있습니다.").arg(kDiaryLines));
        return;
    }
    if (saveDiaryLine(number(), name(), shownDay_.toString(kYmd), row, lines_.text(1, row)) > 0) ui::showMessage(failure());
}

void DiaryPanel::savePassword() {
    if (number().isEmpty() || name().isEmpty()) return;
    // the digest takes a moment: it is made first, and the number is checked and written after it in one transaction,
    // so that a number another desk registers meanwhile is found taken
    QString digest;
    {
        WaitCursor wait;
        // The blanks are trimmed just as unlockDiary() trims the typed password; a digest made
        // over them would never match.
        digest = makePasswordDigest(text::trimBlanks(boxes_[2]->text()));
    }
    db::DbError e;
    UserRefusal refused = UserRefusal::None;
    // Without an opened diary this is a registration, and a null pointer makes the store refuse
    // any number already stored.
    saveDiaryUser(number(), name(), digest, &e, unlocked() ? &openedPassword_ : nullptr, &refused);
    // The refusals are tested before `e`, because a refusal fills `e` as well and would otherwise
    // be told as a database failure.
    if (refused == UserRefusal::Taken) {
        ui::showMessage(QStringLiteral("등록된 사용자입니다. 암호를 확인한 다음 변경하세요."));
        return;
    }
    if (refused == UserRefusal::HoldsLines) {
        ui::showMessage(QStringLiteral("이 사용자번호에는 지워진 사용자의 스케줄이 남아 있습니다. 다른 사용자번호를 입력하세요."));
        return;
    }
    if (e) {
        tellWriteFailure(e, FailureTelling::StoreThenCheck, failure());
        return;
    }
    // The new digest becomes the password last seen; with the old one kept, the next change from
    // this window would be refused as taken.
    setUnlocked(number(), digest);
}

void DiaryPanel::deleteDayLines() {
    if (number().isEmpty() || name().isEmpty() || !unlocked()) return;
    db::DbError e;
    if (deleteDiaryDay(number(), shownDay_.toString(kYmd), &e)) {
        tellWriteFailure(e, FailureTelling::StoreThenCheck, failure());
        return;
    }
    // The grids are emptied only once the delete has succeeded, so after a failure they still show
    // what is stored.
    Clear_Diary_Grid(0);
    Clear_Diary_Grid(1);
}

void DiaryPanel::removeUser() {
    if (number().isEmpty() || name().isEmpty() || !unlocked()) return;
    db::DbError e;
    // The user's lines remain in the store, and while any hold text saveDiaryUser() refuses to
    // register the number again.
    if (deleteDiaryUser(number(), &e)) {
        tellWriteFailure(e, FailureTelling::StoreThenCheck, failure());
        return;
    }
    lock();  // the number is no user any more
}

}  // namespace qel::pickers
