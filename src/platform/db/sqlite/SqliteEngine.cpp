/*
 * Opens, creates and runs SQLite database files behind the layer's Connection and Cursor
 * interfaces. Both entry points go through openFile, which installs the wait for locks, and with
 * an existing file reads its schema at once so that a bad file fails there rather than at its
 * first query. Statements are compiled and bound in one place, then either stepped to their end by
 * execute or handed to a cursor that steps them row by row. A cursor shares ownership of its
 * connection, so the file stays open while one is alive. SQLite's result codes become the layer's
 * errors in engineError, which reads the connection's last message and so must run before another
 * call replaces it.
 */
#include "platform/db/sqlite/SqliteEngine.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <thread>

#include "platform/db/LockWait.h"

namespace qel::db::sqlite {

namespace {

DbError engineError(int rc, sqlite3* db, const QString& what) {
    // Without a connection only the code's general text is available, as when the recovering
    // connection in open() is already closed.
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Connections report extended codes, whose low byte is the primary code:
    // SQLITE_READONLY_ROLLBACK is 776, and 776 & 0xff is 8, SQLITE_READONLY. The cases compare the
    // whole rc where the finer reason matters.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            lockwait::gaveUp();
            return DbError::locked(what);
        case SQLITE_READONLY:
            // a writer died while this reader had the file open: the next open rolls its journal back
            if (rc == SQLITE_READONLY_ROLLBACK)
                return {kNeedsRecovery,
                        QStringLiteral("'%1' 데이타베이스에 저장 도중에 끊긴 작업이 남아 있습니다. 다시 하면 복구됩니다.").arg(what)};
            return DbError::readOnly(what);
        case SQLITE_CONSTRAINT:
            // Only a repeated key is a duplicate value; other constraints, such as NOT NULL, fall
            // through to the generic error with the engine's text.
            if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return DbError::duplicateValue(what);
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {kUnrecognizedFormat, QStringLiteral("'%1'은(는) 인식할 수 없는 데이타베이스 형식입니다.").arg(what)};
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {kCannotOpen, QStringLiteral("'%1' 파일을 열 수 없습니다. 사용 권한을 확인하세요.").arg(what)};
        case SQLITE_FULL:
        case SQLITE_NOMEM:
            return {kResourceExceeded, QStringLiteral("시스템 자원이 부족합니다 (%1).").arg(engine)};
        case SQLITE_IOERR:
            return DbError::diskError(what, engine);
        case SQLITE_RANGE:
            return DbError::make(kInvalidArgument, QStringLiteral("매개 변수의 수가 맞지 않습니다."));
        case SQLITE_ERROR:
            // SQLite has no code of its own for a missing table or column, so the message decides:
            // "no such table: Orders" is cut after its first colon and trimmed to "Orders".
            if (engine.startsWith(u"no such table")) return DbError::tableNotFound(engine.section(u':', 1).trimmed());
            if (engine.startsWith(u"no such column"))
                return {kItemNotFound, QStringLiteral("'%1' 항목을 찾을 수 없습니다.").arg(engine.section(u':', 1).trimmed())};
            break;
        default:
            break;
    }
    return {kGenericError, QStringLiteral("데이타베이스 오류입니다 (%1: %2).").arg(what, engine)};
}

int bindParams(sqlite3_stmt* stmt, const QVariantList& params) {
    // A parameter left unbound would silently count as NULL, so a wrong number is refused before
    // anything is bound. SQLITE_RANGE is also what engineError turns into the message about the
    // parameter count.
    if (sqlite3_bind_parameter_count(stmt) != params.size()) return SQLITE_RANGE;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        // Tested before the type: a null that still carries a type would otherwise be stored as 0
        // or as an empty text. SQLite numbers its parameters from 1, hence i + 1.
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                    rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `b` is gone at
                    // the end of this case, before the statement is stepped. The same holds for
                    // the text below.
                    rc = sqlite3_bind_blob64(stmt, i + 1, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                // Types not named above, dates among them, are stored as the text QVariant makes
                // of them.
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text64(stmt, i + 1, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// The view points into memory SQLite owns and ends with the next step or the statement's
// finalizing, so a caller that keeps the text must copy it. NULL gives a null view, an empty text
// an empty one that is not null.
QByteArrayView columnUtf8(sqlite3_stmt* st, int i) {
    // The text is asked for before its length: this call may convert the value, and the byte count
    // is that of the converted form.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st, i)) : QByteArrayView();
}

// A column's value as UTF-8 through one look-up of the column (a connection is used by one thread at a time):
// false for a float or a blob, and for a value SQLite could not turn into text.
bool valueUtf8(sqlite3_stmt* st, int i, QByteArrayView& utf8) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    // The type is read before the text, because turning an integer into text may change what
    // SQLite reports as its type.
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        // NULL counts as a success with a null view; false is kept for values that the caller has
        // to read another way.
        utf8 = {};
        return true;
    }
    if (type != SQLITE_TEXT && type != SQLITE_INTEGER) return false;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!t) return false;
    utf8 = QByteArrayView(t, sqlite3_value_bytes(v));
    return true;
}

class SqliteCursor : public Cursor {
public:
    SqliteCursor(std::shared_ptr<Connection> owner, sqlite3* db, sqlite3_stmt* stmt)
        : owner_(std::move(owner)), db_(db), stmt_(stmt) {}
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    bool next(DbError& error) override {
        // SQLite starts a finished statement over when it is stepped again, so a cursor that
        // reached its end or failed must not step any more.
        if (done_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        done_ = true;
        // The end of the rows leaves `error` as it was; false alone does not tell an end from a
        // failure, so callers look at both.
        if (rc != SQLITE_DONE) error = engineError(rc, db_, owner_->path);
        return false;
    }
    int columnCount() const override { return sqlite3_column_count(stmt_); }
    QString columnName(int i) const override { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
    QVariant value(int i) const override {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
            case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
            case SQLITE_TEXT: {
                const QByteArrayView t = columnUtf8(stmt_, i);
                return QVariant(QString::fromUtf8(t));
            }
            case SQLITE_BLOB: {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
                return QVariant(QByteArray(b, sqlite3_column_bytes(stmt_, i)));
            }
            default: return {};
        }
    }
    QString text(int i) const override {
        // texts and integers, most of what is read, without a variant between
        QByteArrayView t;
        if (valueUtf8(stmt_, i, t)) return t.isNull() ? QString() : QString::fromUtf8(t);
        // Floats and blobs get here, and go through the variant to get Qt's text form of them.
        const QVariant v = value(i);
        return v.isNull() ? QString() : v.toString();
    }
    bool engineText(int i, QByteArrayView& utf8) const override { return valueUtf8(stmt_, i, utf8); }
    QByteArrayView utf8(int i) const override { return columnUtf8(stmt_, i); }

private:
    std::shared_ptr<Connection> owner_;  // the statement goes before its connection
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool done_ = false;
};

// Cursors take their share of the connection through shared_from_this, so an object of this class
// has to be owned by a shared_ptr, as openFile makes it.
class SqliteConnection : public Connection, public std::enable_shared_from_this<SqliteConnection> {
public:
    ~SqliteConnection() override {
        if (db) sqlite3_close_v2(db);
    }

