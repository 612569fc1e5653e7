#pragma once
// The patient list and finder "Qel_List", shown modally: the waiting list, the payments with the receipts, the
// reservations and the name index; a picked row's chart number goes into Pick_Code and the window closes.
#include <QDialog>

#include <array>

#include "Receipts.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace qel::sheet {
class SheetView;
}

namespace qel::ui {
class CommandButton;
class DateBox;
class OptionGroup;
class Panel3D;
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
    sheet::SheetView* NmView() const { return nmView_; }
    // the filters of tabs 0 to 2
    ui::DateBox* StartComBoDay(int i) const { return startDay_[static_cast<size_t>(i)]; }
    ui::DateBox* EndComBoDay(int i) const { return endDay_[static_cast<size_t>(i)]; }
    QComboBox* DeGiComBo(int i) const { return waitingCombos_[static_cast<size_t>(i)]; }
    QComboBox* PriceComBo(int i) const { return priceCombos_[static_cast<size_t>(i)]; }
    QComboBox* YeYakComBo(int i) const { return reserveCombos_[static_cast<size_t>(i)]; }
    QLineEdit* PriceText(int i) const { return priceText_[static_cast<size_t>(i)]; }
    QCheckBox* Check2() const { return check2_; }
    QLineEdit* NmText1(int i) const { return nmText1_[static_cast<size_t>(i)]; }
    ui::CommandButton* ListCom(int i) const { return listCom_[static_cast<size_t>(i)]; }
    // the receipt panel of the payments tab
    ui::CommandButton* SSCommand2() const { return ssCommand2_; }
    ui::CommandButton* SSCommand3() const { return ssCommand3_; }
    QWidget* SSPanel1() const { return ssPanel1_; }
    sheet::Sheet& YoungSuSpread(int i) { return receipts_[static_cast<size_t>(i)]; }
    QComboBox* PrintComBo() const { return printCombo_; }
    ui::OptionGroup* FormOption() const { return formOption_; }
    QCheckBox* Check3() const { return check3_; }

    // Fills list `index` (3: empties the name index).
    void ListCom_Click(int index);
    // The pick of a row of list sheet n.
    void pickRow(int n, int row);
    // The user changed a cell of list sheet n: on the reservations the row's reservation is written.
    void ListSpread_Change(int n, int col, int row);
    // A click on the reservations' heading row switches between editing and picking.
    void toggleReservationMode();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void Receipt_Make();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNameTab(QWidget* page);
    void buildWaitingTab(QWidget* page);
    void buildPaymentsTab(QWidget* page);
    void buildReceiptPanel(QWidget* page, const QRect& over);
    void buildReservationsTab(QWidget* page);
    // The period boxes of tab i, under their captions from (x, y); both start at today.
    void addPeriod(QWidget* page, int i);
    ui::CommandButton* addSearchButton(QWidget* page, int i, int x);
    void Form_Activate();
    void NmText_KeyDown(int box);
    void NmText1_KeyDown(int box);
    void copyFoundPatient(int row);

    QTabWidget* tabs_;
    std::array<sheet::Sheet, 4> lists_;
    std::array<sheet::SheetView*, 4> views_{};
    sheet::Sheet nmSpread_;
    sheet::SheetView* nmView_ = nullptr;
    std::array<QLineEdit*, 5> nmText_{};
    std::array<QLineEdit*, 5> nmText1_{};
    QCheckBox* check1_ = nullptr;
    std::array<ui::DateBox*, 3> startDay_{};
    std::array<ui::DateBox*, 3> endDay_{};
    std::array<QComboBox*, 6> waitingCombos_{};
    std::array<QComboBox*, 2> priceCombos_{};
    std::array<QComboBox*, 3> reserveCombos_{};
    std::array<QLineEdit*, 2> priceText_{};
    std::array<ui::CommandButton*, 4> listCom_{};
    QCheckBox* check2_ = nullptr;
    ui::CommandButton* ssCommand2_ = nullptr;
    ui::CommandButton* ssCommand3_ = nullptr;
    QWidget* ssPanel1_ = nullptr;
    ReceiptSheets receipts_;
    QComboBox* printCombo_ = nullptr;
    ui::OptionGroup* formOption_ = nullptr;
    QCheckBox* check3_ = nullptr;
    bool SPrice_Listing = false;
    bool activated_ = false;
};

// The finder opened at its name index (Pick_Tab 3), the pick values emptied and Pick_Date set to `day`
// ("YYYYMMDD"; empty leaves it): the chart number picked, trimmed, or empty when the finder closed without a pick.
QString pickPatient(QWidget* parent, const QString& day = {});

}  // namespace qel::pickers
