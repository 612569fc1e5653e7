#pragma once
// The referral letter (진료의뢰서), kind "01": the twin of the medical opinion, whose switch makes the same sheet a
// surgery record (수술기록부). The switch is stored with the certificate; the header's title, the findings'
// heading, the print question and the printed title follow it, and a new sheet keeps it.
#include "FrmDiagnose0.h"

namespace qel::cert {

class FrmDiagnose1 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose1(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kDocument = 2;  // option group `Option1`: 진료의뢰서 / 수술기록부
    static constexpr int kSwitchPanel = 17;  // `SSPanel17`, the sunken panel the switch stands in

    QRadioButton* Option1(int i) const { return DiagOption(20 + i); }  // 0 "진료의뢰서", 1 "수술기록부"
    ui::Panel3D* SSPanel13() const { return DiagPanel(FrmDiagnose0::kFindingsLabel); }  // the findings' heading
    ui::Panel3D* SSPanel17() const { return DiagPanel(kSwitchPanel); }

    void optionClicked(int group, int position) override;
    void afterLoad(bool found) override;

private:
    void showDocument(int position);  // the captions of the chosen document
};

}  // namespace qel::cert
