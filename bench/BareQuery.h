#pragma once
// A bare query for the benchmarks, to set the services' times against: the SQLite C API alone on a database file, or
// libpq alone on the database server (the statement in the server's dialect, on one connection the bare statements
// keep). Which one follows the data folder, as the services' own databases do.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace qel::bench {

// Opens the database of a setting read-only (or to write); run() steps a statement with text parameters to its end.
// A database or statement that fails ends the program: a comparison with work not done would mislead.
class Bare {
public:
    explicit Bare(const QString& setting, bool write = false);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // The rows the statement gave.
    int run(const char* sql, std::initializer_list<QByteArray> params) { return run(QByteArray(sql), std::vector<QByteArray>(params)); }
    int run(const QByteArray& sql, const std::vector<QByteArray>& params);

private:
    int runFile(const QByteArray& sql, const std::vector<QByteArray>& params);
    int runServer(const QByteArray& sql, const std::vector<QByteArray>& params);

    sqlite3* db_ = nullptr;
    pg_conn* pg_ = nullptr;
};

}  // namespace qel::bench
