#pragma once
// The record store: reads, saves and deletes single records by key, moving field values between a database
// record and the table's buffer column of the schema sheet.
#include <QString>

#include <functional>
#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/TableRecordset.h"

namespace qel {

struct FieldSpec;

// The record the operation in progress reads or writes; open only while an operation runs.
extern std::unique_ptr<db::TableRecordset> Current_Rs;

// The answer of a read: found or not, or the failure that kept it from looking (a missing file or table, a
// locked database). A failed read is never "not found".
struct ReadResult {
    bool found = false;
    db::DbError error;
    bool failed() const { return error.failed(); }
};

// Seeks `key` through the q-th index of table column t in database dbPath and loads the record into the
// buffer. For the chart diagnoses (33) with dayFlag set, unless setup code 13 says class 3 or 6, the latest
// day's record of `disday` is read and `key` receives the key with "^" and that day.
ReadResult Read_Record_B(int t, QString& key, const QString& dbPath, int q, int dayFlag);

// Saves the buffer of table column t under `key` (edits the stored record or adds one) in one transaction.
// Returns 0 or the engine's error number; a failure is shown and nothing is written.
int Save_Record_I(int t, const QString& key, const QString& dbPath, int q);

// How a save treats a key that is already stored.
enum class SaveMode {
    InsertOrUpdate,  // edit the stored record
    InsertOnly,      // refuse: the key was taken (the error kDuplicateValue), nothing is overwritten
};
// Steps a save runs inside its transaction: `before` ahead of the write, `after` once the record is written. An
// error of either fails the save and nothing is written.
struct WriteSteps {
    std::function<db::DbError(db::Database&)> before, after;
};

// Makes `rs` (its index chosen) ready to write the record of `key`: an absent key adds a record, a stored one is
// edited (InsertOrUpdate) or refused with kDuplicateValue (InsertOnly).
db::DbError Begin_Record_Write(db::TableRecordset& rs, const QString& key, SaveMode mode);

// The write every save of a record runs: in one write transaction of `dbPath`, the step `before`, `write`, the step
// `after`; a failure of any fails it whole. The failure goes into `error` and is shown when `showError`
// (showStoreError). Returns 0 or the error number.
int Write_Record_I(const QString& dbPath, const std::function<db::DbError(db::Database&)>& write, const WriteSteps& steps,
                   bool showError, db::DbError* error);

// Save_Record_I with the mode and whether the failure is shown; `error` receives it.
int Save_Record(int t, const QString& key, const QString& dbPath, int q, SaveMode mode, bool showError,
                db::DbError* error = nullptr, const WriteSteps& steps = {});

// Moves a record to a new key in one transaction: the record of oldKey is deleted and the buffer of table column t
// is saved under newKey. A newKey (other than oldKey) that is already stored is refused with kDuplicateValue and
// nothing changes. No message.
int Move_Record_I(int t, const QString& oldKey, const QString& newKey, const QString& dbPath, int q,
                  db::DbError* error = nullptr);

// Deletes the record of `key` in one transaction. 0 also when no record has the key; no message.
int Delete_Record_I(int t, const QString& key, const QString& dbPath, int q);

// Copies the current record of Current_Rs into the buffer of table column t.
void Record_To_Buffer(int t);
// What the buffer holds for a stored value of a field: a text followed by blanks of the field's width, a number
// as its text ("0" for none); empty for a field of no known type.
QString bufferTextOf(const FieldSpec& spec, const QVariant& v);
// Copies the buffer of table column t into the record Current_Rs adds or edits; stops at the first value
// the table refuses and returns that error.
db::DbError Buffer_To_Record(int t);

// Writes the vaccination certificate (kind "18") straight into its `Diagnose` record, in one transaction.
// InsertOnly (a sheet marked new) refuses a number that is taken (kDuplicateValue) and writes nothing. A failure
// is shown (showError) and given in `error`.
int Save_Vac_Diag_I(const QString& chartNo, const QString& key, const QString& dbPath, const QString& t36,
                    const QString& t37, const QString& t38, const QString& t2, const QString& t39, const QString& t1,
                    const QString& t40, const QString& t11, const QString& t12, const QString& t41,
                    const QString& ppd, SaveMode mode = SaveMode::InsertOrUpdate, bool showError = true,
                    db::DbError* error = nullptr, const WriteSteps& steps = {});

// The message a store failure shows: the description followed at once by the number. A locked database the
// running user action has told already is not told again (platform/db/LockWait.h).
void showStoreError(const db::DbError& e);

// A failed read shows its description as a warning; no error, no message; a locked database once per action.
void showReadError(const db::DbError& e);

}  // namespace qel
