#include "FrmDIagnose18.h"

#include "StoreSupport.h"
#include "VaccineGrid.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"

namespace qel::cert {

FrmDIagnose18::FrmDIagnose18(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

void FrmDIagnose18::Fill_Vac_History(const QString& chart) {
    fillVaccinationHistory(DiagSpread(kVaccines), chart, 1, putDoseRecords, doseDateIso);
}

bool FrmDIagnose18::beforePatientIndex() {
    clearVaccineRows(DiagSpread(kVaccines));  // a finder closed without a pick leaves the patient block, no vaccines
    return true;
}

void FrmDIagnose18::Clear_Diag() {
    for (int i = 0; i <= 6; ++i) setControlText(Ref::text(i), QString());
    for (int i = 0; i <= 3; ++i) setControlText(Ref::mask(i), QString());
    setControlText(kPpd, QString());
}

void FrmDIagnose18::beforeListOpen() {
    // whatever the row holds; the tab, the caption and the list stay, and a row that names a certificate opens it
    // on a new sheet of its own
    Clear_Diag();
    clearVaccineRows(DiagSpread(kVaccines));
}

db::DbError FrmDIagnose18::extraDelete(const CertKey& key) {
    return Delete_Key_Record(key.number, Diag_Sw(), kDiagnosisDateDbName, QStringLiteral("Diagnosis_Date"));
}

}  // namespace qel::cert
