/*
 * Runs the program's statements against one schema of a PostgreSQL server and gives back rows or
 * errors in the terms of the Connection interface. A statement is rewritten to the server's
 * dialect, a Link is borrowed from Session, ready() brings its search path and time-outs in line,
 * and the answer becomes a ServerCursor or a DbError. The databases of the process share the
 * links, so the settings noted on a link decide whether they must be sent again. begin() reserves
 * a link for one connection, and finish() gives it back at commit or rollback.
 */
#include "platform/db/server/ServerEngine.h"

#include <QHash>

#include <cstdlib>

#include "platform/db/LockWait.h"
#include "platform/db/server/ServerCatalog.h"
#include "platform/db/server/ServerDialect.h"
#include "platform/db/server/ServerSession.h"

namespace qel::db::server {

namespace {

// Type numbers of the server's built-in types.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

// Walks a result that is already wholly in memory, so next() asks nothing of the server and later
// statements on the same link leave it untouched. The row starts before the first one: next() must
// return true before a value is read.
class ServerCursor : public Cursor {
public:
    explicit ServerCursor(Result r) : r_(std::move(r)), rows_(PQntuples(r_.get())), cols_(PQnfields(r_.get())) {}

    bool next(DbError&) override { return ++row_ < rows_; }
    int columnCount() const override { return cols_; }
    QString columnName(int i) const override { return QString::fromUtf8(PQfname(r_.get(), i)); }
    QVariant value(int i) const override {
        if (PQgetisnull(r_.get(), row_, i)) return {};
        const char* v = PQgetvalue(r_.get(), row_, i);
        switch (PQftype(r_.get(), i)) {
            case kBool: return QVariant(static_cast<qlonglong>(*v == 't' ? 1 : 0));
            case kInt2:
            case kInt4:
            case kInt8:
            case kOid: return QVariant(static_cast<qlonglong>(std::strtoll(v, nullptr, 10)));
            case kFloat4: return QVariant(static_cast<double>(std::strtof(v, nullptr)));  // a single, as stored
            case kFloat8: return QVariant(std::strtod(v, nullptr));
            // A numeric is told apart by its text: "12.50" becomes the double 12.5, "12" the
            // integer 12.
            case kNumeric:
                if (std::strchr(v, '.')) return QVariant(std::strtod(v, nullptr));
                return QVariant(static_cast<qlonglong>(std::strtoll(v, nullptr, 10)));
            case kBytea: {
                size_t n = 0;
                unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
                QByteArray bytes(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
                PQfreemem(b);
                return QVariant(bytes);
            }
            default: return QVariant(QString::fromUtf8(v, PQgetlength(r_.get(), row_, i)));
        }
    }
    QString text(int i) const override {
        QByteArrayView t;
        if (engineText(i, t)) return QString::fromUtf8(t);
        const QVariant v = value(i);
        return v.isNull() ? QString() : v.toString();
    }
    // Lends the server's own bytes where they read the same as value() would. A boolean is
    // refused, since the server writes "t" where value() gives 1; text() then goes by way of
    // value(). The view points into the result and ends with the cursor.
    bool engineText(int i, QByteArrayView& utf8) const override {
        switch (PQftype(r_.get(), i)) {
            case kBool:
            case kBytea:
            case kFloat4:
            case kFloat8:
            case kNumeric: return false;
            default: utf8 = this->utf8(i); return true;
        }
    }
    QByteArrayView utf8(int i) const override {
        if (PQgetisnull(r_.get(), row_, i)) return {};
        return QByteArrayView(PQgetvalue(r_.get(), row_, i), PQgetlength(r_.get(), row_, i));
    }

private:
    Result r_;
    int rows_;
    int cols_;
    int row_ = -1;
};

bool writes(const QString& sql) {
    const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
    return verb == u"INSERT" || verb == u"UPDATE" || verb == u"DELETE" || verb == u"CREATE" || verb == u"DROP" ||
           verb == u"ALTER" || verb == u"REPLACE";
}

class ServerConnection : public Connection {
public:
    ServerConnection(const DatabasePlace& place, OpenMode mode) : conninfo_(place.connection), schema_(place.schema) {
        path = QStringLiteral("서버의 %1").arg(place.schema);
        readOnly = mode == OpenMode::ReadOnly;
        busyTimeoutMs_ = lockwait::defaultTimeout();
    }
    ~ServerConnection() override {
        if (tx_) rollback();  // a database closed in the middle of its transaction leaves nothing of it
    }

