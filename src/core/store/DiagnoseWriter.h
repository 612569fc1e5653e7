#pragma once
// Writing a certificate into the certificate database inside the caller's open write transaction: the check that
// a certificate number is free, and the write of one `Diagnose` record by field name.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

#include "core/store/RecordStore.h"
#include "platform/db/Database.h"

namespace qel {

// Whether a certificate number is taken: a `Diagnose` row of the kind (`Sw`), year (`Yy`) and serial (`No`)
// whatever its key's suffix (pages, lines, older forms), or a `DiagHead` row of the kind as a number
// (`DiagIndex_I`), year and serial under any chart number.
db::DbError certificateNumberTaken(db::Database& database, const QString& kind, const QString& year,
                                   const QString& serial, bool& taken);

// The refusal of a taken number, as the record store gives it (kDuplicateValue).
db::DbError numberTakenError(const QString& year, const QString& serial);

// Writes one `Diagnose` record under `key`: an absent key adds a record, a stored one is edited (InsertOrUpdate)
// or refused with kDuplicateValue (InsertOnly). Only the fields given are written; the others of an edited
// record keep their values. Every value is checked against its field; the first refusal fails the write.
db::DbError writeDiagnoseRecord(db::Database& database, const QString& key,
                                const std::vector<std::pair<QString, QVariant>>& fields, SaveMode mode);

}  // namespace qel
