#pragma once
// The databases of one workstation: SQLite files in the data folder.
#include <QString>

#include <memory>

#include "platform/db/Connection.h"

namespace qel::db::sqlite {

// Opens an existing database file (never creates one); a journal a killed writer left is rolled back first.
std::shared_ptr<Connection> open(const QString& path, OpenMode mode, DbError& error);
// Creates a new, empty database file; an existing file is an error.
std::shared_ptr<Connection> create(const QString& path, DbError& error);

}  // namespace qel::db::sqlite
