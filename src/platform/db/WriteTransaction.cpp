/*
 * Runs the caller's work between begin and commit, each step only if the one before succeeded; the
 * first failure leads to a rollback and is returned.
 */
#include "platform/db/WriteTransaction.h"

namespace qel::db {

DbError inWriteTransaction(Database& database, const WriteWork& work) {
    DbError e = database.beginTransaction();
    if (!e) e = work(database);
    if (!e) e = database.commit();
    if (e) database.rollback();
    return e;
}

DbError writeTransaction(const QString& setting, const WriteWork& work) {
    DbError e;
    Database database = Database::open(setting, OpenMode::ReadWrite, e);
    return e ? e : inWriteTransaction(database, work);
}

}  // namespace qel::db
