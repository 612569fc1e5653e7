#pragma once
// The disability certificate for hearing, voice, speech and balance disorders (장애자 진단서), kind "09": the kinds
// of disorder ticked beside the title, the site and state of the disability beside the pure-tone audiometry table,
// the diseases and the cause, the dates with the ages then, the overall diagnosis and the grading.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose9 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose9(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kCause = 0;  // the option group of the six causes, DiagOption(0) .. (5)

private:
    static FieldMap fieldMap();      // FrmDiagnose9Print.cpp
    static PrintSpec printSpec();
};

}  // namespace qel::cert
