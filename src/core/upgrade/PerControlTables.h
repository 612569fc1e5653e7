#pragma once
// The per-control certificate tables of the certificate database and its version table.
#include <QString>

#include <vector>

#include "platform/db/TableSchema.h"

namespace qel {

// The version the certificate database is brought to, and the note of its row.
inline const QString kDbVersion = QStringLiteral("20060124");
inline const QString kDbVersionNote = QStringLiteral("마지막 업데이트 일자 : ");

// `db_update`.
const db::TableDef& updateTableDef();
// `DiagHead`, `DiagCheck`, `DiagMask`, `DiagOption`, `DiagSpread`, `DiagText`, in the order the upgrade
// examines them.
const std::vector<db::TableDef>& perControlTableDefs();

}  // namespace qel
