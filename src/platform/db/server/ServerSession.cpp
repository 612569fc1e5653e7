/*
 * Keeps the process's connections to the PostgreSQL server and runs statements on them within a
 * bounded wait. A caller takes a Link from freeLink(), sends with run(), runText() or runKept(),
 * and turns a Result that is not ok into a DbError with failure(), which also marks a lost link
 * broken. Broken links stay in the list until a later freeLink() removes them, so pointers still
 * in use hold. A server that could not be reached or did not answer is recorded through lockwait,
 * and freeLink() refuses while that record stands.
 */
#include "platform/db/server/ServerSession.h"

#include <poll.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include "platform/db/LockWait.h"
#include "platform/db/server/ServerConnect.h"
#include "platform/db/server/ServerEngine.h"

namespace qel::db::server {

// pg is null when a forked child has let go of a link, since PQfinish there would end the parent's
// session on the shared socket.
Link::~Link() {
    if (pg) PQfinish(pg);
}

Session& Session::get() {
    static Session s;
    return s;
}

namespace {

// The server's text of a failure, one line.
QString serverText(const Link* link, const Result& r) {
    const char* m = r.get() ? PQresultErrorMessage(r.get()) : nullptr;
    if ((!m || !*m) && link && link->pg) m = PQerrorMessage(link->pg);
    return QString::fromUtf8(m ? m : "").trimmed().section(u'\n', 0, 0);
}

// Whether an idle connection was closed by the server (a restart, an administrator): what it sent meanwhile is
// read, and the end of the connection shows.
bool droppedWhileIdle(PGconn* pg) {
    if (PQstatus(pg) != CONNECTION_OK) return true;
    // This poll does not wait: with nothing to read, the connection counts as standing. After a
    // restart of the server the socket is readable, and PQconsumeInput finds its end.
    pollfd p{PQsocket(pg), POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if (!PQconsumeInput(pg)) return true;
    return PQstatus(pg) != CONNECTION_OK;
}

}  // namespace

// Returns a link without an owner, connecting only when none is left. Session keeps ownership: a
// link not reserved by a transaction may be erased by a later freeLink(), so the pointer is not to
// be kept from one operation to the next.
Link* Session::freeLink(const QString& conninfo, DbError& error) {
    error = {};
    if (const DbError* failed = lockwait::serverFailure()) {
        error = *failed;  // the action has met a server it could not reach: it does not wait for it again
        return nullptr;
    }
    if (pid_ != static_cast<long>(getpid())) {
        // the connections of the parent process stay the parent's: never used or closed here
        for (std::unique_ptr<Link>& l : links_) l.release()->pg = nullptr;  // NOLINT(bugprone-unused-return-value)
        links_.clear();
        textTypeSchema_.clear();
        pid_ = static_cast<long>(getpid());
    }
    for (auto it = links_.begin(); it != links_.end();) {
        Link* l = it->get();
        // A link with an owner is kept even when broken, because the connection in that
        // transaction still points at it.
        if (!l->owner && (l->broken || l->conninfo != conninfo)) {
            it = links_.erase(it);  // broken, or another server or database on it: this process has moved on
            continue;
        }
        if (!l->owner && droppedWhileIdle(l->pg)) {
            it = links_.erase(it);
            continue;
        }
        if (!l->owner) return l;
        ++it;
    }
    PGconn* pg = connectTo(conninfo, error);
    if (!pg) {
        lockwait::serverFailed(error);
        return nullptr;
    }
    auto link = std::make_unique<Link>();
    link->pg = pg;
    link->conninfo = conninfo;
    links_.push_back(std::move(link));
    return links_.back().get();
}

// Only marks the link, as callers up the stack still use the pointer; freeLink() erases it later.
void Session::drop(Link* link) { link->broken = true; }

// Transactions must be finished first, since the tx_ of an open one would point at a destroyed
// link.
void Session::closeAll() {
    if (pid_ == static_cast<long>(getpid())) links_.clear();
    else for (std::unique_ptr<Link>& l : links_) l.release()->pg = nullptr;  // NOLINT(bugprone-unused-return-value)
    links_.clear();
    textTypeSchema_.clear();
}

// An empty answer without an error means the database has no citext type. Only a found schema is
// remembered, so a type added later is noticed at the next call.
QString Session::textTypeSchema(Link* link, DbError& error) {
    error = {};
    if (!textTypeSchema_.isEmpty() && textTypeConninfo_ == link->conninfo) return textTypeSchema_;
    Result r = run(link,
                   "SELECT n.nspname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                   "WHERE t.typname = 'citext' ORDER BY n.nspname = 'qel_ext' DESC LIMIT 1",
                   {});
    if (!r.ok()) {
        error = failure(link, r, QStringLiteral("데이타베이스 서버"));
        return {};
    }
    if (PQntuples(r.get()) == 0) return {};
    textTypeSchema_ = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    textTypeConninfo_ = link->conninfo;
    return textTypeSchema_;
}

namespace {

// A statement's values as the server is given them: text, bytes as binary.
struct Values {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Values(const QVariantList& params)
        : texts(static_cast<size_t>(params.size())), values(texts.size()), lengths(texts.size()), formats(texts.size()) {
        for (qsizetype i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            const auto at = static_cast<size_t>(i);
            if (v.isNull()) continue;
            switch (v.typeId()) {
                case QMetaType::Bool: texts[at] = v.toBool() ? "1" : "0"; break;
                case QMetaType::Double:
                // 17 digits bring a double back unchanged: 0.1 goes as 0.10000000000000001.
                case QMetaType::Float: texts[at] = QByteArray::number(v.toDouble(), 'g', 17); break;
                case QMetaType::QByteArray:
                    texts[at] = v.toByteArray();
                    formats[at] = 1;
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short: texts[at] = QByteArray::number(v.toLongLong()); break;
                default: texts[at] = v.toString().toUtf8(); break;
            }
            values[at] = texts[at].constData();
            lengths[at] = static_cast<int>(texts[at].size());
        }
    }
    int count() const { return static_cast<int>(texts.size()); }
};

constexpr int kMaxKept = 500;     // statements prepared on one connection
constexpr int kMaxCounted = 2000; // statements counted before they are prepared

}  // namespace

namespace {

int g_statementTimeoutMs = kDefaultStatementTimeoutMs;

// Waits up to the deadline for the socket to be ready for `events`; false when the deadline passed first.
bool waitFor(PGconn* pg, short events, const QElapsedTimer& clock, qint64 limitMs) {
    for (;;) {
        // The deadline is looked at before each poll of at most a second, so signals that
        // interrupt poll do not lengthen the wait.
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0) return false;
        pollfd p{PQsocket(pg), events, 0};
        const int n = poll(&p, 1, static_cast<int>(std::min<qint64>(left, 1000)));
        if (n > 0 || (n < 0 && errno != EINTR)) return true;  // libpq reads what came, or what went wrong
    }
}

// The answer to what was just sent on the connection, as PQexec gives it: the last result, or the first failure.
// A server that does not answer within answerWaitMs() is given up: the connection is marked broken and timed out.
Result answer(Link* link, bool sent) {
    PGconn* pg = link->pg;
    if (!sent) return Result();
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = answerWaitMs();
    const auto timedOut = [link] {
        link->timedOut = true;
        Session::get().drop(link);
        return Result();
    };
    // Input is read while sending too: a server blocked on its own output would otherwise stop
    // reading, and both sides would wait.
    for (int f; (f = PQflush(pg)) != 0;) {
        if (f < 0) return Result();
        if (!waitFor(pg, POLLIN | POLLOUT, clock, limit)) return timedOut();
        if (!PQconsumeInput(pg)) return Result();
    }
    PGresult* kept = nullptr;
    for (;;) {
        // PQgetResult would block without a limit while an answer is incomplete, so it is called
        // only when libpq has a result ready or the connection has ended.
        while (PQisBusy(pg)) {
            if (!waitFor(pg, POLLIN, clock, limit)) {
                PQclear(kept);
                return timedOut();
            }
            if (!PQconsumeInput(pg)) break;  // the connection ended: PQgetResult says so
        }
        PGresult* r = PQgetResult(pg);
        if (!r) break;
        // A text of two statements gives two results: the second replaces the first, unless the
        // first is an error, which then stays. A result is either cleared here or handed to the
        // caller.
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(r);
        } else {
            PQclear(kept);
            kept = r;
        }
        if (PQstatus(pg) == CONNECTION_BAD) break;
    }
    return Result(kept);
}

}  // namespace

