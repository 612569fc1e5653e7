#pragma once
// The medical-aid referral letter (진료의뢰서(의료보호), kind "17"): the beneficiary's protection agency, the household
// head and the beneficiary with their registration numbers, three diagnoses, the care period and care type, the
// institution the patient is referred to and seven lines of the patient's condition. The patient block comes from the
// register's medical-aid slot; a patient of no medical-aid class is warned about.
#include "DiagForm.h"

namespace qel::cert {

class FrmDIagnose17 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDIagnose17(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kDiseases = 0, kOpinion = 1;  // grids
    static constexpr int kCareType = 0;                // option group: "1.입원" (0), "2.외래" (1)

    // The block from the register, then the care type of the patient's class; a patient of no medical-aid class is
    // told, the block staying filled.
    bool Fill_Person(const QString& chart) override;
};

}  // namespace qel::cert
