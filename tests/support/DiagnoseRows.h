#pragma once
// What the certificate database holds, read as a test checks it.
#include <QString>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace qel::testing {

// How many rows of `Diagnose` match `where` (an SQL condition of the test's own); -1 when it cannot be read.
inline int diagnoseRows(const QString& where = QStringLiteral("1")) {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where);
    return q.next() ? q.value(0).toInt() : -1;
}

// One field of the `Diagnose` row stored under `key`, as stored; "<none>" without such a row.
inline QString diagnoseField(const QString& key, const char* name) {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE \"Key\" = ?").arg(QString::fromLatin1(name)), {key});
    return q.next() ? q.text(0) : QStringLiteral("<none>");
}

}  // namespace qel::testing
