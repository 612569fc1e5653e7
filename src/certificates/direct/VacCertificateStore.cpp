#include "VacCertificateStore.h"

#include "StoreSupport.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/db/Database.h"

namespace qel::cert {

VacCertificateStore::VacCertificateStore(FieldStoreSpec spec) : FieldStore(spec), sw_(spec.sw), fields_(std::move(spec.fields)) {}

SaveResult VacCertificateStore::save(const CertKey& key, const SheetValues& values, SaveMode mode) {
    SaveResult r;
    if ((r.error = checkNumber(key))) return r;
    // every value checked against its field first: one that does not fit is named and nothing is written
    FieldValues encoded;
    if (Refusal refusal = encodeFields(fields_, values, DiagnoseColumns(), encoded)) return refusedResult(refusal);
    const auto of = [&encoded](const char* field) {
        for (const FieldValue& v : encoded)
            if (v.field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return v.value.toString();
        return QString();
    };
    db::DbError e;
    Save_Vac_Diag_I(of("tt10"), key.number + sw_, Diagnose_Db_Path, of("tt36"), of("tt37"), of("tt38"), of("tt2"), of("tt39"), of("tt1"),
                    of("tt40"), of("tt11"), of("tt12"), of("tt41"), of("tt31"), mode, false, &e);
    if (e.number == db::kDuplicateValue && mode == SaveMode::InsertOnly) {
        r.numberTaken = true;
        return r;
    }
    return failedResult(e, fields_);
}

}  // namespace qel::cert
