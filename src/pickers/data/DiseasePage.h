#pragma once
// "병명자료": the disease dictionary's search, editor and classification browser, and the disease pick.
#include <QComboBox>

#include "DataPage.h"
#include "PositionList.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

class QCheckBox;
class QLineEdit;


namespace qel::pickers {

class DiseasePage : public DataPage {
    Q_OBJECT
public:
    explicit DiseasePage(QProgressBar* progress, QWidget* parent = nullptr);

    void save() override;
    void remove() override;
    void chosen() override;  // Build_Dis_Block_Index
    void focusForPick() override;

    // The search row
    QCheckBox* Check2() const { return check2_; }
    QLineEdit* Text23() const { return text23_; }
    QLineEdit* Text22() const { return text22_; }
    QLineEdit* Text21() const { return text21_; }
    QLineEdit* Text20() const { return text20_; }
    QComboBox* Combo8() const { return combo8_; }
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
    sheet::Sheet& vaSpread9() { return chapters_; }
    sheet::Sheet& vaSpread3() { return subchapters_; }
    sheet::Sheet& vaSpread4() { return blocks_; }
    sheet::Sheet& vaSpread10() { return blockIndex_; }

    void Build_Dis_Block_Index();
    void resultPick(int row);       // a double-click or Enter on the result grid
    void resultClick(int row);      // a click: the row's disease into the editor
    void chapterClick(int row);
    void subchapterClick(int row);
    void blockClick(int row);

private:
    void search(int trigger);
    void enterCode();
    void loadEditor(const QString& code);
    void clearEditor();

    QCheckBox* check2_;
    QLineEdit *text23_, *text22_, *text21_, *text20_;
    QComboBox* combo8_;
    QLineEdit *text7_, *text8_, *text9_, *text10_;
    PositionList* combo3_;
    ui::CommandButton* index_;
    sheet::Sheet result_, chapters_, subchapters_, blocks_, blockIndex_;
    sheet::SheetView *resultView_, *chapterView_, *subchapterView_, *blockView_;
    bool blockIndexBuilt_ = false;
};

}  // namespace qel::pickers
