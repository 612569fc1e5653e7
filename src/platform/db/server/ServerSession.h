#pragma once
// The process's connections to the database server, and the server's failures as the layer's errors (the server
// engine's own; nothing outside src/platform/db includes this).
#include <libpq-fe.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

#include "platform/db/DbError.h"

namespace qel::db::server {

// A result that frees itself.
class Result {
public:
    explicit Result(PGresult* r = nullptr) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result& operator=(Result&& o) noexcept {
        std::swap(r_, o.r_);
        return *this;
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return r_; }
    ExecStatusType status() const { return r_ ? PQresultStatus(r_) : PGRES_FATAL_ERROR; }
    bool ok() const { return status() == PGRES_COMMAND_OK || status() == PGRES_TUPLES_OK; }

private:
    PGresult* r_;
};

// One connection to the server.
struct Link {
    PGconn* pg = nullptr;
    QString conninfo;
    QString schema;              // the schema its search path names now
    int lockTimeoutMs = -1;      // its lock_timeout now
    int statementTimeoutMs = -1; // its statement_timeout now
    const void* owner = nullptr; // the database whose transaction runs on it
    bool broken = false;         // the server dropped it: every statement on it fails, and it is never reused
    bool timedOut = false;       // it broke because the server did not answer a statement in time
    QHash<QByteArray, QByteArray> kept;  // the statements prepared on it, by schema and text: their names
    QHash<QByteArray, int> runs;         // how often each statement not yet prepared ran
    int keptNames = 0;
    ~Link();
};

class Session {
public:
    static Session& get();
    // A connection to `conninfo` that no transaction holds, opened when there is none; one the server dropped
    // while it was idle is opened anew. Null, with the failure in `error`, when the server cannot be reached, and
    // at once, without a try, once the running user action could not reach it (LockWait.h).
    Link* freeLink(const QString& conninfo, DbError& error);
    // Marks a connection that broke: the next operation opens a new one. The connection itself stays until no
    // transaction holds it, so that the transaction it cut off fails to its end instead of going on elsewhere.
    void drop(Link* link);
    void closeAll();
    // The schema that holds the case-insensitive text type, as the server names it (`qel_ext` when we made it).
    QString textTypeSchema(Link* link, DbError& error);

private:
    std::vector<std::unique_ptr<Link>> links_;
    long pid_ = 0;  // a child process after fork() leaves its parent's connections alone
    QString textTypeSchema_;
    QString textTypeConninfo_;
};

// How long the layer waits for a statement's answer: a little longer than the statement may run
// (statementTimeoutMs()), so that a server that is there cuts the statement off itself and the connection stays.
int answerWaitMs();

// Every call below waits for the server's answer at most answerWaitMs(); a server that has not answered by then
// has its connection dropped (`timedOut`), and the result is a failure.

// Runs one statement with text parameters (bytes as binary); the result, which may be a failure.
Result run(Link* link, const QByteArray& sql, const QVariantList& params);
// Runs statements without parameters (several, separated by semicolons); the last result, or the first failure.
Result runText(Link* link, const QByteArray& sql);
// The same for a statement whose plan may be kept: from its second run on it is prepared on the connection once,
// and the server plans it anew only when it finds that worth it (a SQLite file keeps its prepared statements; the
// server otherwise plans each run, which costs more than reading a few rows by an index). Not for a statement
// whose best plan depends on its values (a LIKE's range). `ofSchema`: its names are of the schema the connection
// reads (else of the server's catalog only).
Result runKept(Link* link, const QByteArray& sql, const QVariantList& params, bool ofSchema = true);
// The layer's error for a failed result; `what` names the database. A lost connection is dropped; a server that did
// not answer in time is one the running user action tries no more (LockWait.h).
DbError failure(Link* link, const Result& r, const QString& what);
// Whether the connection broke (rather than the statement failing on the server).
bool lost(const Link* link, const Result& r);

// Quotes an identifier as the server folds it (lower case).
QByteArray serverName(const QString& name);
QByteArray serverLiteral(const QString& text);

}  // namespace qel::db::server