    // Finds the schema and makes it the one the statements read: false when there is no such schema.
    DbError attach(bool& found) {
        found = false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            DbError e;
            Link* l = Session::get().freeLink(conninfo_, e);
            if (!l) return e;
            // The false in set_config makes the settings last for the session, not just this
            // transaction. The statement that looks the schema up also sets them, and with no
            // matching row nothing is set, which is why noteSettings() runs only when the schema
            // was found.
            Result r = runKept(l,
                               "SELECT n.oid, set_config('search_path', $2, false), set_config('lock_timeout', $3, false), "
                               "set_config('statement_timeout', $4, false) FROM pg_namespace n WHERE n.nspname = $1",
                               {schema_, searchPath(l, e), lockTimeout(), statementTimeout()}, false);
            if (e) return e;
            if (r.ok()) {
                found = PQntuples(r.get()) == 1;
                if (found) {
                    oid_ = static_cast<quint32>(std::strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10));
                    noteSettings(l);
                }
                return {};
            }
            // an operation's first read may meet a connection the server closed: it is opened anew once
            const bool retry = lost(l, r);
            // failure() marks a lost link broken, so freeLink() discards it and the second attempt
            // does not meet it again.
            e = failure(l, r, path);
            if (!retry) return e;
            if (attempt == 1) return e;
        }
        return {};
    }

    std::unique_ptr<Cursor> query(const QString& sql, const QVariantList& params, DbError& error) override {
        Result r = statement(sql, params, error);
        if (error) return nullptr;
        return std::make_unique<ServerCursor>(std::move(r));
    }

    DbError execute(const QString& sql, const QVariantList& params, qint64* changes) override {
        if (readOnly && writes(sql)) return DbError::readOnly(path);
        DbError e;
        Result r = statement(sql, params, e);
        if (!e && changes) *changes = std::atoll(PQcmdTuples(r.get()));
        const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
        if (!e && (verb == u"CREATE" || verb == u"DROP" || verb == u"ALTER")) forgetTables(conninfo_);
        return e;
    }

    // Opens the transaction and, for a writer, takes the schema's advisory lock in the same
    // message, so that writers queue here and not at their first write. The wait is bounded by the
    // lock_timeout that ready() has set. A read-only transaction takes no such lock and does not
    // wait for a writer here.
    DbError begin() override {
        if (tx_) return DbError::make(kGenericError, QStringLiteral("'%1'의 트랜잭션이 이미 시작되어 있습니다.").arg(path));
        // The lock function takes two signed 32-bit numbers, so a schema number above 2147483647
        // wraps, 3000000000 to -1294967296, and still stays different for each schema.
        const QByteArray sql = readOnly ? QByteArray("BEGIN READ ONLY")
                                        : "BEGIN; SELECT pg_advisory_xact_lock(" + QByteArray::number(kWriteLockClass) + ", " +
                                              QByteArray::number(static_cast<qint32>(oid_)) + ")";
        DbError e;
        // a connection the server closed just now (a restart) fails before anything of the transaction ran: the begin
        // is tried once more on a new one
        for (int attempt = 0; attempt < 2; ++attempt) {
            Link* l = ready(e);
            if (!l) {
                if (e.number == kDiskError) continue;
                return e;
            }
            Result r = runText(l, sql);
            if (r.ok()) {
                tx_ = l;
                // With an owner the link is passed over by freeLink(), so another database used
                // meanwhile gets a link of its own.
                l->owner = this;
                return {};
            }
            e = failure(l, r, path);
            if (l->broken && !l->timedOut) continue;
            if (l->broken) return e;
            // The connection is alive but BEGIN may already have run, so the failed transaction,
            // after a lock time-out for instance, must be ended before the link is used again.
            runText(l, "ROLLBACK");
            forgetSettings(l);
            return e;
        }
        return e;
    }

    DbError commit() override { return finish("COMMIT"); }
    DbError rollback() override { return finish("ROLLBACK"); }
    bool inTransaction() const override { return tx_ != nullptr; }

