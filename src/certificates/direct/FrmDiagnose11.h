#pragma once
// The after-effect disability certificate (후유장애진단서, the McBride form insurers ask for), kind "11": its form
// drawn on the board behind the controls, kept one row per control (with the older form of several `Diagnose`
// rows read, listed and deleted), a long disease name running on into the rows below, printed on two designed
// sheets (the form and the course of treatment's continuation).
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose11 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose11(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    // The chart record's first six codes, each looked up into the next free row (a long name takes its rows).
    void Fill_Dis_Chart() override;
    void Find_Dis_Code(QString text, int row) override;
    // Looks a code up into a row of the diagnoses, a long name run on below it. The row to go on in (the first
    // row after the name, never past the last row), or -1 when the name found no room and the rows stayed.
    int lookUpRow(const QString& text, int row);

protected:
    // A new sheet gives the two double-vision ticks of the vision grid the value 0.
    void afterNewSheet() override;
};

}  // namespace qel::cert
