#pragma once
// "병명자료": the disease dictionary's search, editor and classification browser, and the disease pick.
#include <QComboBox>

#include <memory>

#include "DataPage.h"
#include "DiseaseSearchRow.h"
#include "PositionList.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QLineEdit;


namespace qel::pickers {

class BlockIndex;
class ClassificationBrowser;

class DiseasePage : public DataPage {
    Q_OBJECT
public:
    // `blocks`: the window's block index, which the classification browser reads.
    DiseasePage(QProgressBar* progress, BlockIndex& blocks, QWidget* parent = nullptr);

    void save() override;
    void remove() override;
    void chosen() override;  // Build_Dis_Block_Index
    void focusForPick() override;

    // The search row
    QCheckBox* Check2() const { return search_->composite; }
    QLineEdit* Text23() const { return search_->code; }
    QLineEdit* Text22() const { return search_->myCode; }
    QLineEdit* Text21() const { return search_->korean; }
    QLineEdit* Text20() const { return search_->english; }
    QComboBox* Combo8() const { return search_->department; }
    // The editor
    QLineEdit* Text7() const { return text7_; }
    QLineEdit* Text8() const { return text8_; }
    QLineEdit* Text9() const { return text9_; }
    QLineEdit* Text10() const { return text10_; }
    PositionList* Combo3() const { return combo3_; }
    using DataPage::status;
    // The grids
    sheet::Sheet& vaSpread2() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }
    ClassificationBrowser* browser() const { return browser_; }  // vaSpread9, vaSpread3, vaSpread4

    void resultPick(int row);       // a double-click or Enter on the result grid
    void resultClick(int row);      // a click: the row's disease into the editor

private:
    void search(DiseaseTrigger trigger);
    void enterCode();
    void loadEditor(const QString& code);
    void clearEditor();

    std::unique_ptr<DiseaseSearchRow> search_;
    QLineEdit *text7_, *text8_, *text9_, *text10_;
    PositionList* combo3_;
    ui::CommandButton* index_;
    BlockIndex& blocks_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
    ClassificationBrowser* browser_;
};

}  // namespace qel::pickers
