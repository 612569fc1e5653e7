#pragma once
// Diag_Form: the frame of every certificate screen. A command bar (save, patient index, delete, print, close),
// the copies list, the header with the chart-number and number boxes, the kind's body, the footer with the issue
// date and the clinic block, and the tabs "모음장" (phrase book), "List" (the kind's certificates) and "Chart" (the
// patient's chart history). It owns the flows: the hand-over of the chart number, the reload at activation, the
// new sheet, the header's Enter keys and the focus order, the command bar, the grids' keys, the phrase book and the
// two tabs, and the store behind save, load, delete and the list. A kind gives its tables (KindSpec) and
// overrides the hooks where it departs (docs/certificate-frame.md).
#include <QWidget>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "KindSpec.h"
#include "PrintJob.h"
#include "SheetState.h"
#include "platform/db/LockWait.h"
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
class ActivationWatcher;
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
    bool First_Activate() const { return opening_.handOverDue; }
    bool Chart_Loaded() const { return sheet_.chartRead(); }
    CertificateStore& store() const { return *store_; }

    // -- the controls, by their arrays (null where the kind has none of that index)
    ui::MaskedEdit* Diagmask(int i) const;
    QLineEdit* DiagText(int i) const;
    ui::DateBox* DiagCombo(int i) const;
    QRadioButton* DiagOption(int i) const;
    ui::OptionGroup* optionGroup(int group) const;
    QCheckBox* DiagCheck(int i) const;
    QComboBox* listBox(int i) const;
    sheet::Sheet& DiagSpread(int i);
    const sheet::Sheet& DiagSpread(int i) const;
    sheet::SheetView* DiagSpreadView(int i) const;
    ui::CommandButton* DiagCom(int i) const;   // 0 to 4 the command bar, from 5 the body's buttons
    ui::Panel3D* DiagPanel(int i) const;        // a label: the clinic block's panels and the body's fixed captions
    QComboBox* p_Combo1() const { return copies_; }
    ui::OptionGroup* Option_Mode() const { return optionMode_; }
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
    // The header's note line: a chart number the patient register does not have, a box that takes no more typing.
    QLabel* chartNote() const { return chartNote_; }
    sheet::Sheet& Sp_Board() { return boardSheet_; }
    sheet::Sheet& PrintSpread() { return printSheet_; }
    sheet::Sheet& PersonSpread4() { return visitSheet_; }
    void setFormTitle(const QString& title);      // the header's caption, changed at run time
    QString formTitle() const;                    // the header's caption as it shows

    // -- the screen's values as plain data (what a store saves and loads, what a print reads)
    // Every control of the kind by its Ref: texts as typed, masked boxes' values without literals, date boxes'
    // texts, the option groups' choices, ticks, list positions, grid cells with each grid's row count and the
    // static cells of its design, the captions of labels and clinic panels.
    SheetValues snapshot() const;
    // Sets what `values` touched: each named control takes its value (absent: emptied, none, unticked); a grid
    // given whole is first emptied of what a user types, then given its row count, then its cells.
    void apply(const SheetValues& values);

    // -- a control's text and how to set it (the field map and the print cells read through these)
    QString controlText(const Ref& r) const;      // trimmed; a masked box's value; an option group's pair value
    void setControlText(const Ref& r, const QString& value);
    QString issueDateText() const;                // "YYYY-MM-DD"; today for a kind without an issue date
    QWidget* widgetOf(const Ref& r) const;        // an option Ref names the button of that index
    void focusRef(const Ref& r);

    // -- the flows of the frame
    void Form_Activate();
    void New_Sheet();
    void DiagMask_Enter(int index);     // Enter in a header box: 0 the chart pipeline, 1 the number, others the focus table
    bool DiagCom_Click(int index);      // false when the command bar was busy
    void focusChartBox();               // the focus to the new-sheet box, which starts a new sheet
    // A certificate opened from the issued-certificate list: both boxes preset (a kind kept by chart number takes
    // the chart alone). A screen not shown yet loads it at its activation; one already open loads it now.
    void openFromList(const QString& chart, const QString& number);
    // The certificate of a list row or of the reload; `chartEntered`: the sheet is that chart's already.
    void loadCertificate(const QString& chart, const QString& number, bool chartEntered = false);
    // Looks the number (or the chart number) up: a stored certificate is loaded into the sheet, else the sheet
    // is marked new; a failed read is told and changes nothing.
    void findCertificate();
    // The original's names of the same steps: the look-up of the number, the screen's values for the save, the
    // double-click on a row of the list (the row opens; the heading row does nothing).
    void Find_Diag_Buffer() { findCertificate(); }
    SheetValues Set_Diag_Buffer() const { return snapshot(); }
    void DiagListSpread_DblClick(int col, int row);

    // -- what every kind's save and print go through
    CertKey certKey() const;
    QString sheetKey() const;  // the number (a kind kept by chart number: the chart number) followed by the kind
    bool sheetIsStored() const { return sheet_.isStored(sheetKey()); }
    // The sheet's certificate forgotten and the patient of `chart` taken as the sheet's; true when he is another
    // patient than the sheet's. The controls stay as they are, for a kind that clears its sheet its own way.
    bool leaveSheet(const QString& chart);
    void clearChartLoaded() { sheet_.setChartRead(false); }  // the Chart tab reads the patient's chart again when shown
    // The List tab's rows again: the kind's every certificate (`all`, or the box unticked), else the patient's.
    void refillList(bool all = false);
    // Every date box holds a real date or nothing and the issue date a real date; else the box is named and false.
    bool checkDates();
    // Stores the sheet: a sheet never stored insert-only, a loaded one over itself, unless it was changed or
    // deleted elsewhere since (then the user decides). False (told) when nothing was stored.
    bool storeSheet();
    // A save whose commit's answer the connection's end cut off is settled once the server's process that ran it
    // has ended: the certificate read back tells whether it was stored, and the user is told. A save and a look-up
    // settle the one left before them first.
    void settleSave();
    // Before a print: a sheet never stored is stored first when the kind says so. False when it could not be.
    bool storedForPrint();
    // The print question; a sheet never stored is stored first. False when nothing is to be printed.
    bool confirmPrint();
    // Prints a built job, on the certificate printer when the kind switches it (put back afterwards, also when
    // printing fails), and tells what went wrong or where a PDF went; `title` heads the messages.
    void printCertificate(const PrintJob& job, const QString& title);
    // What a print reads besides the screen's values (snapshot()): the clinic lines, the issue date, today.
    PrintContext printContext() const;
    PrintQuestion printQuestion(const SheetValues& values) const;

    // The disease entry of the disease grid ("?" opens the disease picker).
    void diseaseEntry(int row);
    int diseaseGrid() const;  // the grid of role Disease, -1 none
    // A typed disease code looked up in the dictionary (by code, own code and side marker as the code mode says):
    // the code to show and the name with its side text. A failed read is told; it finds nothing.
    struct DiseaseHit {
        bool found = false;
        QString code, name;
    };
    DiseaseHit lookUpDisease(QString text);
    // The patient's chart record of the month "YYMM" (empty: the issue month; chart number & suffix) into its record
    // buffer; a failure to read it is told once a sheet (a month without a chart database is none). True when found.
    bool readChartRecord(const QString& suffix, bool latestDay, const QString& yyMM = {});

    // -- the operations a kind may replace (the common forms here)
    // Fills the patient block by the person map; false when the patient register has no such chart number.
    virtual bool Fill_Person(const QString& chart);
    virtual void Fill_Dis_Chart();  // the issue month's chart record
    // The diagnoses of the chart record of the month "YYMM" into the disease grid; false when it has none.
    bool fillChartDiseases(const QString& yyMM);
    virtual void Find_Dis_Code(QString text, int row);
    virtual void Print_Diag();

    // -- the hooks where a kind departs (all do nothing here)
    virtual void beforeSave() {}  // the first step of Ins, before the number is checked
    virtual bool checksBeforeSave() { return true; }
    virtual bool checksBeforePrint() { return true; }
    virtual bool checksBeforeDelete() { return true; }
    virtual void afterNewSheet() {}
    virtual void chartEntered() {}               // the kind's own step of the chart-number Enter
    virtual void afterLoad(bool /*found*/) {}
    virtual void afterSave() {}
    virtual db::DbError extraDelete(const CertKey& /*key*/) { return {}; }  // after the store's delete
    virtual bool beforePatientIndex() { return true; }
    // The sheet for the patient the finder gave, his chart number already in the chart box (a new sheet here).
    virtual void sheetForPick(const QString& chart) { newSheetFor(chart); }
    virtual void afterPatientIndex(bool /*picked*/) {}
    // After a delete past its number check, asked or not, whatever the answer (nothing here).
    virtual void afterDelete() {}
    // A double-click on a row of the List tab, before the row is read (nothing here).
    virtual void beforeListOpen() {}
    virtual void optionClicked(int /*group*/, int /*position*/) {}
    virtual void checkClicked(int /*index*/) {}
    virtual void commandClicked(int /*index*/) {}  // a button of the body
    virtual void textKeyUp(const Ref& /*box*/) {}   // a key released in a text box, whether or not it changed the text
    virtual void boxFocused(const Ref& /*box*/) {}
    virtual void calendarClosed(int /*date*/) {}

