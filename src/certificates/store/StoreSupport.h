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

// What every save checks and notes inside its transaction, whichever store writes: before the write, that a
// sheet marked new takes a free number (InsertOnly, `numbered`), or that the certificate a sheet was loaded from
// is still stored as it was (`SaveAs::over`); after it, the certificate as now stored. A check that fails fails
// the write, so nothing is written.
class SaveGuard {
public:
    SaveGuard(const CertificateStore& store, const CertKey& key, const SaveAs& as, bool numbered)
        : store_(store), key_(key), as_(as), numbered_(numbered) {}
    db::DbError before(db::Database& database);
    db::DbError after(db::Database& database);
    WriteSteps steps() {
        return {[this](db::Database& d) { return before(d); }, [this](db::Database& d) { return after(d); }};
    }
    // The save's result for the error it ended with: what the checks found, and the state now stored.
    SaveResult result(const db::DbError& e) const;

private:
    const CertificateStore& store_;
    const CertKey& key_;
    const SaveAs& as_;
    bool numbered_;
    bool numberTaken_ = false, changed_ = false, deleted_ = false;
    StoredState state_;
};

// One write transaction on the certificate database: the guard's checks, `work`, the state written; committed when
// all succeeded, else rolled back.
SaveResult saveCertificate(const CertificateStore& store, const CertKey& key, const SaveAs& as, bool numbered, const DatabaseWork& work);
// One write transaction running `work`.
db::DbError writeCertificate(const DatabaseWork& work);
// Opens the certificate database read-only and runs `work`.
db::DbError readCertificate(const DatabaseWork& work);
// Runs `work` inside the caller's open transaction so that its failure undoes only what it did and leaves the
// transaction going (on the server a failed statement would end it): its error is returned, the transaction's
// other work stays.
db::DbError inSavepoint(db::Database& database, const std::function<db::DbError()>& work);

// A load: the store's rows of the certificate (readStored), which `decode` puts into a sheet of its own; only a
// certificate found without a failure replaces `into`. The load's state is that of the rows decoded.
LoadResult loadCertificate(const CertificateStore& store, const CertKey& key, SheetValues& into,
                           const std::function<void(const StoredRows&, SheetValues&)>& decode);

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
// A save's result with the value the database layer refused named by the map's label.
SaveResult namingRefused(SaveResult r, const FieldMap& map);

}  // namespace qel::cert
