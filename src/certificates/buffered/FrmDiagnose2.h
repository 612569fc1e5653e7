#pragma once
// The general diagnosis certificate (일반진단서), kind "02": the frame's reference member.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose2 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose2(QWidget* parent = nullptr);
    static KindSpec kindSpec();
};

}  // namespace qel::cert
