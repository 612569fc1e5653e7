/*
 * Joins a masked line edit to a drop-down calendar. setText() turns a date around for a day-first
 * box and text() turns it back, so the code that picks, parses or sets today works on "YYYY-MM-DD"
 * whatever is shown. One event filter on the edit and the popup turns keys, loss of focus and
 * hiding into the signals.
 */
#include "platform/widgets/DateBox.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::ui {

namespace {

const QString kYearFirstMask = QStringLiteral("0000-00-00;_");
const QString kDayFirstMask = QStringLiteral("00-00-0000;_");

// "YYYY-MM-DD" as "DD-MM-YYYY"; any other text as it stands.
QString dayFirst(const QString& iso) {
    // Only the length and the two hyphens are checked: "2024-03-05" becomes "05-03-2024", while an
    // empty text passes through.
    if (iso.size() != 10 || iso[4] != u'-' || iso[7] != u'-') return iso;
    return iso.mid(8, 2) + u'-' + iso.mid(5, 2) + u'-' + iso.left(4);
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setInputMask(kYearFirstMask);
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);

    popup_ = new QWidget(this, Qt::Popup);
    calendar_ = new QCalendarWidget(popup_);
    auto* col = new QVBoxLayout(popup_);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(calendar_);
    popup_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &DateBox::showCalendar);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        setText(d.toString(QStringLiteral("yyyy-MM-dd")));
        Q_EMIT datePicked(d);  // before the close: what answers the close sees the date picked
        popup_->hide();
    });
    // Return in the calendar emits activated; passed on as clicked, it picks the date the same way
    // as the mouse.
    connect(calendar_, &QCalendarWidget::activated, calendar_, &QCalendarWidget::clicked);
}

void DateBox::setOrder(Order order) {
    // Read before order_ and the mask change: text() finds the parts by the old order, and
    // setText() writes them back by the new one.
    const QString held = text();
    order_ = order;
    edit_->setInputMask(order == Order::DayFirst ? kDayFirstMask : kYearFirstMask);
    setText(held);
}

QString DateBox::text() const {
    if (order_ == Order::DayFirst) {
        // the parts as shown, what was not typed left out: a partial date stays no date
        const QString shown = edit_->displayText();
        const auto part = [&shown](int at, int n) { return shown.mid(at, n).remove(u'_').trimmed(); };
        // The offsets are those of "DD-MM-YYYY" and hold because displayText() keeps the blanks.
        // "05-__-2024" gives "2024--05", which date() parses as invalid.
        const QString day = part(0, 2), month = part(3, 2), year = part(6, 4);
        if (day.isEmpty() && month.isEmpty() && year.isEmpty()) return {};
        return year + u'-' + month + u'-' + day;
    }
    const QString t = edit_->text();  // the literals stay when nothing is typed
    QString digits = t;
    digits.remove(u'-');
    return digits.trimmed().isEmpty() ? QString() : t;
}

void DateBox::setText(const QString& text) { edit_->setText(order_ == Order::DayFirst ? dayFirst(text) : text); }

QDate DateBox::date() const { return QDate::fromString(text(), QStringLiteral("yyyy-MM-dd")); }

void DateBox::setToday() { setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))); }

void DateBox::showCalendar() {
    // A callback replaces the box's date altogether: if it returns an invalid date, the calendar
    // opens at today, not at what the box holds.
    const QDate d = opening_ ? opening_() : date();
    calendar_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // Tied to the hiding itself, so closing without a pick is reported too.
    if (watched == popup_ && event->type() == QEvent::Hide) Q_EMIT calendarClosed();
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Q_EMIT enterPressed();
                // Swallowed here, so the line edit does not emit its own returnPressed.
                return true;
            }
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
                showCalendar();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Emitted before the line edit handles the event, which still reaches it.
            Q_EMIT focusLost();
        } else if (event->type() == QEvent::MouseButtonRelease && !edit_->hasSelectedText()) {
            // a click into a box with nothing typed starts the date at its first digit, wherever it landed
            const QString t = edit_->text();
            if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) edit_->setCursorPosition(0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qel::ui
