#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"

namespace qel::db {

namespace {

int g_busyTimeoutMs = 5000;

// "Person" and "Person.mdb" name the file "Person.db".
QString databaseFileName(const QString& name) {
    if (name.endsWith(u".mdb", Qt::CaseInsensitive)) return name.left(name.size() - 4) + QStringLiteral(".db");
    if (name.endsWith(u".db", Qt::CaseInsensitive)) return name;
    return name + QStringLiteral(".db");
}

// Opens the file and reads its schema, which tells at once whether it is a database and whether it can be read;
// `rc` receives the engine's answer (the connection is kept for its error text when the open failed).
std::shared_ptr<Connection> openConnection(const QString& path, OpenMode mode, int& rc) {
    auto conn = std::make_shared<Connection>();
    conn->path = path;
    conn->readOnly = mode == OpenMode::ReadOnly;
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const QByteArray utf8 = path.toUtf8();
    rc = sqlite3_open_v2(utf8.constData(), &conn->db, flags, nullptr);
    if (rc != SQLITE_OK) return conn;
    sqlite3_busy_timeout(conn->db, g_busyTimeoutMs);
    rc = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return conn;
}

}  // namespace

Connection::~Connection() {
    if (db) sqlite3_close_v2(db);
}

DatabaseFile databaseFile(const QString& setting) {
    if (setting.trimmed().isEmpty())
        return {{}, DbError::invalidPath(QStringLiteral("데이타베이스 경로가 설정되어 있지 않습니다."))};
    const paths::MappedPath m = paths::mapPath(setting, &databaseFileName);
    if (!m.ok()) return {{}, DbError::invalidPath(m.error)};
    return {m.path, {}};
}

Database Database::open(const QString& setting, OpenMode mode, DbError& error) {
    error = {};
    const DatabaseFile file = databaseFile(setting);
    if (file.error) {
        error = file.error;
        return {};
    }
    const QFileInfo info(file.path);
    if (!info.exists() || !info.isFile()) {
        error = DbError::fileNotFound(file.path);
        return {};
    }
    int rc = SQLITE_OK;
    std::shared_ptr<Connection> conn = openConnection(file.path, mode, rc);
    if (rc == SQLITE_READONLY_ROLLBACK) {
        // A writer ended during a commit and left its journal: a read-only connection cannot roll it back, so
        // the file is opened for writing once to do it, then opened as asked.
        std::shared_ptr<Connection> recovering = openConnection(file.path, OpenMode::ReadWrite, rc);
        recovering.reset();
        if (rc != SQLITE_OK) {
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            error = busy ? DbError::fromSqlite(rc, nullptr, file.path) : DbError::needsRecovery(file.path);
            return {};
        }
        conn = openConnection(file.path, mode, rc);
    }
    if (rc != SQLITE_OK) {
        error = DbError::fromSqlite(rc, conn ? conn->db : nullptr, file.path);
        return {};
    }
    return Database(std::move(conn));
}

Database Database::create(const QString& setting, DbError& error) {
    error = {};
    const DatabaseFile file = databaseFile(setting);
    if (file.error) {
        error = file.error;
        return {};
    }
    if (QFileInfo::exists(file.path)) {
        error = DbError::make(kCannotOpen, QStringLiteral("'%1' 파일이 이미 있습니다.").arg(file.path));
        return {};
    }
    QDir().mkpath(QFileInfo(file.path).path());
    auto conn = std::make_shared<Connection>();
    conn->path = file.path;
    const QByteArray utf8 = file.path.toUtf8();
    const int rc = sqlite3_open_v2(utf8.constData(), &conn->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        error = DbError::fromSqlite(rc, conn->db, file.path);
        return {};
    }
    sqlite3_busy_timeout(conn->db, g_busyTimeoutMs);
    return Database(std::move(conn));
}

const QString& Database::path() const {
    static const QString none;
    return conn_ ? conn_->path : none;
}

bool Database::readOnly() const { return conn_ && conn_->readOnly; }

void Database::setDefaultBusyTimeout(int milliseconds) { g_busyTimeoutMs = milliseconds; }

void Database::setBusyTimeout(int milliseconds) {
    if (conn_) sqlite3_busy_timeout(conn_->db, milliseconds);
}

sqlite3* Database::handle() const { return conn_ ? conn_->db : nullptr; }

DbError Database::execute(const QString& sql, const QVariantList& params, qint64* changes) {
    if (changes) *changes = 0;
    if (!conn_) return DbError::make(kInvalidArgument, QStringLiteral("데이타베이스가 열려 있지 않습니다."));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(conn_->db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) return DbError::fromSqlite(rc, conn_->db, conn_->path);
    rc = bindParams(stmt, params);
    if (rc == SQLITE_OK) {
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
    }
    DbError e;
    if (rc != SQLITE_DONE && rc != SQLITE_OK) e = DbError::fromSqlite(rc, conn_->db, conn_->path);
    sqlite3_finalize(stmt);
    if (!e && changes) *changes = sqlite3_changes64(conn_->db);
    // a table whose definition changed is read anew on its next use
    const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
    if (!e && (verb == u"CREATE" || verb == u"DROP" || verb == u"ALTER")) conn_->tables.clear();
    return e;
}

Query Database::query(const QString& sql, const QVariantList& params) { return Query(conn_, sql, params); }

Query Database::rowsInStoredOrder(const QString& table, const QString& field, const QVariant& value) {
    return query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(quoteName(table), quoteName(field)), {value});
}

