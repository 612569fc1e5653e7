// qel-copy-to-server: copies a data folder's databases into the schemas of a PostgreSQL server.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "ServerCopy.h"
#include "platform/db/DatabasePlace.h"
#include "platform/paths/DataFolder.h"

namespace {

// One line redrawn in place on a terminal: a bar, the share done and the table.
void showProgress(qint64 done, qint64 total, const QString& table) {
    // The bar and the percentage multiply before they divide, so integer division keeps its
    // precision: 500 rows of 2000 give 500 * 30 / 2000 = 7 marks and 25%. With no rows to copy at
    // all, the bar is full at 100% and nothing is divided by zero.
    constexpr int kWidth = 30;
    const int filled = total > 0 ? static_cast<int>(done * kWidth / total) : kWidth;
    // The carriage return goes back to the start of the line without ending it, and the fixed
    // widths let a short table name overwrite a longer one drawn before it.
    std::fprintf(stderr, "\r[%s%s] %3d%% %-24s", QByteArray(filled, '#').constData(), QByteArray(kWidth - filled, ' ').constData(),
                 total > 0 ? static_cast<int>(done * 100 / total) : 100, table.left(24).toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace

// Exits with 2 when --server is missing, with 1 when a database was refused or failed or a file
// could not be moved aside, and otherwise with 0, also for a folder without databases.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qel-copy-to-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Copies the databases of a data folder ($QEL_ROOT, default ~/.local/share/qel; not its Setup.db) into the "
                       "schemas of a PostgreSQL server, one transaction per database. A schema that already holds rows is "
                       "left as it is."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("The data folder to copy."), QStringLiteral("folder"));
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("The server: a libpq connection string or service name (no password; "
                                                         "libpq's ~/.pgpass holds it)."),
                                          QStringLiteral("conninfo"));
    parser.addOption(rootOption);
    parser.addOption(serverOption);
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);
    if (!parser.isSet(serverOption)) {
        std::fprintf(stderr, "qel-copy-to-server: --server is missing\n");
        return 2;
    }
    // This has to come before the first dataRoot() call: the copy, the relative names in the
    // report and the move at the end each ask for the root again and must get the same folder.
    if (parser.isSet(rootOption)) qel::paths::setDataRoot(parser.value(rootOption));
    qel::db::setServerConnectionSource(QStringLiteral("--server"));
    // The bar is drawn on stderr, so that stream is tested; stdout can go to a file without losing
    // it. Otherwise an empty Progress is passed, which copyTable checks before calling.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const auto copies = qel::copy::copyDataFolder(qel::paths::dataRoot(), parser.value(serverOption),
                                                  terminal ? qel::copy::Progress(showProgress) : qel::copy::Progress());
    // Blanks out the last bar, which takes 62 columns with plain ASCII table names, and returns to
    // the line's start for the report.
    if (terminal) std::fprintf(stderr, "\r%*s\r", 70, "");
    int status = 0;
    int copied = 0;
    using Outcome = qel::copy::DatabaseCopy::Outcome;
    for (const auto& c : copies) {
        // a file by its place in the data folder; a connection refused before any file by the option it came in
        const QByteArray file = c.file.isEmpty() ? QByteArrayLiteral("--server")
                                                 : QDir(qel::paths::dataRoot()).relativeFilePath(c.file).toUtf8();
        switch (c.outcome) {
            case Outcome::Copied:
                // Databases found already on the server are not counted, so a repeated run can
                // report 0 copied and still succeed.
                ++copied;
                std::printf("%s -> %s: copied\n", file.constData(), c.schema.toUtf8().constData());
                for (const auto& [table, rows] : c.rows) std::printf("    %-20s %10lld rows\n", table.toUtf8().constData(), rows);
                break;
            case Outcome::CopiedBefore:
                std::printf("%s -> %s: already on the server, nothing copied\n", file.constData(), c.schema.toUtf8().constData());
                break;
            case Outcome::Refused:
            case Outcome::Failed:
                // One such database is enough for exit code 1, but the loop goes on so that the
                // others are still reported.
                status = 1;
                std::fprintf(stderr, "%s -> %s: %s %s\n", file.constData(), c.schema.toUtf8().constData(),
                             c.outcome == Outcome::Refused ? "refused:" : "failed:", c.message.toUtf8().constData());
                break;
        }
    }
    std::printf("%d of %d databases copied\n", copied, static_cast<int>(copies.size()));
    if (copies.empty()) std::printf("no database files in %s\n", qPrintable(qel::paths::dataRoot()));
    QString error;
    const QString aside = qel::copy::moveCopiedAside(qel::paths::dataRoot(), copies, error);
    if (!aside.isEmpty()) std::printf("the copied files are now in %s; the databases are on the server\n", qPrintable(aside));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        status = 1;
    }
    return status;
}
