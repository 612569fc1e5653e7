#pragma once
// Errors of the database layer: a positive number and a description, as the original engine gave them.
#include <QString>
#include <utility>

namespace qel::db {

// The error numbers the callers see (those of the original engine for the same failures).
enum ErrorNumber : int {
    kNoError = 0,
    kGenericError = 3000,
    kInvalidArgument = 3001,
    kNotAnIndex = 3015,
    kUpdateWithoutEdit = 3020,
    kNoCurrentRecord = 3021,
    kDuplicateValue = 3022,
    kFileNotFound = 3024,
    kReadOnly = 3027,
    kResourceExceeded = 3035,
    kNeedsRecovery = 3049,
    kDiskError = 3043,
    kInvalidPath = 3044,
    kCannotOpen = 3051,
    kTableNotFound = 3078,
    kFieldTooSmall = 3163,
    kRecordDeleted = 3167,
    kLocked = 3260,
    kItemNotFound = 3265,
    kUnrecognizedFormat = 3343,
    kNumericOverflow = 3349,
    kTypeMismatch = 3421,
    kTableExists = 3010,
    kInvalidName = 3125,
};

struct DbError {
    int number = kNoError;
    QString description;
    QString field;  // the field a refused value was for, when there is one
    // The database server could not be reached or used: a connection refused or timed out, a statement it did not
    // answer in time, a database.ini that names no server to use (one user action tells it once, LockWait.h).
    bool unreachable = false;
    // A commit whose answer the connection's end cut off: whether the transaction was stored is not known until
    // the server's process that ran it (`serverProcess`) has ended (Database::commitSettled).
    bool outcomeUnknown = false;
    qint64 serverProcess = 0;

    DbError() = default;
    DbError(int n, QString text, QString forField = {})
        : number(n), description(std::move(text)), field(std::move(forField)) {}

    bool failed() const { return number != kNoError; }
    explicit operator bool() const { return failed(); }

    static DbError none() { return {}; }
    static DbError make(int number, const QString& description) { return {number, description}; }
    // Failures either engine gives, with `what` (a database or table) in the text.
    static DbError locked(const QString& what);
    static DbError readOnly(const QString& what);
    static DbError duplicateValue(const QString& table);
    static DbError diskError(const QString& what, const QString& engine);
    // The server could not be reached or used (`unreachable`).
    static DbError serverUnreachable(int number, const QString& description);

    static DbError fileNotFound(const QString& path);
    // A write that ended during its commit left the file to be rolled back, and it cannot be written here.
    static DbError needsRecovery(const QString& path);
    static DbError invalidPath(const QString& why);
    static DbError tableNotFound(const QString& table);
    static DbError invalidName(const QString& name);
    static DbError notAnIndex(const QString& index, const QString& table);
    static DbError itemNotFound(const QString& field, const QString& table);
    static DbError fieldTooSmall(const QString& table, const QString& field, int bytes, int width);
    static DbError numericOverflow(const QString& table, const QString& field, const QString& value);
    static DbError typeMismatch(const QString& table, const QString& field, const QString& value);
    static DbError noCurrentRecord();
    static DbError updateWithoutEdit();
};

}  // namespace qel::db
