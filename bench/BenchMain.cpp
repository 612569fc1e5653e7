/*
 * Runs the registered benchmarks once on the data folder's files and, when asked, a second time
 * after copying the folder onto a database server. One reporter lives through both passes and
 * files each time under its benchmark name and the backend set at that moment, so the table can be
 * printed only at the end. What switches the folder to the server is a setting file: it is written
 * after the copy has succeeded and removed again after the second pass.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "ServerCopy.h"
#include "TestServer.h"
#include "platform/db/DatabasePlace.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"

namespace qel::bench {

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The column the next times go to. printTable looks up "files" and "server" by these exact
    // words, so another value would be stored but not shown.
    std::string backend = "files";

    void ReportRuns(const std::vector<Run>& runs) override {
        // The factor turns the run's unit into nanoseconds and 1e-6 turns those into milliseconds:
        // 300 microseconds give 300 * 1e3 * 1e-6 = 0.3. A name reported twice for a backend keeps
        // its last time.
        for (const Run& r : runs) times_[r.benchmark_name()][backend] = r.GetAdjustedRealTime() * 1e-6 * timeUnitFactor(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {}  // the table comes once both backends ran

    void printTable() const {
        std::printf("\n%-44s %10s %10s %7s %10s %10s %7s %9s\n", "service (ms)", "files", "bare", "ratio", "server", "bare", "ratio",
                    "srv/files");
        for (const auto& [name, on] : times_) {
            // A bare run has no line of its own; its times appear beside the service it is named
            // after.
            if (name.ends_with("/bare")) continue;
            const auto bare = times_.find(name + "/bare");
            // -1 stands for a time not measured, which number() and ratio() print as "-".
            const auto cell = [](const std::map<std::string, double>& m, const char* b) {
                const auto it = m.find(b);
                return it == m.end() ? -1.0 : it->second;
            };
            const double files = cell(on, "files"), server = cell(on, "server");
            const double filesBare = bare == times_.end() ? -1 : cell(bare->second, "files");
            const double serverBare = bare == times_.end() ? -1 : cell(bare->second, "server");
            std::printf("%-44s %10s %10s %7s %10s %10s %7s %9s\n", name.c_str(), number(files, 3).c_str(), number(filesBare, 3).c_str(),
                        ratio(files, filesBare).c_str(), number(server, 3).c_str(), number(serverBare, 3).c_str(),
                        ratio(server, serverBare).c_str(), ratio(server, files).c_str());
        }
    }

private:
    static std::string number(double v, int digits) {
        if (v < 0) return "-";
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", digits, v);
        return b;
    }
    // The test of b also keeps a zero time from being divided by: 3.0 over 1.5 gives "2.00", 3.0
    // over 0 gives "-".
    static std::string ratio(double a, double b) { return a < 0 || b <= 0 ? "-" : number(a / b, 2); }
    static double timeUnitFactor(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            default: return 1e9;
        }
    }
    std::map<std::string, std::map<std::string, double>> times_;  // name, backend: milliseconds
};

QString serverSettingFile() { return paths::dataRoot() + u'/' + db::kServerSettingFile; }

// An empty database of a server for the copy of the folder; empty, with the reason, when there is none.
QString benchmarkServer(QString& why) {
    // A server named in the environment wins over one started here; a variable set to nothing
    // counts as not set.
    if (const char* named = std::getenv("QEL_BENCH_SERVER"); named && *named) return QString::fromLocal8Bit(named);
    testing::TestServer* server = testing::TestServer::get(why);
    return server ? server->newDatabase(why) : QString();
}

// Copies the data folder's databases onto the server and names it in database.ini; false, with the reason, on a failure.
bool moveOntoServer(const QString& connection, QString& why) {
    std::fprintf(stderr, "copying the benchmark data folder onto the database server\n");
    for (const copy::DatabaseCopy& c : copy::copyDataFolder(paths::dataRoot(), connection)) {
        // A database copied by an earlier run counts as done. The first other outcome ends the
        // copy with its file and message as the reason.
        if (c.outcome == copy::DatabaseCopy::Outcome::Copied || c.outcome == copy::DatabaseCopy::Outcome::CopiedBefore) continue;
        why = c.file + QStringLiteral(": ") + c.message;
        return false;
    }
    // Written last, so that a copy that stopped halfway never becomes the folder's database.
    if (!ini::writeProfileString(serverSettingFile(), QStringLiteral("server"), QStringLiteral("connection"), connection)) {
        why = QStringLiteral("cannot write ") + serverSettingFile();
        return false;
    }
    return true;
}

void useFilesOnly() { QFile::remove(serverSettingFile()); }

}  // namespace

int runBenchmarks(int argc, char** argv, Backends backends) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (backends == Backends::Both) {
        QString why;
        const QString connection = benchmarkServer(why);
        if (!connection.isEmpty() && moveOntoServer(connection, why)) {
            reporter.backend = "server";
            benchmark::RunSpecifiedBenchmarks(&reporter);
        } else {
            std::fprintf(stderr, "the benchmarks on the database server did not run: %s\n", qPrintable(why));
        }
        useFilesOnly();  // the folder stays a folder of files for the next run
    }
    // Printed even when the server pass did not run; its columns then show "-".
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qel::bench
