#include "BufferedStore.h"

#include "StoreSupport.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/TableRecordset.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

namespace {

constexpr int T = table_col::Diagnose;

}  // namespace

BufferedStore::BufferedStore(QString sw, FieldMap fields, std::vector<EarlierLayout> earlier)
    : sw_(std::move(sw)), fields_(std::move(fields)), earlier_(std::move(earlier)) {}

Refusal BufferedStore::fillBuffer(const CertKey& key, const SheetValues& values) const {
    FieldValues encoded;
    if (Refusal r = encodeFields(fields_, values, DiagnoseColumns(), encoded)) return r;
    Clear_Record_Buffer(T);
    setBufferText(T, QStringLiteral("Key"), key.number + sw_);
    setBufferText(T, QStringLiteral("Yy"), key.year());
    setBufferText(T, QStringLiteral("No"), key.serial());
    setBufferText(T, QStringLiteral("Sw"), sw_);
    for (const FieldValue& v : encoded) setBufferText(T, v.field, v.value.toString());
    return {};
}

SaveResult BufferedStore::save(const CertKey& key, const SheetValues& values, const SaveAs& as) {
    SaveResult r;
    if ((r.error = checkNumber(key))) return r;
    if (Refusal refusal = fillBuffer(key, values)) return refusedResult(refusal);
    // inside the record store's transaction: a new sheet's number free in every storage of the kind, a loaded
    // one's record as it was loaded; then the record as written
    SaveGuard guard(*this, key, as, true);
    db::DbError e;
    Save_Record(T, key.number + sw_, Diagnose_Db_Path, 1, as.mode, false, &e, guard.steps());
    r = namingRefused(guard.result(e), fields_);
    r.numberTaken = r.numberTaken || (as.mode == SaveMode::InsertOnly && e.number == db::kDuplicateValue);
    return r;
}

namespace {

// The record's fields as the record buffer holds them after a read.
FieldRow bufferRow(const std::function<QString(int at, const FieldSpec&)>& text) {
    FieldRow row;
    forEachFieldSpec(T, [&](int at, const FieldSpec& s) {
        if (!s.name.isEmpty()) row.set(s.name, text(at, s));
    });
    return row;
}

}  // namespace

LoadResult BufferedStore::load(const CertKey& key, SheetValues& into) {
    LoadResult r;
    if ((r.error = checkNumber(key))) return r;
    QString k = key.number + sw_;
    const ReadResult read = Read_Record_B(T, k, Diagnose_Db_Path, 1, 0);
    r.error = read.error;
    r.found = read.found && !read.failed();
    if (!r.found) return r;
    const sheet::Sheet& buffer = DbSpread();
    StoredRows rows;
    rows.found = true;
    rows.add(tableName(T), bufferRow([&](int at, const FieldSpec&) { return buffer.text(T + 1, at); }));
    const FieldRow row = rows.of(tableName(T)).front();
    SheetValues loaded;
    decodeFields(readingMap(fields_, earlier_, row), row, loaded);
    into = std::move(loaded);
    r.state = rows.state();
    return r;
}

db::DbError BufferedStore::readStored(db::Database& database, const CertKey& key, StoredRows& rows) const {
    // the record as the record store reads it: by the index "Key", each field as the buffer would hold it
    db::DbError e;
    const std::unique_ptr<db::TableRecordset> rs = db::TableRecordset::open(database, tableName(T), e);
    if (e || (e = rs->setIndex(indexName(T, 1))) || (e = rs->seek({key.number + sw_}))) return e;
    rows.found = !rs->noMatch();
    if (rows.found) rows.add(tableName(T), bufferRow([&](int, const FieldSpec& s) { return bufferTextOf(s, rs->value(s.name)); }));
    return {};
}

db::DbError BufferedStore::remove(const CertKey& key) {
    if (db::DbError e = checkNumber(key)) return e;
    const int n = Delete_Record_I(T, key.number + sw_, Diagnose_Db_Path, 1);
    if (n <= 0) return {};
    return db::DbError::make(n, QStringLiteral("%1 데이타베이스에서 증명서를 지우지 못했습니다.").arg(Diagnose_Db_Path));
}

db::DbError BufferedStore::list(const QString& chart, ListRows& rows) {
    // the rows of the list sheet Diagnose_List_All or Diagnose_List_CODE fills, its empty rows below them
    rows.clear();
    const db::DbError e = readDiagnoseList(sw_, chart, [&rows](const std::array<QByteArrayView, 4>& cells) { rows.append(cells); });
    rows.appendSpare(kDiagnoseListSpareRows);
    return e;
}

std::map<Ref, int> BufferedStore::fieldWidths() const { return cert::fieldWidths(fields_, DiagnoseColumns()); }

}  // namespace qel::cert
