#pragma once
// The English medical certificate (영 문 진 단 서), kind "98": the patient, the examination and its results, up to
// three diagnoses written as the code and the dictionary's English name, the treatment, its duration and the
// examining doctor. Certificates still stored under the kind's former code "15" are rewritten to "98" whenever the
// screen loads.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose15 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose15(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    // The diagnoses of the issue month's chart: an inpatient record ("^02") with its own names, else the month's
    // latest outpatient day ("^01") with the dictionary's English names.
    void Fill_Dis_Chart() override;
    // Enter in a diagnosis line: a code of the disease dictionary becomes its English diagnosis ("J06.9+:(RightSide)"
    // and the name); any other text stays as it is. False when the dictionary could not be read (told).
    static bool writeEnglishDiagnosis(Diag_Form& f, const Ref& line);

protected:
    void chartEntered() override { Fill_Dis_Chart(); }

private:
    void Convert_Diag_Kind();
};

}  // namespace qel::cert
