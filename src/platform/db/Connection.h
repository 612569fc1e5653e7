#pragma once
// An open SQLite connection shared by a database and the queries and recordsets opened on it.
#include <QHash>
#include <QString>

#include <memory>

#include "platform/db/TableSchema.h"

struct sqlite3;

namespace qel::db {

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    bool readOnly = false;
    QHash<QString, std::shared_ptr<TableInfo>> tables;  // by lower-case name

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
};

}  // namespace qel::db
