/*
 * Puts one interface over two database engines: open and create choose the engine from the place,
 * and the other calls pass to the connection it returned. A Database without a connection is a
 * valid object whose statements report that it is not open. The connection also carries a cache of
 * table definitions, filled by tableInfo and emptied whenever a definition may have changed.
 * insertRows draws on that cache for the stored names and column types.
 */
#include "platform/db/Database.h"

#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/db/sqlite/SqliteEngine.h"

namespace qel::db {

namespace {

DbError notOpen() { return DbError::make(kInvalidArgument, QStringLiteral("데이타베이스가 열려 있지 않습니다.")); }

}  // namespace

Database Database::open(const QString& setting, OpenMode mode, DbError& error) {
    return open(databasePlace(setting), mode, error);
}

// An error found while working out the place is returned before any engine is tried. On failure
// the caller gets a Database without a connection, and the reason is in the error.
Database Database::open(const DatabasePlace& place, OpenMode mode, DbError& error) {
    error = place.error;
    if (error) return {};
    std::shared_ptr<Connection> c =
        place.engine == Engine::Server ? server::open(place, mode, error) : sqlite::open(place.file, mode, error);
    return error ? Database() : Database(std::move(c), place.engine);
}

Database Database::create(const QString& setting, DbError& error) { return create(databasePlace(setting), error); }

Database Database::create(const DatabasePlace& place, DbError& error) {
    error = place.error;
    if (error) return {};
    std::shared_ptr<Connection> c = place.engine == Engine::Server ? server::create(place, error) : sqlite::create(place.file, error);
    return error ? Database() : Database(std::move(c), place.engine);
}

const QString& Database::path() const {
    // A reference is returned, so the empty path needs an object that outlives the call.
    static const QString none;
    return conn_ ? conn_->path : none;
}

bool Database::readOnly() const { return conn_ && conn_->readOnly; }

void Database::setDefaultBusyTimeout(int milliseconds) { lockwait::setDefaultTimeout(milliseconds); }

void Database::setStatementTimeout(int milliseconds) { server::setStatementTimeout(milliseconds); }
int Database::statementTimeout() { return server::statementTimeoutMs(); }
DbError Database::commitSettled(const DbError& cut, bool& settled) { return server::commitSettled(cut, settled); }

// Raises the statement timeout for the life of the object and never lowers it: with 30000 in
// force, asking for 10000 keeps 30000 and asking for 60000 gives 60000.
LongerStatements::LongerStatements(int milliseconds) : previous_(server::statementTimeoutMs()) {
    server::setStatementTimeout(std::max(previous_, milliseconds));
}
// Puts back the value found at construction, so nested objects must end in the reverse order of
// their making.
LongerStatements::~LongerStatements() { server::setStatementTimeout(previous_); }

void Database::setBusyTimeout(int milliseconds) {
    if (conn_) conn_->setBusyTimeout(milliseconds);
}

DbError Database::execute(const QString& sql, const QVariantList& params, qint64* changes) {
    // Set first, so a caller reads 0 and not an old count when the database is not open.
    if (changes) *changes = 0;
    if (!conn_) return notOpen();
    const DbError e = conn_->execute(sql, params, changes);
    // a table whose definition changed is read anew on its next use
    const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
    // The cache is dropped only after a statement that succeeded, judged by its first word in any
    // case. Clearing it ends the life of the definitions that tableInfo handed out.
    if (!e && (verb == u"CREATE" || verb == u"DROP" || verb == u"ALTER")) conn_->tables.clear();
    return e;
}

Query Database::query(const QString& sql, const QVariantList& params) { return Query(conn_, sql, params); }

// The table and field names are quoted into the text because a placeholder can stand only for a
// value; the value itself is bound.
Query Database::rowsInStoredOrder(const QString& table, const QString& field, const QVariant& value) {
    return query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(quoteName(table), quoteName(field)), {value});
}

DbError Database::beginTransaction() { return conn_ ? conn_->begin() : notOpen(); }
DbError Database::commit() { return conn_ ? conn_->commit() : notOpen(); }
DbError Database::rollback() {
    // Without an open transaction this is a success that does nothing, so error paths may call it
    // without checking first.
    if (!inTransaction()) return {};
    conn_->tables.clear();  // a table created or changed in the transaction is gone again
    return conn_->rollback();
}
bool Database::inTransaction() const { return conn_ && conn_->inTransaction(); }

// False can also mean that the lookup failed, so the returned error has to be looked at before the
// answer is used.
DbError Database::tableExists(const QString& name, bool& exists) {
    exists = false;
    if (!conn_) return notOpen();
    QString stored;
    const DbError e = conn_->findTable(name, stored);
    exists = !stored.isEmpty();
    return e;
}

DbError Database::tableNames(QStringList& names) { return conn_ ? conn_->tableNames(names) : notOpen(); }

