#pragma once
// "우편번호": the postal codes' search, result grid and editor, and the postal pick.
#include "DataPage.h"
#include "PostalCodes.h"
#include "platform/sheet/Sheet.h"

class QLineEdit;


namespace qel::pickers {

class PostalCodeBox;

class PostPage : public DataPage {
    Q_OBJECT
public:
    explicit PostPage(QProgressBar* progress, QWidget* parent = nullptr);

    void save() override;
    void remove() override;
    void focusForPick() override;  // the address search of Pick_Name, at once

    // The search row
    PostalCodeBox* MaskEdBox2() const { return maskEdBox2_; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text25() const { return text25_; }
    // The editor
    PostalCodeBox* MaskEdBox1() const { return maskEdBox1_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text11() const { return text11_; }
    using DataPage::status;
    // The results
    sheet::Sheet& vaSpread6() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }

private:
    void search(PostalSearch by, const QString& text);
    void clearEditor();
    void lookUp(const QString& code, const QString& address);
    void loadRow(int row);
    void pickOrLoad(int row, bool needsCode);
    PostalRecord shown() const;

    PostalCodeBox *maskEdBox2_, *maskEdBox1_;
    QLineEdit *text2_, *text25_, *text1_, *text11_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
    PostalRecord loaded_;  // the record the editor shows, when it shows a stored one
};

}  // namespace qel::pickers
