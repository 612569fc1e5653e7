#pragma once
// A bare query for the benchmarks: the SQLite C API alone, to set the services' times against.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include "platform/db/Database.h"

namespace qel::bench {

// Opens the database file of a setting read-only (or to write); run() steps a statement with text parameters to its
// end. A database or statement that fails ends the program: a comparison with work not done would mislead.
struct Bare {
    explicit Bare(const QString& setting, bool write = false) {
        const QByteArray path = db::databaseFile(setting).path.toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("%s: %s", path.constData(), sqlite3_errmsg(db));
    }
    ~Bare() { sqlite3_close(db); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    int run(const char* sql, std::initializer_list<QByteArray> params) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s: %s", sql, sqlite3_errmsg(db));
        int i = 1;
        for (const QByteArray& p : params) sqlite3_bind_text(st, i++, p.constData(), static_cast<int>(p.size()), SQLITE_STATIC);
        int rows = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        if (rc != SQLITE_DONE) qFatal("%s: %s", sql, sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return rows;
    }
    sqlite3* db = nullptr;
};

}  // namespace qel::bench
