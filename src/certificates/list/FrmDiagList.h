#pragma once
// The issued-certificate list "개인별 진단서 List 조회": a patient's or a period's certificates, searched by chart
// number, by name or by period, sorted by a click on a heading, and opened by a double-click in the screen of
// their kind. The window knows no screen: the application hands it the way to open one.
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "platform/sheet/Sheet.h"

class QCheckBox;
class QLineEdit;

namespace qel {
struct IssuedRow;
}

namespace qel::sheet {
class SheetView;
}
namespace qel::ui {
class CommandButton;
class DateBox;
class MaskedEdit;
}  // namespace qel::ui

namespace qel::cert {

// Opens a stored certificate in the screen of its kind (`sw`), preset with the chart number and the number (year
// and serial, eight characters); false when the program has no screen of that kind.
using OpenCertificate = std::function<bool(const QString& sw, const QString& chart, const QString& number)>;

class FrmDiagList : public QWidget {
    Q_OBJECT
public:
    explicit FrmDiagList(OpenCertificate open, QWidget* parent = nullptr);
    ~FrmDiagList() override;

    ui::MaskedEdit* Diagmask(int) const { return chart_; }  // the chart-number box, Diagmask(0)
    QLineEdit* DiagText(int) const { return name_; }        // the patient-name box, DiagText(1)
    ui::DateBox* DiagCombo(int i) const { return period_[static_cast<size_t>(i)]; }
    QCheckBox* ChkDate() const { return chkDate_; }
    ui::CommandButton* Command1() const { return search_; }
    ui::CommandButton* Command2() const { return close_; }
    sheet::Sheet& SPDIAG() { return list_; }
    sheet::SheetView* SPDIAGView() const { return listView_; }
    int Sort_Order() const { return sortOrder_; }

    void Command1_Click();               // search
    void SPDIAG_Click(int col, int row);  // a heading sorts
    void SPDIAG_DblClick(int row);        // a row opens its certificate
    void DiagMask_Enter();                // Enter in the chart-number box
    void DiagText_Enter();                // Enter in the name box
    void patientFinder();                 // F1

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void List_Diag_Date();
    void Find_Person_Code(const QString& chart);
    bool Find_Person_Name(const QString& name);
    void showRows(const std::vector<IssuedRow>& rows);

    OpenCertificate open_;
    int sortOrder_ = 1;
    ui::MaskedEdit* chart_ = nullptr;
    QLineEdit* name_ = nullptr;
    std::array<ui::DateBox*, 2> period_{};
    QCheckBox* chkDate_ = nullptr;
    ui::CommandButton* search_ = nullptr;
    ui::CommandButton* close_ = nullptr;
    sheet::Sheet list_;
    sheet::SheetView* listView_ = nullptr;
};

}  // namespace qel::cert