    // The catalog calls take their link from ready() as statements do, so inside a transaction
    // they see its own uncommitted tables.
    DbError findTable(const QString& name, QString& stored) override {
        DbError e;
        Link* l = ready(e);
        return l ? catalog::findTable(l, oid_, name, path, stored) : e;
    }
    DbError tableNames(QStringList& names) override {
        DbError e;
        Link* l = ready(e);
        return l ? catalog::tableNames(l, oid_, path, names) : e;
    }
    DbError describe(const QString& stored, TableInfo& info) override {
        DbError e;
        Link* l = ready(e);
        return l ? catalog::describe(l, oid_, stored, path, info) : e;
    }
    DbError createTable(const TableDef& def) override {
        if (readOnly) return DbError::readOnly(path);
        DbError e;
        Link* l = ready(e);
        return l ? catalog::createTable(l, def, path) : e;
    }
    DbError createIndex(const QString& table, const IndexDef& index) override {
        if (readOnly) return DbError::readOnly(path);
        DbError e;
        Link* l = ready(e);
        return l ? catalog::createIndex(l, table, index, path) : e;
    }

    void setBusyTimeout(int milliseconds) override { busyTimeoutMs_ = milliseconds; }

private:
    // lock_timeout 0 would wait for ever: a call that may not wait waits a millisecond
    int lockTimeoutMs() const { return std::max(1, lockwait::allowance(busyTimeoutMs_)); }
    QString lockTimeout() const { return QString::number(lockTimeoutMs()) + QStringLiteral("ms"); }
    static QString statementTimeout() { return QString::number(statementTimeoutMs()) + QStringLiteral("ms"); }
    // What the connection's settings are now, as the last set_config left them (a rollback undoes them).
    void noteSettings(Link* l) const {
        // Must follow a successful set_config of the same three settings: ready() goes by these
        // notes and sends nothing when they match.
        l->schema = schema_;
        l->lockTimeoutMs = lockTimeoutMs();
        l->statementTimeoutMs = statementTimeoutMs();
    }
    static void forgetSettings(Link* l) {
        // Neither time-out is ever below 1, so -1 matches nothing and the next ready() sends the
        // settings again.
        l->schema.clear();
        l->lockTimeoutMs = -1;
        l->statementTimeoutMs = -1;
    }

    // The schema comes first, so its tables win over others in the path, and the schema holding
    // the citext type follows so that the type is found by its bare name. For Clinic and qel_ext
    // the path is "clinic", "qel_ext"; without citext, or with it in the schema itself, it is the
    // one name.
    QString searchPath(Link* l, DbError& e) {
        const QString types = Session::get().textTypeSchema(l, e);
        QString p = QString::fromUtf8(serverName(schema_));
        if (!types.isEmpty() && types != schema_) p += QStringLiteral(", ") + QString::fromUtf8(serverName(types));
        return p;
    }

    // The connection the next statement runs on, reading this schema and waiting as long as the action may.
    Link* ready(DbError& e) {
        Link* l = tx_ ? tx_ : Session::get().freeLink(conninfo_, e);
        if (!l) return nullptr;
        // The usual case costs no round trip. The settings are sent again when another database
        // has used the link since, when the allowed wait has changed, or after forgetSettings().
        if (l->schema == schema_ && l->lockTimeoutMs == lockTimeoutMs() && l->statementTimeoutMs == statementTimeoutMs()) return l;
        Result r = run(l,
                       "SELECT set_config('search_path', $1, false), set_config('lock_timeout', $2, false), "
                       "set_config('statement_timeout', $3, false)",
                       {searchPath(l, e), lockTimeout(), statementTimeout()});
        if (e) return nullptr;
        if (!r.ok()) {
            e = failure(l, r, path);
            return nullptr;
        }
        noteSettings(l);
        return l;
    }

    Result statement(const QString& sql, const QVariantList& params, DbError& e) {
        const ServerStatement s = serverStatement(sql);
        // Checked before a link is taken, so a wrong count reaches no server and leaves a running
        // transaction usable.
        if (s.parameters != params.size()) {
            e = DbError::make(kInvalidArgument, QStringLiteral("매개 변수의 수가 맞지 않습니다."));
            return Result();
        }
        Link* l = ready(e);
        if (!l) return Result();
        // a LIKE's best plan depends on its pattern: it is planned for each one
        const QByteArray& text = serverSql(s, params);
        Result r = s.likes.empty() ? runKept(l, text, params) : run(l, text, serverParameters(s, params));
        if (!r.ok()) {
            // a transaction the drop cut off stays on its broken connection: its later statements and its commit
            // fail too, never run on a new connection by themselves
            e = failure(l, r, path);
            if (l->broken || e.number == kTableNotFound || e.number == kItemNotFound) forgetTables(conninfo_);
        }
        return r;
    }