    // On success the caller owns `stmt` and must finalize it; on failure it is already finalized
    // and null. Only the first statement in `sql` is compiled.
    DbError prepare(const QString& sql, const QVariantList& params, sqlite3_stmt*& stmt) {
        const QByteArray utf8 = sql.toUtf8();
        int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
        if (rc == SQLITE_OK) rc = bindParams(stmt, params);
        if (rc == SQLITE_OK) return {};
        // The error is built before the finalize, which may replace the connection's message.
        // Finalizing the null statement of a failed compile does nothing.
        const DbError e = engineError(rc, db, path);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        return e;
    }

    std::unique_ptr<Cursor> query(const QString& sql, const QVariantList& params, DbError& error) override {
        sqlite3_stmt* stmt = nullptr;
        // Only compile and binding errors show here. Nothing is stepped yet, so a lock or a read
        // failure comes out of the cursor's first next().
        if ((error = prepare(sql, params, stmt))) return nullptr;
        return std::make_unique<SqliteCursor>(shared_from_this(), db, stmt);
    }

    DbError execute(const QString& sql, const QVariantList& params, qint64* changes) override {
        sqlite3_stmt* stmt = nullptr;
        if (DbError e = prepare(sql, params, stmt)) return e;
        // Starts as SQLITE_ROW to enter the loop; rows the statement returns are stepped over and
        // dropped, so that it runs to its end.
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        DbError e;
        if (rc != SQLITE_DONE && rc != SQLITE_OK) e = engineError(rc, db, path);
        sqlite3_finalize(stmt);
        // SQLite counts the rows of the last INSERT, UPDATE or DELETE on the connection; after
        // another kind of statement this is still the earlier count. A failure leaves `changes`
        // untouched.
        if (!e && changes) *changes = sqlite3_changes64(db);
        return e;
    }

    // IMMEDIATE takes the write lock now, so the wait for another writer happens here. A plain
    // BEGIN would take it at the first write, where a transaction that has already read can fail
    // as busy without any wait.
    DbError begin() override { return execute(QStringLiteral("BEGIN IMMEDIATE"), {}, nullptr); }
    DbError commit() override { return execute(QStringLiteral("COMMIT"), {}, nullptr); }
    DbError rollback() override { return execute(QStringLiteral("ROLLBACK"), {}, nullptr); }
    // Autocommit is off between BEGIN and its COMMIT or ROLLBACK. It also comes back on when
    // SQLite itself rolls back after a severe error, so this can turn false without a call to
    // rollback().
    bool inTransaction() const override { return sqlite3_get_autocommit(db) == 0; }

