#pragma once
// What the database layer asks of an engine: an open database (a SQLite file, or a schema of the database server)
// and the rows of a statement. Database, Query and TableRecordset hold one of these; the engine files implement
// them. Nothing above the layer sees this header.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/TableSchema.h"

namespace qel::db {

enum class OpenMode { ReadOnly, ReadWrite };

// The rows of one statement, read forward.
class Cursor {
public:
    virtual ~Cursor() = default;
    // Steps to the next row; false at the end, or on a failure, which goes into `error`.
    virtual bool next(DbError& error) = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    // Null, qlonglong, double, QString or QByteArray.
    virtual QVariant value(int i) const = 0;
    virtual QString text(int i) const = 0;
    // The engine's text of a text, integer or Null value (false for a number with a fraction or a blob).
    virtual bool engineText(int i, QByteArrayView& utf8) const = 0;
    virtual QByteArrayView utf8(int i) const = 0;
};

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual ~Connection() = default;

    QString path;          // what messages name: the file, or the setting of a server's database
    bool readOnly = false;
    QHash<QString, std::shared_ptr<TableInfo>> tables;  // by lower-case name, while the database is open

    virtual std::unique_ptr<Cursor> query(const QString& sql, const QVariantList& params, DbError& error) = 0;
    virtual DbError execute(const QString& sql, const QVariantList& params, qint64* changes) = 0;

    // One transaction that holds the database's write lock from its start (one writer at a time).
    virtual DbError begin() = 0;
    virtual DbError commit() = 0;
    virtual DbError rollback() = 0;
    virtual bool inTransaction() const = 0;

    // The stored name of a table named without regard to case; empty when there is none.
    virtual DbError findTable(const QString& name, QString& stored) = 0;
    // The names of every table, as stored.
    virtual DbError tableNames(QStringList& names) = 0;
    // The columns and indexes of a stored table.
    virtual DbError describe(const QString& stored, TableInfo& info) = 0;
    virtual DbError createTable(const TableDef& def) = 0;
    virtual DbError createIndex(const QString& table, const IndexDef& index) = 0;

    // The longest wait for another user's lock, for this database's statements from now on.
    virtual void setBusyTimeout(int milliseconds) = 0;
};

}  // namespace qel::db
