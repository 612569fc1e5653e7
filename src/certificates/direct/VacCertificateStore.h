#pragma once
// The vaccination certificate's store: its one `Diagnose` record written by the vaccination certificate's writer
// (Save_Vac_Diag_I) from the kind's field map, a new sheet insert-only; read back, listed and deleted as the field
// store does (the kind's map loads only the PPD line).
#include "FieldStore.h"

namespace qel::cert {

class VacCertificateStore : public FieldStore {
public:
    explicit VacCertificateStore(FieldStoreSpec spec);
    SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) override;

private:
    QString sw_;
    FieldMap fields_;
};

}  // namespace qel::cert
