#pragma once
// The certificate of visual disability (심신장애자진단서(시각장애), kind "19"): the patient, the acuity of each eye
// without and with correction and the visual field, the disease or injury that caused the disability and its cause,
// when it arose and became fixed, the rehabilitation, the overall opinion and the grade. The patient block comes
// from the register each time; the certificate keeps the rest. It prints on a sheet designed into the screen.
#include "DiagForm.h"

namespace qel::cert {

class FrmDIagnose19 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDIagnose19(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    // The controls by the names of the form: Text1(i) is text box 10 + i, TextN text box 20 + N, MaskYearN masked
    // box 10 + N, OptionN button N.
    static Ref Text1(int i) { return Ref::text(10 + i); }
    static Ref Text(int n) { return Ref::text(20 + n); }
    static Ref MaskYear(int n) { return Ref::mask(10 + n); }
    static constexpr int kCause = 0;    // option group: Option1 to Option6 (교통사고 ... 기타)
    static constexpr int kPurpose = 1;  // option group: Option7 to Option9 (장애상태개선, 보장구지급, 불필요)
    static constexpr int kOtherCause = 5;  // the position of "기타", whose text is Text4

protected:
    void optionClicked(int group, int position) override;
    void sheetForPick(const QString& chart) override;

private:
    // The certificate's values emptied, the number box too, and both dates of the disability today; the chart
    // number, the registration number, the age, the birth date and the issue date stay.
    void Clear_Diag();
};

}  // namespace qel::cert
