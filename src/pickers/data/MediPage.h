#pragma once
// "수가약품": the fees and medicines' editor with its price generations and dosage rules, the fee search over the
// result grid, and the fee pick.
#include <array>
#include <memory>

#include "DataPage.h"
#include "FeeRecord.h"
#include "FeeSearch.h"
#include "FeeSearchRow.h"
#include "PositionList.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qel::pickers {

class MediPage : public DataPage {
    Q_OBJECT
public:
    explicit MediPage(QProgressBar* progress, QWidget* parent = nullptr);

    void save() override;
    void remove() override;
    void focusForPick() override;  // the Korean or English name box, as setup code 111 says

    // The editor: the code, the unit, the class lists MediCombo(0) to MediCombo(4), the ticks and claim boxes
    QLineEdit* Text16() const { return text16_; }
    QLineEdit* Text12() const { return text12_; }
    PositionList* MediCombo(int i) const { return classes_[static_cast<size_t>(i)]; }
    QCheckBox* Check7() const { return check7_; }
    QCheckBox* Check10() const { return check10_; }
    QLineEdit* Text13() const { return text13_; }
    QLineEdit* Text14() const { return text14_; }
    QLineEdit* Text15() const { return text15_; }
    QLineEdit* Text28() const { return text28_; }
    sheet::Sheet& MediSpread(int i) { return i == 0 ? prices_ : rules_; }
    sheet::SheetView* gridView(int i) const { return i == 0 ? pricesView_ : rulesView_; }
    using DataPage::status;
    // The search row: code, insurance code, Korean and English names, class and kind lists, the ticks
    QLineEdit* Text17() const { return search_->code; }
    QLineEdit* Text18() const { return search_->insuranceCode; }
    QLineEdit* Text19() const { return search_->korean; }
    QLineEdit* Text24() const { return search_->english; }
    QComboBox* searchClass() const { return search_->feeClass; }  // MediCombo(5)
    QComboBox* searchKind() const { return search_->kind; }       // MediCombo(6)
    QCheckBox* Check3() const { return search_->composite; }
    QCheckBox* Check8() const { return search_->ownOnly; }
    // The results
    sheet::Sheet& vaSpread7() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }

    void clearEditor();  // the button "Clear"
    // A code entered in the code box with Enter: the editor cleared and the fee loaded; true when it is stored.
    bool lookUp(const QString& code);

private:
    void search(int mode);
    bool enterCode();
    void showFee(const FeeRecord& r);
    FeeRecord shownFee() const;
    void loadRow(int row);
    void pickOrLoad(int row);
    void leaveAtEdges(sheet::SheetView* view, QWidget* before, QWidget* after);

    QLineEdit *text16_, *text12_, *text13_, *text14_, *text15_, *text28_;
    std::array<PositionList*, 5> classes_{};
    QCheckBox *check7_, *check10_;
    sheet::Sheet prices_, rules_;
    sheet::SheetView *pricesView_, *rulesView_;
    std::unique_ptr<FeeSearchRow> search_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
};

}  // namespace qel::pickers
