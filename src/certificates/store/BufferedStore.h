#pragma once
// The buffered store (kinds "00" to "09"): one `Diagnose` record by the record store. The screen's values go
// into the record buffer of `Diagnose` by the kind's field map and are saved, read and deleted by key (the number
// and the kind) through `Save_Record`, `Read_Record_B` and `Delete_Record_I`; the lists are `Diagnose_List_All`
// and `Diagnose_List_CODE`.
#include "CertificateStore.h"
#include "FieldMap.h"

namespace qel::cert {

class BufferedStore : public CertificateStore {
public:
    // `earlier`: layouts of older records, read by their own maps
    BufferedStore(QString sw, FieldMap fields, std::vector<EarlierLayout> earlier = {});

    SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) override;
    LoadResult load(const CertKey& key, SheetValues& into) override;
    db::DbError readStored(db::Database& database, const CertKey& key, StoredRows& rows) const override;
    db::DbError remove(const CertKey& key) override;
    // On a failure the rows read before it and the spare rows, as the emptied list then shows them.
    db::DbError list(const QString& chart, ListRows& rows) override;
    bool failedListShowsItsRows() const override { return true; }
    std::map<Ref, int> fieldWidths() const override;

private:
    // The buffer of `Diagnose` for a save: the key fields, then the mapped fields.
    Refusal fillBuffer(const CertKey& key, const SheetValues& values) const;

    QString sw_;
    FieldMap fields_;
    std::vector<EarlierLayout> earlier_;
};

}  // namespace qel::cert