// The pointer belongs to the connection's cache. It holds until the cache is cleared by a
// definition change or a rollback, so callers should not keep it across those.
const TableInfo* Database::tableInfo(const QString& name, DbError& error) {
    error = {};
    if (!conn_) {
        error = notOpen();
        return nullptr;
    }
    const QString key = name.toLower();
    if (auto it = conn_->tables.constFind(key); it != conn_->tables.constEnd()) return it->get();
    QString stored;
    if ((error = conn_->findTable(name, stored))) return nullptr;
    // A missing table is not remembered, so one created later is found on the next call.
    if (stored.isEmpty()) {
        error = DbError::tableNotFound(name);
        return nullptr;
    }
    auto info = std::make_shared<TableInfo>();
    if ((error = conn_->describe(stored, *info))) return nullptr;
    // Stored only once the description was read in full; a failed read leaves no half-filled entry
    // behind.
    conn_->tables.insert(key, info);
    return info.get();
}

DbError Database::createTable(const TableDef& def) {
    // a table or field without a name could be made in a file, but never found again by its name
    if (def.name.isEmpty()) return DbError::invalidName(def.name);
    for (const FieldDef& f : def.fields)
        if (f.name.isEmpty()) return DbError::invalidName(f.name);
    bool exists = false;
    // This call also catches a database that is not open, which is why the connection can be used
    // below without another test.
    if (DbError e = tableExists(def.name, exists)) return e;
    if (exists) return DbError::make(kTableExists, QStringLiteral("'%1' 테이블이 이미 있습니다.").arg(def.name));
    if (conn_->readOnly) return DbError::readOnly(conn_->path);
    DbError e = conn_->createTable(def);
    // Done before the result is looked at, so the cache is fresh after a failed creation too.
    conn_->tables.clear();
    if (e) return e;
    // The first index that fails ends the work, with the table and the earlier indexes already
    // made. Whether they stay is up to a transaction of the caller.
    for (const IndexDef& i : def.indexes)
        if ((e = createIndex(def.name, i))) return e;
    return {};
}

DbError Database::createIndex(const QString& table, const IndexDef& index) {
    if (!conn_) return notOpen();
    const DbError e = conn_->createIndex(table, index);
    conn_->tables.clear();
    return e;
}

DbError Database::insertRow(const QString& table, const QStringList& fields, const QVariantList& values) {
    return insertRows(table, fields, {values});
}

// Inserts any number of rows in batches. No rows is a success, though the table, write access and
// fields are still checked. No transaction is begun here: a caller who needs all rows or none must
// hold one, since earlier batches have been executed when a later one fails.
DbError Database::insertRows(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows) {
    DbError e;
    const TableInfo* info = tableInfo(table, e);
    if (!info) return e;
    if (readOnly()) return DbError::readOnly(conn_->path);
    QStringList names;
    std::vector<FieldDef> columns;
    // Turns the given field names into stored columns, in the same order, so that position i in a
    // row's values belongs to columns[i] further down.
    for (const QString& f : fields) {
        const int c = info->column(f);
        if (c < 0) return DbError::itemNotFound(f, info->name);
        columns.push_back(info->columns[static_cast<size_t>(c)]);
        names.append(quoteName(columns.back().name));
    }
    const QString tableName = info->name;
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quoteName(tableName), names.join(u','));
    const QString marks = u'(' + QStringList(fields.size(), QStringLiteral("?")).join(u',') + u')';
    // many rows go in a few statements: each a round trip to a server
    const size_t perStatement = std::max<size_t>(1, std::min<size_t>(100, 30000 / std::max<size_t>(1, fields.size())));
    // 250 rows of 10 fields go as 100, 100 and 50; the min shortens the last batch.
    for (size_t first = 0; first < rows.size(); first += perStatement) {
        const size_t n = std::min(perStatement, rows.size() - first);
        QVariantList params;
        params.reserve(static_cast<qsizetype>(n) * fields.size());
        for (size_t r = first; r < first + n; ++r) {
            const QVariantList& values = rows[r];
            if (values.size() != fields.size()) return DbError::make(kInvalidArgument, QStringLiteral("필드와 값의 수가 맞지 않습니다."));
            for (qsizetype i = 0; i < values.size(); ++i) {
                QVariant v = values[i];
                // Works on a copy, so the caller's rows stay as they were while the value is
                // fitted to its column. A value that is refused stops its whole batch before it is
                // sent.
                if ((e = conformValue(tableName, columns[static_cast<size_t>(i)], v))) return e;
                params.append(v);
            }
        }
        if ((e = conn_->execute(head + QStringList(static_cast<qsizetype>(n), marks).join(u','), params, nullptr))) return e;
    }
    return {};
}

}  // namespace qel::db