    // A table that is not there is no error: `stored` stays empty. NOCASE folds only the letters A
    // to Z.
    DbError findTable(const QString& name, QString& stored) override {
        stored.clear();
        DbError e;
        std::unique_ptr<Cursor> c =
            query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {name}, e);
        if (c && c->next(e)) stored = c->text(0);
        return e;
    }

    DbError tableNames(QStringList& names) override {
        names.clear();
        DbError e;
        std::unique_ptr<Cursor> c =
            query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"), {}, e);
        while (c && c->next(e)) names << c->text(0);
        return e;
    }

    DbError describe(const QString& stored, TableInfo& info) override {
        // a table is described from its definitions and those of its indexes: the same definitions, in any file
        // the process opens, are described once
        QString definitions;
        DbError e = tableDefinitions(stored, definitions);
        if (e) return e;
        // One cache per thread, so it needs no lock. A changed table or index has other
        // definitions and thus another key, which is why nothing has to be removed after a schema
        // change.
        thread_local QHash<QString, TableInfo> described;
        if (const auto it = described.constFind(definitions); it != described.constEnd()) {
            info = *it;
            return {};
        }
        if ((e = describeAnew(stored, info))) return e;
        // Emptied whole rather than by age: with 501 entries the next new description clears them
        // and is then the only one.
        if (described.size() > 500) described.clear();
        described.insert(definitions, info);
        return {};
    }

    // The statements that made a table and its indexes, as the file keeps them, in their order there.
    DbError tableDefinitions(const QString& stored, QString& definitions) {
        DbError e;
        std::unique_ptr<Cursor> c =
            query(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE ORDER BY rowid"), {stored}, e);
        // The name as given leads the key, and a unit separator goes before each part so that
        // neighbouring parts cannot run together into the same key.
        definitions = stored;
        while (c && c->next(e))
            for (int i = 0; i < 3; ++i) definitions += u'\x1f' + c->text(i);
        return e;
    }

    DbError describeAnew(const QString& stored, TableInfo& info) {
        DbError e;
        info.name = stored;
        std::unique_ptr<Cursor> cols = query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {stored}, e);
        while (cols && cols->next(e)) {
            // The position is the size before the push, 0 for the first column, so this line has
            // to stay ahead of the next one.
            info.columnByLowerName.insert(cols->text(0).toLower(), static_cast<int>(info.columns.size()));
            info.columns.push_back(fieldFromDeclared(cols->text(0), cols->text(1)));
        }
        if (e) return e;
        std::unique_ptr<Cursor> idx =
            query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC"), {stored}, e);
        while (idx && idx->next(e)) {
            const QString sqlName = idx->text(0);
            // SQLite makes these itself for PRIMARY KEY and UNIQUE constraints; they are no
            // indexes made by createIndex.
            if (sqlName.startsWith(u"sqlite_autoindex")) continue;
            IndexDef def;
            // Undoes the naming of createIndex: on table Orders, "Orders.ByDate" is reported as
            // "ByDate". An index named otherwise keeps its full name, and the look-up of its
            // fields below needs the full name in either case.
            const QString prefix = stored + u'.';
            def.name = sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size()) : sqlName;
            def.unique = idx->value(1).toInt() != 0;
            std::unique_ptr<Cursor> fields = query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {sqlName}, e);
            while (fields && fields->next(e)) def.fields.append(fields->text(0));
            if (e) return e;
            info.indexes.push_back(def);
        }
        return e;
    }

    DbError createTable(const TableDef& def) override {
        QStringList cols;
        for (const FieldDef& f : def.fields) {
            QString c = quoteName(f.name) + u' ' + declaredType(f);
            // Comparisons, sorting and unique indexes on the column then ignore the case of A to
            // Z: "abc" and "ABC" collide in a unique index.
            if (f.type == FieldType::Text) c += QStringLiteral(" COLLATE NOCASE");
            cols.append(c);
        }
        return execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), cols.join(QStringLiteral(", "))), {}, nullptr);
    }

    // Index names are shared by the whole file in SQLite, so the table's name goes in front; two
    // tables can then each have an index of the same name.
    DbError createIndex(const QString& table, const IndexDef& index) override {
        QStringList cols;
        for (const QString& f : index.fields) cols.append(quoteName(f));
        return execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(table + u'.' + index.name),
                                quoteName(table), cols.join(QStringLiteral(", "))),
                       {}, nullptr);
    }

    // Takes effect with the next wait; one in progress keeps the allowance it started with.
    void setBusyTimeout(int milliseconds) override { busyTimeoutMs = milliseconds; }

    // Waits for another connection's lock in small steps, within the running action's wait.
    static int busyHandler(void* self, int count) {
        auto* c = static_cast<SqliteConnection*>(self);
        // SQLite counts the calls for one lock from 0, so 0 marks a new wait and resets the sums.
        if (count == 0) {
            c->busyWaited_ = 0;
            c->busyAllowed_ = lockwait::allowance(c->busyTimeoutMs);
        }
        static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
        // The steps grow from 1 to 100 ms and the last one repeats. With 60 ms allowed, the sleeps
        // are 1, 2, 5, 10, 15 and 20, together 53, then 7 instead of 25, if none oversleeps.
        const int step = kSteps[std::min<size_t>(static_cast<size_t>(count), std::size(kSteps) - 1)];
        const int left = c->busyAllowed_ - c->busyWaited_;
        // Returning 0 ends the wait: the statement fails with SQLITE_BUSY, which engineError
        // reports as locked. Returning 1 makes SQLite try the lock again.
        if (left <= 0) return 0;
        const int sleep = std::min(step, left);
        QElapsedTimer t;
        t.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
        // The measured time is charged, not the step, since a sleep can last longer than asked and
        // the wait would outgrow its allowance.
        const int slept = static_cast<int>(t.elapsed());
        c->busyWaited_ += slept;
        lockwait::waited(slept);
        return 1;
    }

    sqlite3* db = nullptr;
    int busyTimeoutMs = 5000;

