#pragma once
// Diag_Form: the frame of every certificate screen. A command bar (save, patient index, delete, print, close),
// the copies list, the header with the chart-number, number and registration-number boxes, the kind's body, the
// footer with the issue date and the clinic block, and the tabs "모음장" (phrase book), "List" (the kind's
// certificates) and "Chart" (the patient's chart history). It owns the flows: the hand-over of the chart number,
// the reload at activation, the new sheet, the header's Enter keys, the command bar, the grids' keys, the phrase
// book and the two tabs. A kind gives its tables (KindSpec) and overrides the operations where it departs.
#include <QWidget>

#include <array>
#include <map>
#include <memory>

#include "KindSpec.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace qel::sheet {
class SheetView;
}
namespace qel::ui {
class CommandButton;
class DateBox;
class MaskedEdit;
class OptionGroup;
class Panel3D;
}  // namespace qel::ui

namespace qel::cert {

class Diag_Form : public QWidget {
    Q_OBJECT
public:
    explicit Diag_Form(KindSpec spec, QWidget* parent = nullptr);
    ~Diag_Form() override;

    const KindSpec& spec() const { return spec_; }
    const QString& Diag_Sw() const { return spec_.sw; }
    const QString& Base_Caption() const { return baseCaption_; }
    bool First_Activate() const { return firstActivate_; }
    bool Chart_Loaded() const { return chartLoaded_; }

    // -- the controls, by their arrays
    ui::MaskedEdit* Diagmask(int i) const;
    QLineEdit* DiagText(int i) const;
    ui::DateBox* DiagCombo(int i) const;
    QRadioButton* DiagOption(int i) const;
    ui::OptionGroup* optionGroup(int group) const;
    sheet::Sheet& DiagSpread(int i);
    const sheet::Sheet& DiagSpread(int i) const;
    sheet::SheetView* DiagSpreadView(int i) const;
    ui::CommandButton* DiagCom(int i) const { return diagCom_[static_cast<size_t>(i)]; }
    QComboBox* p_Combo1() const { return copies_; }
    ui::OptionGroup* Option_Mode() const { return optionMode_; }
    ui::Panel3D* DiagPanel(int i) const { return diagPanel_[static_cast<size_t>(i)]; }
    QTabWidget* SSTab1() const { return tabs_; }
    sheet::Sheet& DiagSelSpread() { return selSheet_; }
    sheet::SheetView* DiagSelView() const { return selView_; }
    sheet::Sheet& DiagListSpread() { return listSheet_; }
    sheet::SheetView* DiagListView() const { return listView_; }
    QCheckBox* ChkList() const { return chkList_; }
    sheet::Sheet& chtmonth() { return monthSheet_; }
    sheet::SheetView* chtmonthView() const { return monthView_; }
    sheet::Sheet& ChtSp10() { return chartSheet_; }
    sheet::SheetView* ChtSp10View() const { return chartView_; }
    QComboBox* SlipComBo(int i) const { return slipCombo_[static_cast<size_t>(i)]; }
    ui::CommandButton* SSCommand6() const { return reload_; }
    QLabel* missingMonths() const { return missing_; }
    QLabel* chartNote() const { return chartNote_; }  // a chart number the patient register does not have
    sheet::Sheet& PrintSpread() { return printSheet_; }
    sheet::Sheet& PersonSpread4() { return visitSheet_; }

    // -- a control's text and how to set it (the field map and the print cells read through these)
    QString controlText(const Ref& r) const;      // trimmed; a masked box's value
    void setControlText(const Ref& r, const QString& value);
    QString issueDateText() const;                // "YYYY-MM-DD"
    QWidget* widgetOf(const Ref& r) const;
    void focusRef(const Ref& r);

    // -- the flows of the frame
    void Form_Activate();
    void New_Sheet();
    void DiagMask_Enter(int index);     // Enter (and Down) in a header box
    bool DiagCom_Click(int index);      // false when the command bar was busy
    void focusChartBox();               // the focus to the chart-number box, which starts a new sheet