Q_SIGNALS:
    void printed(int copies);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // construction from the table (DiagFormBuild.cpp)
    void buildFrame();
    void buildHeader();
    void buildFooter();
    void buildBody();
    void buildControl(const ControlSpec& c);
    void buildGrid(const ControlSpec& c);
    void buildClinic();
    void buildCalendars();
    void buildTabs();
    void limitTyping();
    void limitBox(QLineEdit* box, const Ref& at, int bytes, int characters = 0);
    // a box or cell refused typing: a beep and the note line; the note goes when it takes typing again
    void noteFull(const Ref& at, int bytes, int characters);  // a limit of 0: none of that kind
    void clearFullNote(const Ref& at);
    QWidget* placeOf(Place p);
    void Form_Load();
    // the new sheet (DiagFormSheet.cpp)
    enum class SheetStart { Fresh, SamePatient, AnotherPatient };  // the screen's load; a new sheet of the patient or of another
    void startSheet(SheetStart start);  // through newSheetFor() alone
    void setSheetDefaults(SheetStart start);
    void clearGrid(int index);
    NewSheet ruleOf(const Ref& r, SheetStart start) const;
    // the patient the sheet shows, and a chart number that is another (DiagFormPatient.cpp)
    bool isAnotherPatient(const QString& chart) const;
    // The one path of every new sheet: of another patient where `chart` is not the sheet's (empty: the same).
    void newSheetFor(const QString& chart);
    // How a chart number or a certificate is looked up: at the user's own Enter, or in the load of a certificate
    // (the reload, a list open, another patient's certificate the number named), which takes the patient block from
    // the certificate where the kind says so and opens what it finds as it is.
    enum class LookUp { User, Load };
    bool takeAnotherPatient(LookUp how = LookUp::User);  // another patient's number in the chart box: his new sheet and his look-up
    bool chartLookedUp(const QString& notDone);  // false (told) while the chart box holds another patient's number
    QString chartLabel() const;
    // keys and focus (DiagFormFocus.cpp)
    bool bodyKey(QWidget* from, int key);
    bool headerKey(int index, int key);
    const FocusStep* stepFrom(const Ref& from, int key) const;
    Ref refOf(const QWidget* w) const;
    void focusChartBox(bool startsSheet);
    void chartBoxLeft(Qt::FocusReason why);
    // the chart-number Enter and the number's look-up (DiagFormLookUp.cpp)
    void chartNumberEnter(LookUp how = LookUp::User);
    void lookUpChart(LookUp how);  // the chart-number Enter's steps, without its focus move
    void numberEnter();
    void proposeNextNumber();  // the next number of the kind into the number box
    void markNew();
    // The certificate the boxes name as the store holds it; none when the read failed (told).
    struct StoredSheet {
        CertKey key;
        LoadResult result;
        SheetValues values;
    };
    std::optional<StoredSheet> readNamed();
    void findCertificate(LookUp how);
    void showCertificate(const StoredSheet& read);  // found: applied and marked stored; else the sheet marked new
    // The certificate of `chart` and `number` into that patient's sheet: his new sheet and chart-number Enter, then
    // the number's look-up, or `read` where the certificate was read already.
    void openCertificate(const QString& chart, const QString& number, bool chartEntered, const StoredSheet* read);
    // activation (DiagFormActivation.cpp)
    void reloadAtActivation(const QString& chart, const QString& number, bool handedOver, bool fromList);
    void noteShownSheet();  // the two boxes as the screen's own look-up left them
    // the grids and the phrase book (DiagFormGrids.cpp)
    void grid_KeyDown(int index, int key, bool* consumed);
    void focusAfterGrid(int index, int key);  // Enter or Down past a grid's last line
    void DiagSelSpread_Click(int col, int row);
    void pickIntoBoxes(int row);
    // store, list, tabs, commands
    void ChkList_Click();
    void DiagListSpread_Open(int row);
    void SSTab1_Click(int tab);
    void chtmonth_Click(int col, int row);
    void chtmonth_Advance(int key);
    void loadHistory(const QString& month);
    void save();
    // A save refused because the loaded certificate was changed or deleted elsewhere meanwhile: the question, and
    // for a No what the sheet becomes. True when the user wants it stored all the same.
    bool storeOverAnswered(const CertKey& key, const SaveResult& r);
    void remove();
    // Whether the boxes name the certificate the sheet shows (loaded or just saved), or none that is stored; a
    // stored certificate the sheet does not show is told (to be opened first) and false.
    bool namesShownCertificate(const CertKey& key);
    void patientIndex();
    int copies() const;
    void showTab(int tab);
    void finishEdits();
    // The caption a control is known by to the user (its field's, its own, a cell its grid's); `otherwise` without one.
    QString labelOf(const Ref& control, const QString& otherwise = QStringLiteral("날짜")) const;
    friend class BusyScope;

    KindSpec spec_;
    std::unique_ptr<CertificateStore> store_;
    ui::ActivationWatcher* activation_ = nullptr;
    QString baseCaption_;
    bool busy_ = false;
    bool keepSheetOnFocus_ = false;  // the focus goes to the new-sheet box without a new sheet
    // The screen's activations: the hand-over still due, the chart box's first focus given, the boxes the
    // issued-certificate list preset for the next activation, the load and the first activation as one user action.
    struct Opening {
        bool handOverDue = true;
        bool activated = false;
        std::optional<std::pair<QString, QString>> preset;
        std::optional<db::LockWaitAction> action;
    } opening_;
    SheetState sheet_;  // what the sheet is: new or stored, whose, loaded as what
    // A save of unknown outcome: the certificate, what the save wrote, and the failure that cut its commit off.
    struct UnsettledSave {
        CertKey key;
        StoredState written;
        db::DbError cut;
    };
    std::optional<UnsettledSave> unsettled_;
    // Whether the unsettled save was stored; none while that is not known yet.
    std::optional<bool> unsettledStored();
    // "연번호 2026-0001" (a kind kept by chart number: "병록번호 00123").
    QString numberedAs(const CertKey& key) const;

    std::map<int, ui::MaskedEdit*> masks_;
    std::map<int, QLineEdit*> texts_;
    std::map<int, ui::DateBox*> dates_;
    std::map<int, QRadioButton*> options_;
    std::map<int, ui::OptionGroup*> groups_;
    std::map<int, std::unique_ptr<sheet::Sheet>> grids_;
    std::map<int, sheet::SheetView*> gridViews_;
    std::map<int, const GridSpec*> gridSpecs_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QComboBox*> combos_;
    std::map<int, ui::Panel3D*> labels_;
    std::map<int, ui::CommandButton*> commands_;  // the body's buttons
    std::map<Ref, NewSheet> newSheet_;          // the rules given in the table

    std::array<ui::CommandButton*, 5> diagCom_{};
    QComboBox* copies_ = nullptr;
    ui::OptionGroup* optionMode_ = nullptr;
    ui::Panel3D* header_ = nullptr;
    ui::Panel3D* footer_ = nullptr;
    QLabel* title_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    sheet::Sheet selSheet_, listSheet_, monthSheet_, chartSheet_, printSheet_, visitSheet_, boardSheet_;
    sheet::SheetView *selView_ = nullptr, *listView_ = nullptr, *monthView_ = nullptr, *chartView_ = nullptr;
    sheet::SheetView* boardView_ = nullptr;
    QCheckBox* chkList_ = nullptr;
    std::array<QComboBox*, 3> slipCombo_{};
    ui::CommandButton* reload_ = nullptr;
    QLabel* missing_ = nullptr;
    QLabel* chartNote_ = nullptr;
    QString fullNote_;  // the note of the box that is full, and that box
    Ref fullAt_ = Ref::none();
};

// The command bar and the keys run one at a time: a save, load or print that lets pending events run is not
// entered again by a key pressed meanwhile. What runs inside is one user action: a locked database is waited on
// and told once.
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
    db::LockWaitAction action_;
};

}  // namespace qel::cert