int statementTimeoutMs() { return g_statementTimeoutMs; }
// Longer than the server's own bound, so that its cancellation normally arrives first: 30000 gives
// 32000, and 1000 gives 1500.
int answerWaitMs() { return g_statementTimeoutMs + std::min(kAnswerGraceMs, g_statementTimeoutMs / 2); }
// At least 1, because the server takes a statement_timeout of 0 as no limit.
void setStatementTimeout(int milliseconds) { g_statementTimeoutMs = std::max(1, milliseconds); }

// Parameter types are left to the server to infer, and results come as text, which
// ServerCursor::value() parses.
Result run(Link* link, const QByteArray& sql, const QVariantList& params) {
    if (link->broken) return Result();
    const Values v(params);
    return answer(link, PQsendQueryParams(link->pg, sql.constData(), v.count(), nullptr, v.values.data(), v.lengths.data(),
                                          v.formats.data(), 0) == 1);
}

Result runText(Link* link, const QByteArray& sql) {
    if (link->broken) return Result();
    return answer(link, PQsendQuery(link->pg, sql.constData()) == 1);
}

// Prepares a statement the second time it is used: the first run counts 1 and goes through run(),
// the second counts 2, is prepared under a name such as qel_1 and runs from there, and later ones
// find it in kept. Once kept is full, further statements run unprepared.
Result runKept(Link* link, const QByteArray& sql, const QVariantList& params, bool ofSchema) {
    if (link->broken) return Result();
    // With ofSchema the same text is prepared once for each schema, as its table names mean other
    // tables there. The zero byte keeps schema and text apart.
    const QByteArray key = (ofSchema ? link->schema.toUtf8() : QByteArray()) + '\0' + sql;
    auto it = link->kept.constFind(key);
    if (it == link->kept.constEnd()) {
        if (link->kept.size() >= kMaxKept) return run(link, sql, params);
        if (link->runs.size() >= kMaxCounted) link->runs.clear();
        if (++link->runs[key] < 2) return run(link, sql, params);
        link->runs.remove(key);
        const QByteArray name = "qel_" + QByteArray::number(++link->keptNames);
        Result prepared = answer(link, PQsendPrepare(link->pg, name.constData(), sql.constData(), 0, nullptr) == 1);
        if (!prepared.ok()) return prepared;
        it = link->kept.insert(key, name);
    }
    const Values v(params);
    Result r = answer(link, PQsendQueryPrepared(link->pg, it->constData(), v.count(), v.values.data(), v.lengths.data(),
                                                v.formats.data(), 0) == 1);
    if (r.status() == PGRES_FATAL_ERROR && r.get() && qstrcmp(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "0A000") == 0) {
        // the table's columns changed since it was prepared, and its rows no longer have the columns it named: it is
        // prepared anew the next time; outside a transaction it runs again at once, as a statement of its own
        link->kept.erase(it);
        if (PQtransactionStatus(link->pg) == PQTRANS_IDLE) return run(link, sql, params);
    }
    return r;
}

