#include "StoreSupport.h"

#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/Query.h"

namespace qel::cert {

db::DbError checkNumber(const CertKey& key) {
    if (key.number.size() == 8) return {};
    return db::DbError::make(db::kInvalidArgument, QStringLiteral("증명서 번호 '%1'은(는) 연도와 일련번호 여덟 자가 아닙니다.").arg(key.number));
}

db::DbError writeCertificate(const DatabaseWork& work) {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    if (!e) e = database.beginTransaction();
    if (!e) e = work(database);
    if (!e) e = database.commit();
    if (e) database.rollback();
    return e;
}

db::DbError readCertificate(const DatabaseWork& work) {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    return e ? e : work(database);
}

SaveResult saveCertificate(const CertKey& key, SaveMode mode, bool numbered, const DatabaseWork& work) {
    SaveResult r;
    r.error = writeCertificate([&](db::Database& database) {
        if (numbered && mode == SaveMode::InsertOnly) {
            bool taken = false;
            if (db::DbError e = certificateNumberTaken(database, key.sw, key.year(), key.serial(), taken)) return e;
            if (taken) {
                r.numberTaken = true;
                return numberTakenError(key.year(), key.serial());
            }
        }
        return work(database);
    });
    return r;
}

LoadResult loadCertificate(SheetValues& into, const std::function<db::DbError(db::Database&, SheetValues&, bool&)>& work) {
    LoadResult r;
    SheetValues loaded;
    r.error = readCertificate([&](db::Database& database) { return work(database, loaded, r.found); });
    if (r.failed()) r.found = false;
    if (r.found) into = std::move(loaded);
    return r;
}

std::vector<FieldRow> rowsOfNumber(db::Database& database, const CertKey& key, const QString& sw, db::DbError& error) {
    std::vector<FieldRow> rows;
    db::Query q = database.query(QStringLiteral("SELECT * FROM Diagnose WHERE Yy = ? AND \"No\" = ? AND Sw = ? ORDER BY tn1"),
                                 {key.year(), key.serial(), sw});
    while (q.next()) rows.push_back(rowOf(q));
    error = q.error();
    return rows;
}

FieldRow rowOf(const db::Query& q) {
    FieldRow row;
    for (int i = 0; i < q.columnCount(); ++i) row.set(q.columnName(i), q.value(i));
    return row;
}

SaveResult refusedResult(const Refusal& r) {
    SaveResult s;
    s.error = r.error;
    s.refused = r.label;
    return s;
}

SaveResult failedResult(const db::DbError& e, const FieldMap& map) {
    SaveResult s;
    s.error = e;
    if (!e.field.isEmpty() && (e.number == db::kFieldTooSmall || e.number == db::kNumericOverflow || e.number == db::kTypeMismatch))
        s.refused = labelOf(map, e.field);
    return s;
}

QString refusalMessage(const SaveResult& r) {
    if (r.refused.isEmpty()) return {};
    switch (r.error.number) {
        case db::kFieldTooSmall: return QStringLiteral("%1의 내용이 너무 깁니다. 줄여서 다시 저장하세요.").arg(r.refused);
        case db::kInvalidArgument: return QStringLiteral("%1에 %2 저장하지 않았습니다.").arg(r.refused, r.error.description);
        default: return QStringLiteral("%1의 값을 저장할 수 없습니다.").arg(r.refused);
    }
}

db::DbError Delete_Key_Record(const QString& number, const QString& kind, const QString& dbPath, const QString& table) {
    db::DbError e;
    db::Database database = db::Database::open(dbPath, db::OpenMode::ReadWrite, e);
    if (e.number == db::kFileNotFound) return {};
    if (e || (e = database.beginTransaction())) return e;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE \"Key\" = ?").arg(db::quoteName(table));
    if (!(e = database.execute(sql, {number + kind}))) e = database.commit();
    if (e) database.rollback();
    return e;
}

}  // namespace qel::cert
