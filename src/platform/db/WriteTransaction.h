#pragma once
// The one way a write runs: its work in one transaction that holds the database's write lock from its start,
// committed when the work succeeds, rolled back after any failure (of the begin, the work or the commit), so that
// nothing is half written. The failure is returned as the layer gave it: a locked database, a server it could not
// reach and a commit whose answer was cut off (`DbError::outcomeUnknown`) keep their marks for the caller to tell.
#include <QString>

#include <functional>

#include "platform/db/Database.h"

namespace qel::db {

using WriteWork = std::function<DbError(Database&)>;

// Runs `work` on an open database in one write transaction.
DbError inWriteTransaction(Database& database, const WriteWork& work);

// Opens the database a setting names for writing and runs `work` on it in one write transaction; a database that
// cannot be opened is the failure, and nothing runs.
DbError writeTransaction(const QString& setting, const WriteWork& work);

}  // namespace qel::db