    // Ends the transaction with COMMIT or ROLLBACK; without one it does nothing and succeeds. The
    // link is released first, so whatever the outcome it is free again, or is discarded by a later
    // freeLink() when broken.
    DbError finish(const char* verb) {
        if (!tx_) return {};
        Link* l = tx_;
        tx_ = nullptr;
        l->owner = nullptr;
        const bool commit = qstrcmp(verb, "COMMIT") == 0;
        if (l->broken) {
            // the server rolled the transaction back when the connection went
            if (!commit) return {};
            // COMMIT was never sent on this link, so nothing was stored and the outcome is not
            // marked unknown.
            if (l->timedOut) return failure(l, Result(), path);
            return DbError::diskError(path, QStringLiteral("데이타베이스 서버와의 연결이 끊어졌습니다"));
        }
        // Read before the commit because libpq gives 0 once the connection is lost;
        // commitSettled() needs the number to find the process.
        const int process = PQbackendPID(l->pg);
        Result r = runText(l, verb);
        if (!r.ok()) {
            DbError e = failure(l, r, path);
            // a commit whose answer the connection's end cut off may or may not have been stored
            if (commit && l->broken) {
                e.outcomeUnknown = true;
                e.serverProcess = process;
            }
            return e;
        }
        // The server answers COMMIT on a transaction that had already failed with success and the
        // tag ROLLBACK, so the tag and not the status tells whether anything was stored.
        const bool rolledBack = qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0;
        if (rolledBack) {
            // what the transaction set is undone with it
            forgetSettings(l);
            forgetTables(conninfo_);
        }
        if (rolledBack && commit)
            return DbError::make(kGenericError, QStringLiteral("'%1'의 저장이 실패하여 되돌렸습니다.").arg(path));
        return {};
    }

    QString conninfo_;
    QString schema_;
    quint32 oid_ = 0;
    int busyTimeoutMs_ = 5000;
    Link* tx_ = nullptr;
};

}  // namespace

std::shared_ptr<Connection> open(const DatabasePlace& place, OpenMode mode, DbError& error) {
    auto c = std::make_shared<ServerConnection>(place, mode);
    bool found = false;
    // The connection is handed out only after attach() has filled oid_, on which the write lock
    // and the catalog calls depend.
    if ((error = c->attach(found))) return nullptr;
    if (!found) {
        error = {kFileNotFound, QStringLiteral("'%1' 데이타베이스를 서버에서 찾을 수 없습니다 ('%2').").arg(place.schema, place.file)};
        return nullptr;
    }
    return c;
}

// Makes sure that the outcome of a cut-off commit can change no more; it does not say whether the
// commit was stored.
DbError commitSettled(const DbError& cut, bool& settled) {
    settled = !cut.outcomeUnknown;
    if (settled) return {};
    DbError e;
    const QString conninfo = serverConnection(e);
    if (e) return e;
    Link* l = Session::get().freeLink(conninfo, e);
    if (!l) return e;
    // the process is asked to end and given a moment; one still there (a server that hangs) is not settled yet
    const int wait = std::min(1000, statementTimeoutMs() / 2);
    // No row means the process is gone, or its number now belongs to another user's process, and
    // coalesce makes that true. Otherwise pg_terminate_backend waits up to the given milliseconds,
    // 1000 with the default time-out, and returns false when the process is still there.
    Result r = run(l,
                   "SELECT coalesce((SELECT pg_terminate_backend(pid, $2::int) FROM pg_stat_activity WHERE pid = $1::int "
                   "AND usename = current_user), true)",
                   {cut.serverProcess, wait});
    if (!r.ok()) return failure(l, r, QStringLiteral("데이타베이스 서버"));
    settled = qstrcmp(PQgetvalue(r.get(), 0, 0), "t") == 0;
    return {};
}

std::shared_ptr<Connection> create(const DatabasePlace& place, DbError& error) {
    error = {};
    Link* l = Session::get().freeLink(place.connection, error);
    if (!l) return nullptr;
    if ((error = catalog::createSchema(l, place.schema, QStringLiteral("서버의 %1").arg(place.schema)))) return nullptr;
    return open(place, OpenMode::ReadWrite, error);
}

}  // namespace qel::db::server
