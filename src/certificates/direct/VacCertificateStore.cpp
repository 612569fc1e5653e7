#include "VacCertificateStore.h"

#include "StoreSupport.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/db/Database.h"

namespace qel::cert {

VacCertificateStore::VacCertificateStore(FieldStoreSpec spec) : FieldStore(spec), sw_(spec.sw), fields_(std::move(spec.fields)) {}

SaveResult VacCertificateStore::save(const CertKey& key, const SheetValues& values, const SaveAs& as) {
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
    // the writer checks a new sheet's number itself; the guard, that a loaded one's record is still as loaded
    SaveGuard guard(*this, key, as, false);
    db::DbError e;
    Save_Vac_Diag_I(of("tt10"), key.number + sw_, Diagnose_Db_Path, of("tt36"), of("tt37"), of("tt38"), of("tt2"), of("tt39"), of("tt1"),
                    of("tt40"), of("tt11"), of("tt12"), of("tt41"), of("tt31"), as.mode, false, &e, guard.steps());
    r = namingRefused(guard.result(e), fields_);
    r.numberTaken = e.number == db::kDuplicateValue && as.mode == SaveMode::InsertOnly;
    return r;
}

}  // namespace qel::cert
