/*
 * Looks a certificate number up in the two tables that can hold it, and writes one `Diagnose`
 * record field by field. The functions work on the database handed in and open no transaction, so
 * the check protects the write only when the caller runs both in the same one.
 */
#include "core/store/DiagnoseWriter.h"

#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

// A failed query also leaves `found` false, so the error has to be looked at first.
db::DbError anyRow(db::Database& database, const QString& sql, const QVariantList& params, bool& found) {
    db::Query q = database.query(sql, params);
    found = q.next();
    return q.error();
}

}  // namespace

db::DbError certificateNumberTaken(db::Database& database, const QString& kind, const QString& year,
                                   const QString& serial, bool& taken) {
    db::DbError e = anyRow(database, QStringLiteral("SELECT 1 FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ? LIMIT 1"),
                           {kind, year, serial}, taken);
    // `DiagHead` is asked only when `Diagnose` has no such row; there the kind is a number, so
    // "18" is bound as 18.
    if (e || taken) return e;
    return anyRow(database, QStringLiteral("SELECT 1 FROM DiagHead WHERE DiagIndex_I = ? AND YYYY_T = ? AND No_T = ? LIMIT 1"),
                  {static_cast<int>(text::leadingNumber(kind)), year, serial}, taken);
}

db::DbError numberTakenError(const QString& year, const QString& serial) {
    return db::DbError::make(db::kDuplicateValue, QStringLiteral("'%1-%2'(으)로 이미 저장된 증명서가 있습니다.").arg(year, serial));
}

db::DbError writeDiagnoseRecord(db::Database& database, const QString& key,
                                const std::vector<std::pair<QString, QVariant>>& fields, SaveMode mode) {
    db::DbError e;
    std::unique_ptr<db::TableRecordset> rs = db::TableRecordset::open(database, QStringLiteral("Diagnose"), e);
    // The index must be set before Begin_Record_Write seeks by it, and the record must be in add
    // or edit mode before a value is set.
    if (e || (e = rs->setIndex(QStringLiteral("Key"))) || (e = Begin_Record_Write(*rs, key, mode))) return e;
    for (const auto& [field, value] : fields)
        if ((e = rs->setValue(field, value))) return e;
    return rs->update();
}

}  // namespace qel
