#include "BufferedStore.h"

#include "StoreSupport.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

namespace {

constexpr int T = table_col::Diagnose;

// The rows of a list sheet filled by the list services (column 1 to 4 of each row).
void appendRowsOfListSheet(const sheet::Sheet& list, ListRows& rows) {
    for (int r = 1; r <= list.maxRows(); ++r) rows.append({list.text(1, r), list.text(2, r), list.text(3, r), list.text(4, r)});
}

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

SaveResult BufferedStore::save(const CertKey& key, const SheetValues& values, SaveMode mode) {
    SaveResult r;
    if ((r.error = checkNumber(key))) return r;
    if (Refusal refusal = fillBuffer(key, values)) return refusedResult(refusal);
    // inside the record store's transaction: a new sheet's number must be free in every storage of the kind
    const auto numberFree = [&](db::Database& database) {
        bool taken = false;
        db::DbError e = mode == SaveMode::InsertOnly ? certificateNumberTaken(database, sw_, key.year(), key.serial(), taken) : db::DbError();
        return e || !taken ? e : numberTakenError(key.year(), key.serial());
    };
    db::DbError e;
    Save_Record(T, key.number + sw_, Diagnose_Db_Path, 1, mode, false, &e, numberFree);
    r = failedResult(e, fields_);
    r.numberTaken = mode == SaveMode::InsertOnly && e.number == db::kDuplicateValue;
    return r;
}

LoadResult BufferedStore::load(const CertKey& key, SheetValues& into) {
    LoadResult r;
    if ((r.error = checkNumber(key))) return r;
    QString k = key.number + sw_;
    const ReadResult read = Read_Record_B(T, k, Diagnose_Db_Path, 1, 0);
    r.error = read.error;
    r.found = read.found && !read.failed();
    if (!r.found) return r;
    FieldRow row;
    const sheet::Sheet& buffer = DbSpread();
    forEachFieldSpec(T, [&](int at, const FieldSpec& s) { row.set(s.name, buffer.text(T + 1, at)); });
    SheetValues loaded;
    decodeFields(readingMap(fields_, earlier_, row), row, loaded);
    into = std::move(loaded);
    return r;
}

db::DbError BufferedStore::remove(const CertKey& key) {
    if (db::DbError e = checkNumber(key)) return e;
    const int n = Delete_Record_I(T, key.number + sw_, Diagnose_Db_Path, 1);
    if (n <= 0) return {};
    return db::DbError::make(n, QStringLiteral("%1 데이타베이스에서 증명서를 지우지 못했습니다.").arg(Diagnose_Db_Path));
}

db::DbError BufferedStore::list(const QString& chart, ListRows& rows) {
    sheet::Sheet sheet(4, 0);
    const db::DbError e = chart.isEmpty() ? Diagnose_List_All(sheet, sw_) : Diagnose_List_CODE(sheet, sw_, chart);
    rows.clear();
    if (!e) appendRowsOfListSheet(sheet, rows);
    return e;
}

std::map<Ref, int> BufferedStore::typingLimits() const { return cert::typingLimits(fields_, DiagnoseColumns()); }

}  // namespace qel::cert
