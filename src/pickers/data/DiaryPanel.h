#pragma once
// The user diary of the holiday tab: a month calendar that marks the days with lines, the user's number, name and
// password, and the numbered lines of the shown day. The diary is locked until a stored user's password opens it;
// every change needs it open.
#include <QDate>
#include <QWidget>

#include <array>

#include "platform/sheet/Sheet.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qel::sheet {
class SheetView;
}
namespace qel::ui {
class Panel3D;
}

namespace qel::pickers {

class DiaryPanel : public QWidget {
    Q_OBJECT
public:
    explicit DiaryPanel(QWidget* parent = nullptr);

    QCalendarWidget* SSMonth1() const { return calendar_; }
    // 0 the user number, 1 the name, 2 the password (shown as '#')
    QLineEdit* ScText(int i) const { return boxes_[static_cast<size_t>(i)]; }
    ui::Panel3D* PassPanel() const { return passPanel_; }
    QTabWidget* SSTab2() const { return dayTab_; }
    // 0 the day's slots, 1 the day's lines, 2 (hidden) the dates with lines
    sheet::Sheet& ScSpread(int i) { return i == 0 ? slots_ : i == 1 ? lines_ : dates_; }
    sheet::SheetView* spreadView(int i) const { return i == 0 ? slotsView_ : linesView_; }
    QPushButton* savePasswordButton() const { return savePassword_; }
    QPushButton* deleteDayButton() const { return deleteDay_; }
    QPushButton* deleteUserButton() const { return deleteUser_; }
    QDate shownDay() const { return shownDay_; }

    bool unlocked() const;
    // A click on a calendar day.
    void dayClicked(const QDate& day);

private:
    void lock();           // entering the number box
    void enterNumber();    // Enter in the number box
    void enterPassword();  // Enter in the password box
    void setUnlocked(const QString& code, const QString& stored);
    void Load_User_Diary();
    void showLines(const QString& code, bool markDates);
    void Clear_Diary_Grid(int i);
    void Clear_Calendar_Marks();
    void showDay(const QDate& day);
    void writeLine(int row);
    void savePassword();
    void deleteDayLines();
    void removeUser();
    QString number() const;
    QString name() const;

    QCalendarWidget* calendar_;
    std::array<QLineEdit*, 3> boxes_{};
    ui::Panel3D* passPanel_;
    QPushButton *savePassword_, *deleteDay_, *deleteUser_;
    QTabWidget* dayTab_;
    sheet::Sheet slots_, lines_, dates_;
    sheet::SheetView *slotsView_, *linesView_;
    QDate shownDay_;
    QString unlockedCode_;    // the number whose password opened the diary in this window
    QString openedPassword_;  // ... and its stored password then (digest or plain): a change needs it unchanged
};

}  // namespace qel::pickers
