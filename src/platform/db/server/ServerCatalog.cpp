/*
 * Reads table definitions from PostgreSQL's system catalogue and creates tables, indexes and
 * schemas there. What the create calls write into comments (spelled names, declared types) the
 * describing calls read back, so the two sides must keep the same format. A table is first looked
 * up by findTable, whose stored name describe then needs; both fill one process-wide cache entry,
 * the first with the name and the second with the columns and indexes. Creating a table or an
 * index empties the cache for that connection.
 */
#include "platform/db/server/ServerCatalog.h"

#include <QHash>

#include <memory>

namespace qel::db::server {

namespace {

struct Described {
    QString stored;
    std::shared_ptr<TableInfo> info;  // null until described
};

// The tables found and described so far in this process, by connection, schema and lower-case name: the server's
// catalogue is not read again for every operation.
QHash<QString, Described>& described() {
    static QHash<QString, Described> tables;
    return tables;
}

// The connection string comes first and ends with a line break, which forgetTables relies on. The
// name is lowered so that findTable, given the program's spelling, and describe, given the stored
// one, meet at the same entry.
QString keyOf(const Link* link, quint32 schema, const QString& name) {
    return link->conninfo + u'\n' + QString::number(schema) + u'\n' + name.toLower();
}

// Reads a comment such as `Cust_Nm varchar(20)` on column `cust_nm`: the first word gives the
// spelling, the rest the declared type. A comment that does not begin with the column's own name
// is ignored, and the server's type decides; text then has width 0, as its declared width is not
// known.
FieldDef fieldOf(const QString& column, const QString& type, const QString& comment) {
    if (!comment.isEmpty() && comment.section(u' ', 0, 0).compare(column, Qt::CaseInsensitive) == 0)
        return fieldFromDeclared(comment.section(u' ', 0, 0), comment.section(u' ', 1));
    if (type == u"citext" || type == u"text" || type == u"varchar") return {column, FieldType::Text, 0};
    if (type == u"int2") return {column, FieldType::Int16, 2};
    if (type == u"int4") return {column, FieldType::Int32, 4};
    if (type == u"float4") return {column, FieldType::Single, 4};
    return {column, FieldType::Unknown, 0};
}

QByteArray columnType(const FieldDef& f, const QString& textSchema) {
    switch (f.type) {
        // The type is named with its schema, so the search path need not hold it. COLLATE "C"
        // orders by character code and not by a locale's rules; the upper bound that likeBounds
        // makes by raising the last character by one counts on this order.
        case FieldType::Text: return serverName(textSchema) + ".citext COLLATE \"C\"";
        case FieldType::Int16: return "smallint";
        case FieldType::Int32: return "integer";
        case FieldType::Single: return "real";
        case FieldType::Unknown: break;
    }
    return "bytea";
}

// For definitions, which take no parameters: names and values must already be quoted into `sql`,
// and several statements may stand in it, parted by semicolons.
DbError runAll(Link* link, const QByteArray& sql, const QString& what) {
    Result r = runText(link, sql);
    return r.ok() ? DbError() : failure(link, r, what);
}

}  // namespace

void forgetTables(const QString& conninfo) {
    for (auto it = described().begin(); it != described().end();) {
        // The line break belongs to the prefix: without it, forgetting `dbname=a` would also drop
        // the tables of `dbname=ab`.
        if (it.key().startsWith(conninfo + u'\n')) it = described().erase(it);
        else ++it;
    }
}

namespace catalog {

// No error and an empty `stored` means that there is no such table. That answer is not kept, so a
// table created later is found by the next call. Where names differ only in case, the one spelled
// exactly as asked comes first.
DbError findTable(Link* link, quint32 schema, const QString& name, const QString& what, QString& stored) {
    stored.clear();
    const QString key = keyOf(link, schema, name);
    if (const auto it = described().constFind(key); it != described().constEnd()) {
        stored = it->stored;
        return {};
    }
    Result r = run(link,
                   "SELECT c.relname FROM pg_class c WHERE c.relnamespace = $1 AND c.relkind IN ('r', 'p') "
                   "AND lower(c.relname) = lower($2) ORDER BY c.relname = $2 DESC LIMIT 1",
                   {static_cast<qlonglong>(schema), name});
    if (!r.ok()) return failure(link, r, what);
    if (PQntuples(r.get()) == 0) return {};
    stored = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    described().insert(key, {stored, nullptr});
    return {};
}

// Gives each name as its comment spells it, or the stored name where there is no comment. The list
// is read anew on each call.
DbError tableNames(Link* link, quint32 schema, const QString& what, QStringList& names) {
    names.clear();
    Result r = run(link,
                   "SELECT coalesce(obj_description(c.oid, 'pg_class'), c.relname) FROM pg_class c "
                   "WHERE c.relnamespace = $1 AND c.relkind IN ('r', 'p') ORDER BY c.oid",
                   {static_cast<qlonglong>(schema)});
    if (!r.ok()) return failure(link, r, what);
    for (int i = 0; i < PQntuples(r.get()); ++i) names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return {};
}

// `stored` must be the name as findTable gave it, since the queries match it exactly.
DbError describe(Link* link, quint32 schema, const QString& stored, const QString& what, TableInfo& info) {
    const QString key = keyOf(link, schema, stored);
    // An entry that findTable made has no info yet, so it does not count as a hit here.
    if (const auto it = described().constFind(key); it != described().constEnd() && it->info) {
        info = *it->info;
        return {};
    }
    Result cols = run(link,
                      "SELECT a.attname, t.typname, coalesce(col_description(c.oid, a.attnum), ''), "
                      "coalesce(obj_description(c.oid, 'pg_class'), c.relname) "
                      "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid JOIN pg_type t ON t.oid = a.atttypid "
                      "WHERE c.relnamespace = $1 AND c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                      {static_cast<qlonglong>(schema), stored});
    if (!cols.ok()) return failure(link, cols, what);
    info = TableInfo{};
    info.name = stored;
    for (int i = 0; i < PQntuples(cols.get()); ++i) {
        const QString column = QString::fromUtf8(PQgetvalue(cols.get(), i, 0));
        // The table's comment comes with each row. It is taken before `rowid` is skipped, so a
        // table with no other column gets its spelled name too.
        info.name = QString::fromUtf8(PQgetvalue(cols.get(), i, 3));
        if (column == u"rowid") continue;
        const FieldDef f = fieldOf(column, QString::fromUtf8(PQgetvalue(cols.get(), i, 1)), QString::fromUtf8(PQgetvalue(cols.get(), i, 2)));
        // The position is the one push_back is about to fill, not the server's column number: with
        // `rowid` skipped the two can differ.
        info.columnByLowerName.insert(f.name.toLower(), static_cast<int>(info.columns.size()));
        info.columns.push_back(f);
    }
    // The primary key's index is left out. The ordinality keeps the fields in the index's own
    // order, not the table's. An index made only of expressions matches no column; its list is
    // null, which libpq hands over as an empty text, and it gets no fields.
    Result idx = run(link,
                     "SELECT i.relname, x.indisunique, coalesce(obj_description(i.oid, 'pg_class'), ''), "
                     "(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(x.indkey::int2[]) WITH ORDINALITY k(attnum, n) "
                     " JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum) "
                     "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class c ON c.oid = x.indrelid "
                     "WHERE c.relnamespace = $1 AND c.relname = $2 AND NOT x.indisprimary ORDER BY i.oid",
                     {static_cast<qlonglong>(schema), stored});
    if (!idx.ok()) return failure(link, idx, what);
    for (int i = 0; i < PQntuples(idx.get()); ++i) {
        IndexDef def;
        const QString relname = QString::fromUtf8(PQgetvalue(idx.get(), i, 0));
        const QString comment = QString::fromUtf8(PQgetvalue(idx.get(), i, 2));
        const QString prefix = stored + u'.';
        // Without a comment the table's prefix is cut off: `cust.ix1` on table `cust` gives `ix1`.
        def.name = !comment.isEmpty() ? comment : relname.startsWith(prefix) ? relname.mid(prefix.size()) : relname;
        def.unique = *PQgetvalue(idx.get(), i, 1) == 't';
        for (const QString& f : QString::fromUtf8(PQgetvalue(idx.get(), i, 3)).split(u',', Qt::SkipEmptyParts)) {
            const int c = info.column(f);
            // Puts the spelled name in place of the stored one; a field that is not among the
            // columns, such as `rowid`, keeps its stored name.
            def.fields.append(c >= 0 ? info.columns[static_cast<size_t>(c)].name : f);
        }
        info.indexes.push_back(def);
    }
    // Kept only once both queries have succeeded, so a failure halfway leaves no partial
    // definition behind.
    described().insert(key, {stored, std::make_shared<TableInfo>(info)});
    return {};
}

DbError createTable(Link* link, const TableDef& def, const QString& what) {
    DbError e;
    const QString textSchema = Session::get().textTypeSchema(link, e);
    if (e) return e;
    // An empty schema without an error means that the type is not installed; the failure of the
    // question itself was returned above.
    if (textSchema.isEmpty())
        return DbError::make(kGenericError, QStringLiteral("데이타베이스 서버에 citext 형식이 없습니다. 서버의 데이타베이스를 "
                                                           "qel-demo-data 또는 qel-copy-to-server로 만드세요."));
    const QByteArray table = serverName(def.name);
    QByteArrayList cols;
    QByteArray comments = "COMMENT ON TABLE " + table + " IS " + serverLiteral(def.name) + ";";
    for (const FieldDef& f : def.fields) {
        cols << serverName(f.name) + ' ' + columnType(f, textSchema);
        // Name, one blank, declared type: the form that fieldOf takes apart.
        comments += "COMMENT ON COLUMN " + table + '.' + serverName(f.name) + " IS " +
                    serverLiteral(f.name + u' ' + declaredType(f)) + ";";
    }
    // BY DEFAULT lets an insert bring its own `rowid`; otherwise the server numbers the row.
    cols << "rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    forgetTables(link->conninfo);
    return runAll(link, "CREATE TABLE " + table + " (" + cols.join(", ") + ");" + comments, what);
}

DbError createIndex(Link* link, const QString& table, const IndexDef& index, const QString& what) {
    // Nulls before every value, as SQLite keeps them: read forward the index gives `ORDER BY f` as the dialect writes
    // it (NULLS FIRST), read backward `ORDER BY f DESC` (NULLS LAST), so the server never sorts what the index holds
    QByteArrayList cols;
    for (const QString& f : index.fields) cols << serverName(f) + " NULLS FIRST";
    // PostgreSQL keeps index names unique within a schema, not within a table. With the table's
    // name in front, two tables can each have an index `ix1`.
    const QByteArray name = serverName(table + u'.' + index.name);
    forgetTables(link->conninfo);
    return runAll(link,
                  QByteArray(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + name + " ON " + serverName(table) + " (" +
                      cols.join(", ") + ");COMMENT ON INDEX " + name + " IS " + serverLiteral(index.name) + ";",
                  what);
}

DbError createSchema(Link* link, const QString& schema, const QString& what) {
    DbError e;
    Result exists = run(link, "SELECT 1 FROM pg_namespace WHERE nspname = $1", {schema});
    if (!exists.ok()) return failure(link, exists, what);
    if (PQntuples(exists.get()) > 0) return DbError::make(kCannotOpen, QStringLiteral("'%1' 데이타베이스가 이미 있습니다.").arg(what));
    // Empty with `e` set is a failed question, empty without it a missing type. Only the second
    // leads to installing the extension.
    if (Session::get().textTypeSchema(link, e).isEmpty()) {
        if (e) return e;
        if ((e = runAll(link, "CREATE SCHEMA IF NOT EXISTS qel_ext; CREATE EXTENSION IF NOT EXISTS citext SCHEMA qel_ext;", what)))
            return e;
    }
    // No IF NOT EXISTS here: a schema that someone else made since the check above gives an error
    // and is not silently shared.
    return runAll(link, "CREATE SCHEMA " + serverName(schema), what);
}

}  // namespace catalog

}  // namespace qel::db::server
