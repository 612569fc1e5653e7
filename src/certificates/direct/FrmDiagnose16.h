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
    void sheetForPick(const QString& chart) override;
    void afterDelete() override;
    void beforeListOpen() override;
    void chartEntered() override { Fill_Vac_History(controlText(Ref::mask(0))); }
    void boxFocused(const Ref& box) override;
    void afterNewSheet() override { Read_Doctor_Lines(); }

private:
    static PrintPart printPart();  // the upper part's cells; the vaccines and the lower part built at each print
    void Read_Doctor_Lines();  // the certifying doctor's lines as diagnose.ini keeps them
    void Fill_Vac_Rows();
    void Fill_Vac_History(const QString& chart);
    // The sheet's values emptied: both boxes, the texts, the sex, the doctor's lines and the doses; both dates
    // today. The tab, the caption, the list and the Chart tab's chart stay as they are.
    void Clear_Diag();
    // The Chart tab's chart forgotten; the texts from the Tb skin test on, the doctor's lines and the doses emptied.
    void Clear_Diag_Body();
    void clearDoctorLines();
};

}  // namespace qel::cert
