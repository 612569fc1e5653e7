#pragma once
// The database layer: what the program needs of the original database engine, over SQLite. This is the only
// place that knows the files are SQLite databases.
//
// A database is named as the settings name it: a Windows path below C:\Qel\ (or a path relative to the data
// folder) without extension; "name.mdb" is the same file. The file is "name.db" in the data folder.
// Opening never creates a file. Every operation opens its database, works and closes it again.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/TableSchema.h"

struct sqlite3;

namespace qel::db {

enum class OpenMode { ReadOnly, ReadWrite };

class Query;
class TableRecordset;
struct Connection;

// The file a database setting names, or why it names none (empty, outside the data folder).
struct DatabaseFile {
    QString path;
    DbError error;
};
DatabaseFile databaseFile(const QString& setting);

class Database {
public:
    Database() = default;

    // Opens an existing database. A missing or empty path, a file that is no database or a locked one fail
    // with the engine's number and text.
    static Database open(const QString& setting, OpenMode mode, DbError& error);
    // Creates a new, empty database file and its folder (the demo-data creator and the tests); an existing file
    // is an error.
    static Database create(const QString& setting, DbError& error);

    bool isOpen() const { return static_cast<bool>(conn_); }
    void close() { conn_.reset(); }
    const QString& path() const;
    bool readOnly() const;
    // How long a statement waits for another user's lock before it fails as locked: for this database, and for
    // every database opened from now on (5 seconds unless changed).
    void setBusyTimeout(int milliseconds);
    static void setDefaultBusyTimeout(int milliseconds);

    // One transaction: "BEGIN IMMEDIATE" takes the write lock at once.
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
    // The table's columns and indexes as the file holds them (cached while the database is open).
    const TableInfo* tableInfo(const QString& name, DbError& error);

    DbError createTable(const TableDef& def);
    DbError createIndex(const QString& table, const IndexDef& index);

    // Inserts one row, every value checked against its column first (nothing is written on a refusal).
    DbError insertRow(const QString& table, const QStringList& fields, const QVariantList& values);

    sqlite3* handle() const;
    std::shared_ptr<Connection> connection() const { return conn_; }

private:
    explicit Database(std::shared_ptr<Connection> c) : conn_(std::move(c)) {}
    std::shared_ptr<Connection> conn_;
};

}  // namespace qel::db
