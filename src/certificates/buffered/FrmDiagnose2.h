#pragma once
// The general diagnosis certificate (일반진단서), kind "02": the frame's reference member.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose2 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose2(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kFrame1 = 30;  // the label standing for `Frame1`
    ui::Panel3D* Frame1() const { return DiagPanel(kFrame1); }
    QRadioButton* OptYmd1() const { return DiagOption(10); }  // "불명"
    QRadioButton* OptYmd2() const { return DiagOption(11); }  // "환자진술에 의함"
};

}  // namespace qel::cert