private:
    int busyWaited_ = 0;   // of the wait in progress
    int busyAllowed_ = 0;  // how long it may last
};

// Opens the file and reads its schema, which tells at once whether it is a database and whether it can be read;
// `rc` receives the engine's answer (the connection is kept for its error text when the open failed).
std::shared_ptr<SqliteConnection> openFile(const QString& path, OpenMode mode, int flags, int& rc) {
    auto conn = std::make_shared<SqliteConnection>();
    conn->path = path;
    conn->readOnly = mode == OpenMode::ReadOnly;
    conn->busyTimeoutMs = lockwait::defaultTimeout();
    const QByteArray utf8 = path.toUtf8();
    rc = sqlite3_open_v2(utf8.constData(), &conn->db,
                         (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | flags | SQLITE_OPEN_NOMUTEX |
                             SQLITE_OPEN_EXRESCODE,
                         nullptr);
    if (rc != SQLITE_OK) return conn;
    // The handler gets a plain pointer, which holds because the object closes the handle in its
    // own destructor.
    sqlite3_busy_handler(conn->db, &SqliteConnection::busyHandler, conn.get());
    // SQLite opens a file without reading it; this first read is what finds a foreign format, a
    // lock or a leftover journal. A file being created has no schema to check.
    if (!(flags & SQLITE_OPEN_CREATE)) rc = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return conn;
}

}  // namespace

std::shared_ptr<Connection> open(const QString& path, OpenMode mode, DbError& error) {
    error = {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = DbError::fileNotFound(path);
        return nullptr;
    }
    int rc = SQLITE_OK;
    std::shared_ptr<SqliteConnection> conn = openFile(path, mode, 0, rc);
    if (rc == SQLITE_READONLY_ROLLBACK) {
        // A writer ended during a commit and left its journal: a read-only connection cannot roll it back, so
        // the file is opened for writing once to do it, then opened as asked.
        std::shared_ptr<SqliteConnection> recovering = openFile(path, OpenMode::ReadWrite, 0, rc);
        // Closed before the result is looked at, so that the recovering connection holds nothing
        // when the file is opened again. `rc` keeps its outcome.
        recovering.reset();
        if (rc != SQLITE_OK) {
            // A file that is busy now may be recovered on a later try, so it is reported as locked
            // rather than as needing recovery.
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            error = busy ? engineError(rc, nullptr, path) : DbError::needsRecovery(path);
            return nullptr;
        }
        conn = openFile(path, mode, 0, rc);
    }
    if (rc != SQLITE_OK) {
        error = engineError(rc, conn ? conn->db : nullptr, path);
        return nullptr;
    }
    return conn;
}

std::shared_ptr<Connection> create(const QString& path, DbError& error) {
    error = {};
    if (QFileInfo::exists(path)) {
        error = DbError::make(kCannotOpen, QStringLiteral("'%1' 파일이 이미 있습니다.").arg(path));
        return nullptr;
    }
    // The result is not looked at: without its folder the file cannot be opened, and the error
    // comes from there.
    QDir().mkpath(QFileInfo(path).path());
    int rc = SQLITE_OK;
    std::shared_ptr<SqliteConnection> conn = openFile(path, OpenMode::ReadWrite, SQLITE_OPEN_CREATE, rc);
    if (rc != SQLITE_OK) {
        error = engineError(rc, conn->db, path);
        return nullptr;
    }
    return conn;
}

}  // namespace qel::db::sqlite
