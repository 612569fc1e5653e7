/*
 * Sends SQL straight through the SQLite or libpq C API and reads back each value of the result, so
 * the time taken covers a whole read. The constructor resolves the setting and fills one of two
 * handles, and run() chooses its path by whether the server handle is set. A SQLite handle belongs
 * to its object and closes with it, while server connections sit in a table shared by the objects
 * and outlive them.
 */
#include "BareQuery.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QHash>

#include "platform/db/DatabasePlace.h"
#include "platform/db/server/ServerDialect.h"

namespace qel::bench {

namespace {

// The bare statements' connection to each server, opened once.
PGconn* serverConnection(const QString& conninfo) {
    static QHash<QString, PGconn*> connections;
    // A new key starts as a null pointer, and the reference lets the connection made below be
    // stored in the table itself.
    PGconn*& pg = connections[conninfo];
    if (!pg) {
        pg = PQconnectdb(conninfo.toUtf8().constData());
        if (PQstatus(pg) != CONNECTION_OK) qFatal("%s: %s", qPrintable(conninfo), PQerrorMessage(pg));
    }
    return pg;
}

void mustRun(PGconn* pg, const QByteArray& sql) {
    PGresult* r = PQexec(pg, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) qFatal("%s: %s", sql.constData(), PQerrorMessage(pg));
    PQclear(r);
}

}  // namespace

Bare::Bare(const QString& setting, bool write) {
    const db::DatabasePlace place = db::databasePlace(setting);
    if (place.error) qFatal("%s", qPrintable(place.error.description));
    if (place.engine == db::Engine::Server) {
        pg_ = serverConnection(place.connection);
        // the schema's tables, and the case-insensitive text type with its operators
        QByteArray schema = place.schema.toUtf8();
        // Doubling keeps a quote inside the quoted identifier: a"b is sent as "a""b". The path
        // belongs to the shared connection, so the latest Bare made on a server sets it for the
        // earlier ones too.
        schema.replace('"', "\"\"");
        mustRun(pg_, "SET search_path TO \"" + schema + "\", qel_ext, public");
        return;
    }
    const QByteArray path = place.file.toUtf8();
    // Without the create flag a missing file fails here instead of being timed as a new, empty
    // database.
    if (sqlite3_open_v2(path.constData(), &db_, write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("%s: %s", path.constData(), sqlite3_errmsg(db_));
}

Bare::~Bare() {
    if (db_) sqlite3_close(db_);
}

int Bare::run(const QByteArray& sql, const std::vector<QByteArray>& params) {
    return pg_ ? runServer(sql, params) : runFile(sql, params);
}

int Bare::runFile(const QByteArray& sql, const std::vector<QByteArray>& params) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db_));
    int i = 1;
    // Parameters count from 1. SQLITE_STATIC makes no copy, which holds because params outlives
    // the statement finalized below.
    for (const QByteArray& p : params) sqlite3_bind_text(st, i++, p.constData(), static_cast<int>(p.size()), SQLITE_STATIC);
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Asking for the text makes SQLite decode and convert the column, work that stepping alone
        // would leave out.
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    if (rc != SQLITE_DONE) qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return rows;
}

int Bare::runServer(const QByteArray& sql, const std::vector<QByteArray>& params) {
    // SQLite's "BEGIN IMMEDIATE" is the server's plain BEGIN
    const bool begin = sql.startsWith("BEGIN");
    const db::server::ServerStatement s = db::server::serverStatement(QString::fromUtf8(begin ? QByteArray("BEGIN") : sql));
    // the parameters as the server is given them: a LIKE's range after the statement's own
    QVariantList given;
    for (const QByteArray& p : params) given << QString::fromUtf8(p);
    const QByteArray& text = db::server::serverSql(s, given);
    const QVariantList all = db::server::serverParameters(s, given);
    // texts owns the bytes that values points into, so it must live until PQexecParams returns. A
    // null variant is sent as SQL NULL, an empty string as empty text.
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(static_cast<size_t>(all.size()));
    for (const QVariant& v : all) {
        texts.push_back(v.toString().toUtf8());
        values.push_back(v.isNull() ? nullptr : texts.back().constData());
    }
    // With no types given the server infers them from the statement; text parameters need no
    // lengths, and the last 0 asks for text results.
    PGresult* r = PQexecParams(pg_, text.constData(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) qFatal("%s: %s", text.constData(), PQerrorMessage(pg_));
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < PQnfields(r); ++c) benchmark::DoNotOptimize(PQgetvalue(r, row, c));
    PQclear(r);
    return rows;
}

}  // namespace qel::bench
