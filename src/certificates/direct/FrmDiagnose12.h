#pragma once
// The admission/discharge confirmation (입.퇴원 확인서, kind "12"): the department, the admission and discharge
// dates (each may be marked "미확정"), twelve diagnoses, eight lines of contents and the purpose. The contents
// lines outlive a new sheet of the same patient; they are emptied after a save, after a patient picked by F1 and by
// another patient's chart number. A stored certificate printed by F7 (whatever became of the print) keeps them while
// it is on the screen, so that it prints and saves again as stored; the next sheet begins without them.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose12 : public Diag_Form {
public:
    explicit FrmDiagnose12(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kDiseases = 0, kContents = 1;            // grids
    static constexpr int kDepartment = 0;                         // the department list
    static constexpr int kAdmissionOpen = 0, kDischargeOpen = 1;  // the ticks "미확정", beside date boxes 0 and 1

    // The diagnoses of the admission: the inpatient record of the issue month, else of the month of the patient's
    // latest inpatient visit this year.
    void Fill_Dis_Chart() override;
    void Clear_DiagSpread2();  // the contents lines emptied
    void Print_Diag() override;  // then the contents lines go with this certificate

protected:
    void afterNewSheet() override;
    void afterLoad(bool found) override;
    void afterSave() override;
    void afterPatientIndex(bool picked) override;

private:
    void setDefaultDepartment();

    bool contentsPrinted_ = false;  // the contents lines belong to the certificate printed: the next sheet empties them
};

}  // namespace qel::cert
