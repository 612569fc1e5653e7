#pragma once
// "조합기호": the insurance unions' search, result grid and editor, and the union pick.
#include "DataPage.h"
#include "PositionList.h"
#include "Unions.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;


namespace qel::pickers {

class JohapPage : public DataPage {
    Q_OBJECT
public:
    explicit JohapPage(QProgressBar* progress, QWidget* parent = nullptr);

    void save() override;
    void remove() override;
    void focusForPick() override;  // the name search box

    // The search row
    QCheckBox* Check1() const { return check1_; }
    QLineEdit* Text5() const { return text5_; }
    QLineEdit* Text6() const { return text6_; }
    QComboBox* Combo2() const { return combo2_; }
    // The editor
    QLineEdit* Text3() const { return text3_; }
    QLineEdit* Text4() const { return text4_; }
    PositionList* Combo1() const { return combo1_; }
    using DataPage::status;
    // The results
    sheet::Sheet& vaSpread1() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }

private:
    void search(UnionTrigger trigger);
    void clearEditor();
    void enterCode();
    void loadRow(int row);
    void pickOrLoad(int row);

    QCheckBox* check1_;
    QLineEdit *text5_, *text6_, *text3_, *text4_;
    QComboBox* combo2_;
    PositionList* combo1_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
};

}  // namespace qel::pickers
