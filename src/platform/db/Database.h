#pragma once
// The database layer: what the program needs of the original database engine. This is the only place that knows
// which engine holds a database: a SQLite file of the data folder, or a schema of the clinic's database server
// (DatabasePlace.h says which). Both behave alike for everything above the layer.
//
// A database is named as the settings name it: a Windows path below C:\Qel\ (or a path relative to the data
// folder) without extension; "name.mdb" is the same database. Opening never creates a database. Every operation
// opens its database, works and closes it again (on the server the process keeps one connection and reuses it).
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DatabasePlace.h"
#include "platform/db/DbError.h"
#include "platform/db/TableSchema.h"

namespace qel::db {

class Query;
class TableRecordset;

class Database {
public:
    Database() = default;

    // Opens an existing database. A missing or empty path, a file that is no database or a locked one fail
    // with the engine's number and text.
    static Database open(const QString& setting, OpenMode mode, DbError& error);
    static Database open(const DatabasePlace& place, OpenMode mode, DbError& error);
    // Creates a new, empty database (a file and its folder, or a schema; the demo-data creator, the copy tool and
    // the tests); an existing one is an error.
    static Database create(const QString& setting, DbError& error);
    static Database create(const DatabasePlace& place, DbError& error);

    bool isOpen() const { return static_cast<bool>(conn_); }
    void close() { conn_.reset(); }
    const QString& path() const;
    bool readOnly() const;
    Engine engine() const { return engine_; }
    // How long a statement waits for another user's lock before it fails as locked: for this database, and for
    // every database opened from now on (5 seconds unless changed). A user action waits once (LockWait.h).
    void setBusyTimeout(int milliseconds);
    static void setDefaultBusyTimeout(int milliseconds);
    // How long a statement may run on the database server before it is cut off and told as the server's failure
    // (30 seconds unless changed; the wait for its answer ends a little later, whatever the server does).
    static void setStatementTimeout(int milliseconds);
    static int statementTimeout();
    // Whether a commit whose outcome was not known (`DbError::outcomeUnknown`) is settled for good: the server's
    // process that ran it has ended (it is asked to end now), so that a read of what it wrote tells whether it was
    // stored. An error when the server cannot be asked (the running action could not reach it).
    static DbError commitSettled(const DbError& cut, bool& settled);

    // One transaction, holding the database's write lock from its start: one writer at a time.
    DbError beginTransaction();
    DbError commit();
    DbError rollback();
    bool inTransaction() const;

    // Runs a statement with bound parameters; `changes` receives the number of rows it changed.
    DbError execute(const QString& sql, const QVariantList& params = {}, qint64* changes = nullptr);
    // A query with bound parameters, read forward.
    Query query(const QString& sql, const QVariantList& params = {});
    // Every field of the rows of `table` whose `field` equals `value` (the column's own comparison), in the order
    // the rows were stored.
    Query rowsInStoredOrder(const QString& table, const QString& field, const QVariant& value);

    // Whether a table of that name (any case) exists; a database that cannot be read is an error.
    DbError tableExists(const QString& name, bool& exists);
    // The table's columns and indexes as the database holds them (cached while the database is open).
    const TableInfo* tableInfo(const QString& name, DbError& error);
    // The names of the database's tables, as stored.
    DbError tableNames(QStringList& names);

    DbError createTable(const TableDef& def);
    DbError createIndex(const QString& table, const IndexDef& index);

    // Inserts one row, every value checked against its column first (nothing is written on a refusal).
    DbError insertRow(const QString& table, const QStringList& fields, const QVariantList& values);
    // Inserts rows of the same fields, each checked as insertRow does; the first refusal ends it.
    DbError insertRows(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows);

    std::shared_ptr<Connection> connection() const { return conn_; }

private:
    Database(std::shared_ptr<Connection> c, Engine e) : conn_(std::move(c)), engine_(e) {}
    std::shared_ptr<Connection> conn_;
    Engine engine_ = Engine::File;
};

// The bound of a long task's statements: the copy onto the server, the upgrade of the certificate database (a table
// or an index made over every certificate a clinic has).
inline constexpr int kLongTaskStatementMs = 10 * 60 * 1000;

// A longer bound for the statements of a long task while it lives, the bound before it restored after.
class LongerStatements {
public:
    explicit LongerStatements(int milliseconds);
    ~LongerStatements();
    LongerStatements(const LongerStatements&) = delete;
    LongerStatements& operator=(const LongerStatements&) = delete;

private:
    int previous_;
};

}  // namespace qel::db
