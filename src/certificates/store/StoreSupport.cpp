/*
 * Gives the stores their database access, each call on a connection or transaction of its own. A
 * save runs the guard's before(), the store's work and after() in one transaction, and result()
 * then joins the guard's flags with the final error. Loads and saves both take their state from
 * StoredRows, so the digest kept at loading can be compared when saving. Errors travel as returned
 * DbError values; a default-made one means success.
 */
#include "StoreSupport.h"

#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/Query.h"
#include "platform/db/WriteTransaction.h"

namespace qel::cert {

namespace {

// The original engine's number for a record another user changed since it was read.
constexpr int kChangedMeanwhile = 3197;

}  // namespace

// Only the length decides: "20240001" passes, while seven or nine characters give
// kInvalidArgument.
db::DbError checkNumber(const CertKey& key) {
    if (key.number.size() == 8) return {};
    return db::DbError::make(db::kInvalidArgument, QStringLiteral("증명서 번호 '%1'은(는) 연도와 일련번호 여덟 자가 아닙니다.").arg(key.number));
}

db::DbError writeCertificate(const DatabaseWork& work) { return db::writeTransaction(Diagnose_Db_Path, work); }

db::DbError readCertificate(const DatabaseWork& work) {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    return e ? e : work(database);
}

db::DbError inSavepoint(db::Database& database, const std::function<db::DbError()>& work) {
    if (db::DbError e = database.execute(QStringLiteral("SAVEPOINT store_part"))) return e;
    const db::DbError e = work();
    // ROLLBACK TO undoes the work but leaves the savepoint itself open, so the RELEASE below has
    // to run on both paths.
    if (e) database.execute(QStringLiteral("ROLLBACK TO SAVEPOINT store_part"));
    database.execute(QStringLiteral("RELEASE SAVEPOINT store_part"));
    return e;
}

db::DbError SaveGuard::before(db::Database& database) {
    if (numbered_ && as_.mode == SaveMode::InsertOnly) {
        bool taken = false;
        if (db::DbError e = certificateNumberTaken(database, key_.sw, key_.year(), key_.serial(), taken)) return e;
        // Set only once the lookup has succeeded, so a failed query is reported as its own error
        // and not as a taken number.
        numberTaken_ = taken;
        if (taken) return numberTakenError(key_.year(), key_.serial());
    }
    // Without a loaded state to compare with, the stored rows are not read here and state_ stays
    // empty until after().
    if (!as_.over) return {};
    StoredRows rows;
    if (db::DbError e = store_.readStored(database, key_, rows)) return e;
    state_ = rows.state();
    if (state_ == *as_.over) return {};
    // Loaded with digest A and now without rows means deleted; now with digest B means changed. A
    // sheet whose earlier state was empty but which is stored now also counts as changed.
    deleted_ = as_.over->stored() && !state_.stored();
    changed_ = !deleted_;
    const QString what = deleted_ ? QStringLiteral("삭제되었습니다") : QStringLiteral("수정되었습니다");
    return db::DbError::make(deleted_ ? db::kRecordDeleted : kChangedMeanwhile,
                             QStringLiteral("증명서 %1-%2이(가) 그 사이에 다른 곳에서 %3.").arg(key_.year(), key_.serial(), what));
}

// Replaces the state before() compared with the one of the rows just written, still inside the
// transaction.
db::DbError SaveGuard::after(db::Database& database) {
    StoredRows rows;
    const db::DbError e = store_.readStored(database, key_, rows);
    state_ = rows.state();
    return e;
}

// When before() found a change, the state handed on describes the other writer's rows, because the
// work never ran.
SaveResult SaveGuard::result(const db::DbError& e) const {
    SaveResult r;
    r.error = e;
    r.numberTaken = numberTaken_;
    r.changedElsewhere = changed_;
    r.deletedElsewhere = deleted_;
    // what a failed write may have read is not stored; a commit cut off may have stored what it wrote
    if (!e || changed_ || e.outcomeUnknown) r.state = state_;
    return r;
}

SaveResult saveCertificate(const CertificateStore& store, const CertKey& key, const SaveAs& as, bool numbered, const DatabaseWork& work) {
    SaveGuard guard(store, key, as, numbered);
    // The whole transaction runs while this argument is evaluated, so the flags are final when
    // result() reads them.
    return guard.result(writeCertificate([&](db::Database& database) {
        db::DbError e = guard.before(database);
        if (!e) e = work(database);
        return e ? e : guard.after(database);
    }));
}

LoadResult loadCertificate(const CertificateStore& store, const CertKey& key, SheetValues& into,
                           const std::function<void(const StoredRows&, SheetValues&)>& decode) {
    LoadResult r;
    StoredRows rows;
    r.error = readCertificate([&](db::Database& database) { return store.readStored(database, key, rows); });
    // Rows may be marked found before a later read fails, so both conditions are needed.
    r.found = rows.found && !r.failed();
    if (!r.found) return r;
    // Decoding into an empty sheet keeps values of the previously shown certificate from surviving
    // where this one has none.
    SheetValues loaded;
    decode(rows, loaded);
    into = std::move(loaded);
    r.state = rows.state();
    return r;
}

db::DbError certificateStored(const CertificateStore& store, const CertKey& key, bool& stored) {
    StoredRows rows;
    const db::DbError e = readCertificate([&](db::Database& database) { return store.readStored(database, key, rows); });
    // A failed read also gives false, so the returned error must be looked at first.
    stored = !e && rows.found;
    return e;
}

std::vector<FieldRow> rowsOfNumber(db::Database& database, const CertKey& key, const QString& sw, db::DbError& error) {
    std::vector<FieldRow> rows;
    db::Query q = database.query(QStringLiteral("SELECT * FROM Diagnose WHERE Yy = ? AND \"No\" = ? AND Sw = ? ORDER BY tn1"),
                                 {key.year(), key.serial(), sw});
    while (q.next()) rows.push_back(rowOf(q));
    // Asked after the loop, because a false from next() does not tell the end of the rows from a
    // failure. Rows read until then are still returned.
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

SaveResult namingRefused(SaveResult r, const FieldMap& map) {
    const db::DbError& e = r.error;
    // Only these errors blame a field's value; with others, a label already in the result stays.
    if (!e.field.isEmpty() && (e.number == db::kFieldTooSmall || e.number == db::kNumericOverflow || e.number == db::kTypeMismatch))
        r.refused = labelOf(map, e.field);
    return r;
}

QString refusalMessage(const SaveResult& r) {
    if (r.refused.isEmpty()) return {};
    // For kInvalidArgument the description is set into the middle of the sentence, so it must read
    // as a clause there.
    switch (r.error.number) {
        case db::kFieldTooSmall: return QStringLiteral("%1의 내용이 너무 깁니다. 줄여서 다시 저장하세요.").arg(r.refused);
        case db::kInvalidArgument: return QStringLiteral("%1에 %2 저장하지 않았습니다.").arg(r.refused, r.error.description);
        default: return QStringLiteral("%1의 값을 저장할 수 없습니다.").arg(r.refused);
    }
}

db::DbError Delete_Key_Record(const QString& number, const QString& kind, const QString& dbPath, const QString& table) {
    db::DbError e;
    db::Database database = db::Database::open(dbPath, db::OpenMode::ReadWrite, e);
    // Must come before the general error test, or a missing database would be reported as a
    // failure.
    if (e.number == db::kFileNotFound) return {};
    if (e) return e;
    // A table name cannot be a bound parameter, so it is quoted into the text; the key is bound.
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE \"Key\" = ?").arg(db::quoteName(table));
    return db::inWriteTransaction(database, [&](db::Database& d) { return d.execute(sql, {number + kind}); });
}

}  // namespace qel::cert
