#pragma once
// The vaccination certificate (예방접종확인서), kind "18": the patient's insurance and identity from the register, the
// vaccines received with the dates of up to seven doses each from the vaccination database, and one line for the
// tuberculin (PPD) test. Only the PPD line is read back from a stored certificate; the rest comes afresh from the
// register and the vaccination database. The print is the sheet designed into the screen; a delete needs no question
// and also removes the certificate from "c:\qel\db\Diagnosis_Date".
#include "DiagForm.h"

namespace qel::cert {

class FrmDIagnose18 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDIagnose18(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kVaccines = 0;               // the grid s_Date
    static constexpr Ref kPpd{Ctl::Text, 7};           // txtPPD
    static constexpr Ref kIssue{Ctl::Date, 2};

protected:
    void chartEntered() override { Fill_Vac_History(controlText(Ref::mask(0))); }
    bool beforePatientIndex() override;
    void beforeListOpen() override;
    db::DbError extraDelete(const CertKey& key) override;

private:
    static PrintPart printPart();
    void Fill_Vac_History(const QString& chart);
    void Clear_Diag();  // the patient block, the four boxes and the PPD line emptied
};

}  // namespace qel::cert
