#pragma once
// The delete of one per-control certificate's rows, inside the caller's open write transaction.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace qel {

// The per-control tables a certificate's rows lie in, in the order they are deleted.
const QStringList& perControlValueTables();

// Deletes the rows of the key (`ChartNo_T`, `YYYY_T`, `No_T`, `DiagIndex_I`) from the per-control tables of an
// open database: `which` 0 all six (`DiagMask`, `DiagText`, `DiagSpread`, `DiagOption`, `DiagCheck`, then
// `DiagHead`), 1 to 5 one of the first five; any other value is an error. Stops at the first table that fails.
db::DbError deletePerControlRows(db::Database& database, const QString& chart, const QString& year, const QString& serial,
                                 int kind, int which = 0);

}  // namespace qel