// No result at all counts as lost, since the run functions give none when the link was already
// broken or the send failed.
bool lost(const Link* link, const Result& r) { return link->broken || !r.get() || PQstatus(link->pg) != CONNECTION_OK; }

namespace {

// The server did not answer in time: the running action tries it no more.
DbError notAnswered(const QString& what) {
    const DbError e = DbError::serverUnreachable(
        kDiskError, DbError::diskError(what, QStringLiteral("데이타베이스 서버가 %1초 안에 답하지 않았습니다").arg((statementTimeoutMs() + 999) / 1000))
                        .description);
    lockwait::serverFailed(e);
    return e;
}

}  // namespace

// Turns a failed Result into the program's error and updates the link. A time-out is looked at
// first, since it leaves an empty Result that lost() would report as a dropped connection. The
// SQLSTATE is read only after lost() has ruled out a missing result.
DbError failure(Link* link, const Result& r, const QString& what) {
    if (link->timedOut) {
        if (const DbError* failed = lockwait::serverFailure()) return *failed;
        return notAnswered(what);
    }
    const QString text = serverText(link, r);
    if (lost(link, r)) {
        Session::get().drop(link);
        return DbError::diskError(what, QStringLiteral("데이타베이스 서버와의 연결이 끊어졌습니다: %1").arg(text));
    }
    const QByteArray state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const QString table = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_TABLE_NAME));
    // Lock time-out, deadlock and serialization failure: another transaction stood in the way, and
    // each is reported as locked.
    if (state == "55P03" || state == "40P01" || state == "40001") {
        lockwait::gaveUp();
        return DbError::locked(what);
    }
    if (state == "23505") return DbError::duplicateValue(table.isEmpty() ? what : table);
    if (state == "42P01") {
        // The name is picked from the message: relation "visits" does not exist gives visits.
        // Without a quoted name the whole text is used.
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        const QRegularExpressionMatch m = quoted.match(text);
        return DbError::tableNotFound(m.hasMatch() ? m.captured(1) : text);
    }
    if (state == "42703") return {kItemNotFound, QStringLiteral("'%1' 항목을 찾을 수 없습니다 (%2).").arg(what, text)};
    if (state == "25006") return DbError::readOnly(what);
    if (state == "57014") return notAnswered(what);  // the statement time-out: the server cut it off
    if (state == "22003") return {kNumericOverflow, QStringLiteral("'%1'에 넣을 숫자가 범위를 벗어납니다 (%2).").arg(what, text)};
    if (state == "22P02") return {kTypeMismatch, QStringLiteral("'%1'에 넣을 값의 형식이 맞지 않습니다 (%2).").arg(what, text)};
    if (state == "22001") return {kFieldTooSmall, QStringLiteral("'%1'에 넣을 자료가 너무 깁니다 (%2).").arg(what, text)};
    if (state == "42501" || state.startsWith("28"))
        return {kCannotOpen, QStringLiteral("'%1'을(를) 열 수 없습니다. 사용 권한을 확인하세요 (%2).").arg(what, text)};
    if (state.startsWith("53")) return {kResourceExceeded, QStringLiteral("시스템 자원이 부족합니다 (%1).").arg(text)};
    if (state.startsWith("08") || state.startsWith("57P")) {
        Session::get().drop(link);
        return DbError::diskError(what, text);
    }
    return {kGenericError, QStringLiteral("데이타베이스 오류입니다 (%1: %2).").arg(what, text)};
}

