#pragma once
// The field store: one `Diagnose` record written by field name, only the kind's mapped fields (a field the kind
// does not map is never written: a new record leaves it empty, an edited one keeps it). Keyed by the number and
// the kind, or, for the one page a patient has (kind "13"), by the chart number and the kind, which every save
// overwrites.
#include "CertificateStore.h"
#include "FieldMap.h"

#include <utility>
#include <vector>

namespace qel::cert {

enum class KeyRule {
    Number,  // `Key` = number & kind; a sheet marked new is stored only under a free number
    Chart,   // `Key` = chart number & kind, `Yy` the year of the day of saving, `No` "0001"; a save overwrites
};

struct FieldStoreSpec {
    QString sw;
    FieldMap fields;
    KeyRule key = KeyRule::Number;
    ListSpec list;
};

class FieldStore : public CertificateStore {
public:
    explicit FieldStore(FieldStoreSpec spec);

    SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) override;
    LoadResult load(const CertKey& key, SheetValues& into) override;
    db::DbError readStored(db::Database& database, const CertKey& key, StoredRows& rows) const override;
    db::DbError remove(const CertKey& key) override;
    db::DbError list(const QString& chart, ListRows& rows) override;
    std::map<Ref, int> fieldWidths() const override;

private:
    // The fields of entries written only over a stored row that asks for them taken out of `fields`.
    db::DbError leaveUnwritten(db::Database& database, const CertKey& key, std::vector<std::pair<QString, QVariant>>& fields) const;

    FieldStoreSpec spec_;
};

}  // namespace qel::cert
