#pragma once
// What the stores share: the write transaction with the number check, the read of stored rows, the checks of a
// key.
#include <functional>

#include "CertificateStore.h"
#include "FieldMap.h"
#include "platform/db/Database.h"

namespace qel::db {
class Query;
}

namespace qel::cert {

using DatabaseWork = std::function<db::DbError(db::Database&)>;

// One write transaction on the certificate database: for a sheet marked new (InsertOnly, `numbered`) the check that
// the key's number is free, then `work`; committed when all succeeded, else rolled back.
SaveResult saveCertificate(const CertKey& key, SaveMode mode, bool numbered, const DatabaseWork& work);
// One write transaction running `work`.
db::DbError writeCertificate(const DatabaseWork& work);
// Opens the certificate database read-only and runs `work`.
db::DbError readCertificate(const DatabaseWork& work);

// A load: `work` reads into a sheet of its own and says whether it found the certificate; only a certificate
// found without a failure replaces `into`.
LoadResult loadCertificate(SheetValues& into, const std::function<db::DbError(db::Database&, SheetValues&, bool&)>& work);

// The `Diagnose` rows of a certificate's number (all its rows whatever their key's suffix), in `tn1` order.
std::vector<FieldRow> rowsOfNumber(db::Database& database, const CertKey& key, const QString& sw, db::DbError& error);

// A number box that does not hold the year and the serial (eight characters) names no certificate.
db::DbError checkNumber(const CertKey& key);

// Deletes the record keyed `number` & `kind` from `table` of a database of its own (one transaction). A database
// that is not there holds nothing to delete.
db::DbError Delete_Key_Record(const QString& number, const QString& kind, const QString& dbPath, const QString& table);

// The current row of a query by field name.
FieldRow rowOf(const db::Query& q);

// A refusal as a save's result.
SaveResult refusedResult(const Refusal& r);
// A failure of the database layer as a save's result; a refused value is named by the map's label.
SaveResult failedResult(const db::DbError& e, const FieldMap& map);

}  // namespace qel::cert
