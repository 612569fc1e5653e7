#pragma once
// The injury certificate (상해진단서), kind "03": the patient block with a companion, the diagnoses, thirteen
// captioned items of the injury, the expected treatment period typed through a picture and checked before a save
// and a print, and its print through the report file DiagCrPrint3.rpt (its print sheet when the clinic lacks it).
#include "DiagForm.h"
#include "InjuryPeriod.h"

namespace qel::cert {

class FrmDiagnose3 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose3(QWidget* parent = nullptr);
    static KindSpec kindSpec();
    static PrintSpec printSpec();  // FrmDiagnose3Print.cpp

    static constexpr int kPeriodGroup = 2;  // `optPeriod`: the wording of the period picture
    static constexpr int kItems = 1;        // the grid of the thirteen items, typed in column 3
    static constexpr int kPeriodRow = 9;

    QRadioButton* OptYmd1() const { return DiagOption(10); }  // "불명"
    QRadioButton* OptYmd2() const { return DiagOption(11); }  // "환자진술에의함"
    QRadioButton* optPeriod(int i) const { return DiagOption(20 + i); }  // 0 "수상일로부터", 1 "진단일로부터"

    bool checksBeforeSave() override { return periodChecked(); }
    bool checksBeforePrint() override { return periodChecked(); }
    void afterLoad(bool found) override;
    void optionClicked(int group, int position) override;

private:
    bool periodChecked();
    void setPeriodPicture(injury::Wording w);
};

}  // namespace qel::cert
