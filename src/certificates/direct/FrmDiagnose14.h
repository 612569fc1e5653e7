#pragma once
// The treatment confirmation (진료확인서, kind "14"): that a patient was treated here over a period, with the
// diagnoses and remarks; the visit days of the period fetched from the yearly visit databases into the remarks.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose14 : public Diag_Form {
public:
    explicit FrmDiagnose14(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kDiseases = 0, kRemarks = 1;  // grids
    static constexpr int kNoDiseases = 0;              // the tick "병명 제외"
    static constexpr int kFetch = 5;                   // the button "진료일자 가져오기"

    // "진료일자 가져오기": the visit days of the period into the remarks, from the first line after the last one
    // written; days that do not fit the lines left are told and nothing is written.
    void CmdDateSelect_Click();

protected:
    void commandClicked(int index) override;
    void boxFocused(const Ref& box) override;
};

}  // namespace qel::cert