DbError Database::beginTransaction() { return execute(QStringLiteral("BEGIN IMMEDIATE")); }
DbError Database::commit() { return execute(QStringLiteral("COMMIT")); }
DbError Database::rollback() {
    if (!inTransaction()) return {};
    if (conn_) conn_->tables.clear();  // a table created or changed in the transaction is gone again
    return execute(QStringLiteral("ROLLBACK"));
}
bool Database::inTransaction() const { return conn_ && sqlite3_get_autocommit(conn_->db) == 0; }

DbError Database::tableExists(const QString& name, bool& exists) {
    exists = false;
    Query q = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                    {name});
    exists = q.next();
    return q.error();
}

const TableInfo* Database::tableInfo(const QString& name, DbError& error) {
    error = {};
    if (!conn_) {
        error = DbError::make(kInvalidArgument, QStringLiteral("데이타베이스가 열려 있지 않습니다."));
        return nullptr;
    }
    const QString key = name.toLower();
    if (auto it = conn_->tables.constFind(key); it != conn_->tables.constEnd()) return it->get();

    Query t = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                    {name});
    if (!t.next()) {
        error = t.error() ? t.error() : DbError::tableNotFound(name);
        return nullptr;
    }
    auto info = std::make_shared<TableInfo>();
    info->name = t.text(0);
    Query cols = query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {info->name});
    while (cols.next()) {
        info->columnByLowerName.insert(cols.text(0).toLower(), static_cast<int>(info->columns.size()));
        info->columns.push_back(fieldFromDeclared(cols.text(0), cols.text(1)));
    }
    if (cols.error()) {
        error = cols.error();
        return nullptr;
    }
    Query idx = query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC"), {info->name});
    while (idx.next()) {
        const QString sqlName = idx.text(0);
        if (sqlName.startsWith(u"sqlite_autoindex")) continue;
        IndexDef def;
        const QString prefix = info->name + u'.';
        def.name = sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size()) : sqlName;
        def.unique = idx.value(1).toInt() != 0;
        Query fields = query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {sqlName});
        while (fields.next()) def.fields.append(fields.text(0));
        info->indexes.push_back(def);
    }
    if (idx.error()) {
        error = idx.error();
        return nullptr;
    }
    conn_->tables.insert(key, info);
    return info.get();
}

DbError Database::createTable(const TableDef& def) {
    bool exists = false;
    if (DbError e = tableExists(def.name, exists)) return e;
    if (exists) return DbError::make(kTableExists, QStringLiteral("'%1' 테이블이 이미 있습니다.").arg(def.name));
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        QString c = quoteName(f.name) + u' ' + declaredType(f);
        if (f.type == FieldType::Text) c += QStringLiteral(" COLLATE NOCASE");
        cols.append(c);
    }
    DbError e = execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), cols.join(QStringLiteral(", "))));
    if (e) return e;
    for (const IndexDef& i : def.indexes)
        if ((e = createIndex(def.name, i))) return e;
    return {};
}

DbError Database::createIndex(const QString& table, const IndexDef& index) {
    QStringList cols;
    for (const QString& f : index.fields) cols.append(quoteName(f));
    return execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(table + u'.' + index.name),
                            quoteName(table), cols.join(QStringLiteral(", "))));
}

DbError Database::insertRow(const QString& table, const QStringList& fields, const QVariantList& values) {
    DbError e;
    const TableInfo* info = tableInfo(table, e);
    if (!info) return e;
    if (fields.size() != values.size())
        return DbError::make(kInvalidArgument, QStringLiteral("필드와 값의 수가 맞지 않습니다."));
    QStringList names;
    QStringList marks;
    QVariantList conformed;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int c = info->column(fields[i]);
        if (c < 0) return DbError::itemNotFound(fields[i], info->name);
        QVariant v = values[i];
        if ((e = conformValue(info->name, info->columns[static_cast<size_t>(c)], v))) return e;
        names.append(quoteName(info->columns[static_cast<size_t>(c)].name));
        marks.append(QStringLiteral("?"));
        conformed.append(v);
    }
    return execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(quoteName(info->name), names.join(u','), marks.join(u',')),
                   conformed);
}

}  // namespace qel::db
