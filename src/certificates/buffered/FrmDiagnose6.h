#pragma once
// The health certificate (건강진단서), kind "06": the patient block, the fixed statement of what the person is free
// of, the remarks, the purpose, the diagnosis date and three ticks for the tests the statement rests on. No
// diagnoses, no chart diagnoses, no text lines.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose6 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose6(QWidget* parent = nullptr);
    static KindSpec kindSpec();
};

}  // namespace qel::cert
