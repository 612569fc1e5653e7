#pragma once
// Tables on the database server: found, described and created as the layer defines them. Names are stored in
// lower case (as the server folds the program's unquoted names); the names as the program spells them, and each
// column's declared type with its width, stand in the comments. Every table has a column `rowid` of its own, the
// order its rows were stored in, as a SQLite table has.
#include <QString>
#include <QStringList>

#include "platform/db/server/ServerSession.h"
#include "platform/db/TableSchema.h"

namespace qel::db::server::catalog {

DbError findTable(Link* link, quint32 schema, const QString& name, const QString& what, QString& stored);
DbError tableNames(Link* link, quint32 schema, const QString& what, QStringList& names);
DbError describe(Link* link, quint32 schema, const QString& stored, const QString& what, TableInfo& info);
DbError createTable(Link* link, const TableDef& def, const QString& what);
DbError createIndex(Link* link, const QString& table, const IndexDef& index, const QString& what);
// Creates a schema (and, when the server has none yet, the case-insensitive text type in the schema qel_ext).
DbError createSchema(Link* link, const QString& schema, const QString& what);

}  // namespace qel::db::server::catalog

namespace qel::db::server {
// Forgets the tables described so far (after a change of definitions, or when one was not found).
void forgetTables(const QString& conninfo);
}  // namespace qel::db::server
