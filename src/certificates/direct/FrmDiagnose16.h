#pragma once
// The English certificate II (영문진단서 (II)), kind "99": a medical history with the patient, the vaccinations of
// the vaccination database (shown and printed, not stored), the Tb skin test and blood type, the past and family
// history, and the certifying doctor's lines, which diagnose.ini [영문진단서2] remembers for the next certificate.
#include "DiagForm.h"
#include "PrintSpec.h"

namespace qel::cert {

class FrmDiagnose16 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose16(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr Ref kIssue{Ctl::Date, 0}, kBirth{Ctl::Date, 1};  // shown the day first
    static constexpr int kMale = 0, kFemale = 1;                       // ticks
    static constexpr int kDoctor = 1, kVaccines = 2;                   // grids: the certifying doctor, the vaccinations

    void Print_Diag() override;  // the sheet is cleared after every print, answered or not

protected:
    void beforeSave() override;
    bool checksBeforeSave() override;
    bool beforePatientIndex() override;
    void chartEntered() override { Fill_Vac_History(controlText(Ref::mask(0))); }
    void boxFocused(const Ref& box) override;
    void afterNewSheet() override { Read_Doctor_Lines(); }

private:
    static PrintPart printPart();  // the upper part's cells; the vaccines and the lower part built at each print
    void Read_Doctor_Lines();  // the certifying doctor's lines as diagnose.ini keeps them
    void Fill_Vac_Rows();
    void Fill_Vac_History(const QString& chart);
    void Clear_Diag();  // a new sheet with both sex ticks off
};

}  // namespace qel::cert
