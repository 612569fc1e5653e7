#pragma once
// The bare statements of a certificate kept in one `Diagnose` record: the seek and the update of its save, the read
// of its load.
#include <QStringList>

#include "BareWork.h"
#include "FieldMap.h"
#include "platform/db/Database.h"

namespace qel::bench {

// "UPDATE Diagnose SET f = ?, ... WHERE Key = ?" with its values, for the fields the map writes.
inline Statements::value_type updateOf(const cert::FieldMap& map, const cert::SheetValues& v, const QString& key) {
    cert::FieldValues values;
    cert::encodeFields(map, v, cert::DiagnoseColumns(), values);
    QStringList sets;
    std::vector<QByteArray> params;
    for (const cert::FieldValue& f : values) {
        sets << db::quoteName(f.field) + QStringLiteral(" = ?");
        params.push_back(f.value.toString().toUtf8());
    }
    params.push_back(key.toUtf8());
    return {QStringLiteral("UPDATE Diagnose SET %1 WHERE \"Key\" = ?").arg(sets.join(u',')).toUtf8(), params};
}

// A save over the stored record: its seek and its update (in the caller's transaction).
inline Statements recordSave(const cert::FieldMap& map, const cert::SheetValues& v, const QString& key) {
    return {{"SELECT rowid FROM Diagnose WHERE \"Key\" = ?", {key.toUtf8()}}, updateOf(map, v, key)};
}

// A load: every field of the record.
inline Statements recordLoad(const QString& key) { return {{"SELECT * FROM Diagnose WHERE \"Key\" = ?", {key.toUtf8()}}}; }

}  // namespace qel::bench
