#pragma once
// The date box with a calendar drop-down: its text is "YYYY-MM-DD" or empty, whichever order the box shows the
// date in ("YYYY-MM-DD", or the day first: "DD-MM-YYYY"). Signals: a date picked in the calendar (the original's
// Click), the calendar closed, Enter, the focus lost.
#include <QDate>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

namespace qel::ui {

class DateBox : public QWidget {
    Q_OBJECT
public:
    enum class Order { YearFirst, DayFirst };
    explicit DateBox(QWidget* parent = nullptr);

    // How the box shows its date; the date it holds stays.
    void setOrder(Order order);
    Order order() const { return order_; }

    QString text() const;  // "YYYY-MM-DD", or empty
    void setText(const QString& text);
    QDate date() const;
    void setToday();
    void clear() { setText(QString()); }
    QLineEdit* lineEdit() const { return edit_; }

    // Opens the calendar (the tests pick through it), at the box's date or at what `opening` gives.
    void showCalendar();
    void setOpening(std::function<QDate()> opening) { opening_ = std::move(opening); }
    QCalendarWidget* calendar() const { return calendar_; }

Q_SIGNALS:
    void datePicked(const QDate& date);
    void calendarClosed();
    void enterPressed();
    void focusLost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* button_;
    QWidget* popup_;
    QCalendarWidget* calendar_;
    std::function<QDate()> opening_;
    Order order_ = Order::YearFirst;
};

}  // namespace qel::ui
