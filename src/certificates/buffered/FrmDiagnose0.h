#pragma once
// The medical opinion (진료소견서), kind "00": the insurer block filled from the patient's fifth insurance and
// looked up in the insurance unions, the patient, the diagnoses, the care period and type, seventeen lines of the
// patient's state and the doctor's findings, a clinic block of three lines; printed without chart or certificate
// number, with the clinic's address framed in while the marker file exists. The referral letter (kind "01") is
// its twin.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose0 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose0(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kCare = 0;      // option group: 1.입원 / 2.외래
    static constexpr int kFindings = 1;  // the grid of the seventeen lines
    static constexpr int kFindingsLabel = 13;

    // The cells both twins print (all but the issue date), and their address row while the marker file exists.
    static std::vector<PrintCell> commonCells();
    static void addressRow(sheet::Sheet& sheet, const SheetValues& values, const PrintContext& context);
};

}  // namespace qel::cert
