#pragma once
// The clinic's shared databases on a PostgreSQL server, through libpq: each database a schema of the server's
// database (DatabasePlace.h). The process keeps one connection to the server and reuses it for every database;
// a second one only while a transaction of one database holds the first and another database is used meanwhile.
// A connection the server dropped is opened anew by the next operation; a write it cut off is reported as failed.
#include <QString>

#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/DatabasePlace.h"

namespace qel::db::server {

// The transaction-scoped advisory lock that lets one writer at a time into a schema, as a SQLite file lets one
// writer at a time: this number and the schema's object number.
inline constexpr int kWriteLockClass = 0x51454C;

// Opens the schema of `place`; a schema that does not exist is "not found" (never created here).
std::shared_ptr<Connection> open(const DatabasePlace& place, OpenMode mode, DbError& error);
// Creates the schema of `place` (the tools and the tests); an existing one is an error.
std::shared_ptr<Connection> create(const DatabasePlace& place, DbError& error);

// A connection string as database.ini may give it (a service name alone is `service=NAME`), refused when it holds
// a password.
QString checkedConnection(const QString& value, DbError& error);
// Where the connection was given, as messages about it name it: "database.ini의 connection" unless a tool says
// otherwise (its option).
QString connectionSource();
// The server's database a connection names (its dbname, or its service's name).
QString databaseNamed(const QString& connection);
void setConnectionSource(const QString& words);

// How long a statement may run on the server before it is cut off: 30 seconds unless changed, longer than the wait
// for a locked database. The layer waits for an answer a little longer (the grace, at most half the bound), then
// ends the connection itself; the running user action then tries the server no more.
inline constexpr int kDefaultStatementTimeoutMs = 30000;
inline constexpr int kAnswerGraceMs = 2000;
void setStatementTimeout(int milliseconds);
int statementTimeoutMs();

// Whether a commit whose outcome was not known is settled: the server's process that ran it has ended (it is asked
// to end now). An error when the server cannot be asked.
DbError commitSettled(const DbError& cut, bool& settled);

// Why a connection is refused for lack of TLS, by its host, hostaddr and sslmode as libpq resolved them (lists for
// several hosts): another host than a Unix socket, `localhost` or a loopback address needs `sslmode=verify-full`
// or `verify-ca`. Empty when it is fit to use.
QString tlsRefusal(const QString& host, const QString& hostaddr, const QString& sslmode);

// Closes the process's connections to the server (a test before it stops the server it started).
void disconnect();

}  // namespace qel::db::server