// Folds to lower case and then quotes, so reserved words work as names and Key and KEY are one:
// My"Key gives "my""key".
QByteArray serverName(const QString& name) {
    QByteArray n = name.toLower().toUtf8();
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

QByteArray serverLiteral(const QString& text) {
    QByteArray t = text.toUtf8();
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

namespace {

QString& source() {
    static QString words = QStringLiteral("database.ini의 connection");
    return words;
}

}  // namespace

QString connectionSource() { return source(); }
void setConnectionSource(const QString& words) { source() = words; }

QString checkedConnection(const QString& value, DbError& error) {
    error = {};
    const QString v = value.trimmed();
    QString conninfo = v;
    if (!v.contains(u'=') && !v.contains(QStringLiteral("://"))) {
        QString name = v;
        // Backslashes are doubled first; the other order would double those added for quotes. The
        // name a'b gives service='a\'b'.
        conninfo = QStringLiteral("service='%1'").arg(name.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")));
    }
    char* why = nullptr;
    // Only parses the string, without connecting. The options hold what the string itself gives,
    // so a password kept in a service file or ~/.pgpass does not count here.
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &why);
    if (!options) {
        error = DbError::serverUnreachable(kCannotOpen, QStringLiteral("%1을(를) 읽을 수 없습니다 (%2).")
                                                            .arg(connectionSource(), QString::fromUtf8(why ? why : "").trimmed()));
        PQfreemem(why);
        return {};
    }
    bool password = false;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val) password = true;
    PQconninfoFree(options);
    if (password) {
        error = DbError::serverUnreachable(kCannotOpen, QStringLiteral("%1에 비밀번호가 있어 쓰지 않습니다. 비밀번호는 그곳에서 지우고 "
                                                                       "사용자의 ~/.pgpass(또는 libpq의 서비스 파일)에 두세요.")
                                                            .arg(connectionSource()));
        return {};
    }
    return conninfo;
}

QString databaseNamed(const QString& connection) {
    const QString v = connection.trimmed();
    const bool service = !v.contains(u'=') && !v.contains(QStringLiteral("://"));
    if (service) return v;
    // A string that cannot be parsed gives null options: the loop is skipped and the result is
    // empty.
    PQconninfoOption* options = PQconninfoParse(v.toUtf8().constData(), nullptr);
    QString dbname, serviceName;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (qstrcmp(o->keyword, "dbname") == 0 && o->val) dbname = QString::fromUtf8(o->val);
        if (qstrcmp(o->keyword, "service") == 0 && o->val) serviceName = QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    return dbname.isEmpty() ? serviceName : dbname;
}

void disconnect() { Session::get().closeAll(); }

}  // namespace qel::db::server
