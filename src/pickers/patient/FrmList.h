#pragma once
// The patient list and finder "Qel_List", shown modally: the waiting list, the payments, the reservations and the
// name index; a picked row's chart number goes into Pick_Code and the window closes.
#include <QDialog>

#include <array>

#include "platform/sheet/Sheet.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace qel::sheet {
class SheetView;
}

namespace qel::pickers {

class FrmList : public QDialog {
    Q_OBJECT
public:
    explicit FrmList(QWidget* parent = nullptr);
    ~FrmList() override;

    QTabWidget* SSTab1() const { return tabs_; }
    QLineEdit* NmText(int i) const { return nmText_[static_cast<size_t>(i)]; }
    QCheckBox* Check1() const { return check1_; }
    sheet::Sheet& ListSpread(int i) { return lists_[static_cast<size_t>(i)]; }
    sheet::SheetView* ListView(int i) const { return views_[static_cast<size_t>(i)]; }
    sheet::Sheet& NmSpread() { return nmSpread_; }

    // Fills list `index` (3: empties the name index).
    void ListCom_Click(int index);
    // The pick of a row of list sheet n.
    void pickRow(int n, int row);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void NmText_KeyDown(int box);

    QTabWidget* tabs_;
    std::array<sheet::Sheet, 4> lists_;
    std::array<sheet::SheetView*, 4> views_{};
    sheet::Sheet nmSpread_;
    std::array<QLineEdit*, 5> nmText_{};
    QCheckBox* check1_;
    bool activated_ = false;
};

}  // namespace qel::pickers
