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

db::DbError FrmDIagnose18::extraDelete(const CertKey& key) {
    return Delete_Key_Record(key.number, Diag_Sw(), kDiagnosisDateDbName, QStringLiteral("Diagnosis_Date"));
}

}  // namespace qel::cert