    // -- the operations a kind supplies (the common forms here)
    // Fills the patient block; false when the patient register has no such chart number.
    virtual bool Fill_Person(const QString& chart);
    virtual void Fill_Dis_Chart();
    virtual void Find_Dis_Code(QString text, int row);
    virtual void Set_Diag_Buffer();
    virtual void Find_Diag_Buffer(const QString& key);
    virtual void Print_Diag();
    virtual bool checksBeforeSave() { return true; }
    virtual bool checksBeforePrint() { return true; }

    // -- what every kind's save and print go through
    // Every date box holds a real date or nothing and the issue date a real date; else the box is named and false.
    bool checkDates();
    // Stores the sheet under its number: a sheet never stored insert-only, a loaded one over itself. False (told)
    // when nothing was stored.
    bool storeSheet();
    // The print question; a sheet never stored is stored first. False when nothing is to be printed.
    bool confirmPrint();
    // Prints a filled sheet on the certificate printer in the chosen number of copies, then puts the printer back.
    void printCertificate(const sheet::Sheet& sheet);
    bool sheetIsStored() const { return !loadedKey_.isEmpty() && loadedKey_ == sheetKey(); }
    QString sheetKey() const;  // the number followed by the kind

    // The disease entry of the diagnosis grid ("?" opens the disease picker).
    void diseaseEntry(int row);
    // The certificate of a list row or of the reload, by chart and number; `chartEntered`: the sheet is that chart's already.
    void loadCertificate(const QString& chart, const QString& number, bool chartEntered = false);

Q_SIGNALS:
    void printed(int copies);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildBody();
    void buildTabs();
    void Form_Load();
    void bodyEnter(QWidget* from);
    void grid_KeyDown(int index, int key, bool* consumed);
    void DiagSelSpread_Click(int col, int row);
    void ChkList_Click();
    void refillList();
    void DiagListSpread_Open(int row);
    void SSTab1_Click(int tab);
    void chtmonth_Click(int col, int row);
    void loadHistory(const QString& month);
    void save();
    void remove();
    void patientIndex();
    int copies() const;
    void showTab(int tab);
    void finishEdits();
    QString fieldLabel(const QString& field) const;
    QString fieldLabel(const Ref& control) const;
    // The values a fresh sheet starts with: date boxes today, option groups their defaults, the chart tab's lists.
    void setSheetDefaults();
    friend class BusyScope;

    KindSpec spec_;
    QString baseCaption_;
    bool firstActivate_ = true;
    bool chartLoaded_ = false;
    bool busy_ = false;
    QString loadedKey_;  // the key of the certificate loaded into the sheet (a save updates it)

    std::map<int, ui::MaskedEdit*> masks_;
    std::map<int, QLineEdit*> texts_;
    std::map<int, ui::DateBox*> dates_;
    std::map<int, QRadioButton*> options_;
    std::map<int, ui::OptionGroup*> groups_;
    std::map<int, std::unique_ptr<sheet::Sheet>> grids_;
    std::map<int, sheet::SheetView*> gridViews_;
    QString chartFailureShown_;  // the monthly chart's read failure already told on this sheet

    std::array<ui::CommandButton*, 5> diagCom_{};
    QComboBox* copies_ = nullptr;
    ui::OptionGroup* optionMode_ = nullptr;
    std::array<ui::Panel3D*, 4> diagPanel_{};
    ui::Panel3D* header_ = nullptr;
    ui::Panel3D* footer_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    sheet::Sheet selSheet_, listSheet_, monthSheet_, chartSheet_, printSheet_, visitSheet_;
    sheet::SheetView *selView_ = nullptr, *listView_ = nullptr, *monthView_ = nullptr, *chartView_ = nullptr;
    QCheckBox* chkList_ = nullptr;
    std::array<QComboBox*, 3> slipCombo_{};
    ui::CommandButton* reload_ = nullptr;
    QLabel* missing_ = nullptr;
    QLabel* chartNote_ = nullptr;
};

// The command bar and the keys run one at a time: a save, load or print that lets pending events run is not
// entered again by a key pressed meanwhile.
class BusyScope {
public:
    explicit BusyScope(Diag_Form& f) : f_(f), entered_(!f.busy_) { f_.busy_ = true; }
    ~BusyScope() {
        if (entered_) f_.busy_ = false;
    }
    bool entered() const { return entered_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Diag_Form& f_;
    bool entered_;
};

}  // namespace qel::cert
