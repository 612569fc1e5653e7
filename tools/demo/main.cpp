// qel-demo-data: creates the data folder of a demo clinic.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "DemoFolder.h"
#include "RunUndo.h"
#include "platform/db/LockWait.h"
#include "platform/db/DatabasePlace.h"
#include "platform/paths/DataFolder.h"
#include "platform/system/OffscreenDefault.h"

// Parses the command line, settles on a data root, and then either builds a demo clinic there or,
// with --workstation, a second folder for a clinic whose databases are on a server. Checks that
// need no cleanup come first; once the undo snapshot is taken and the folder exists, failures go
// through one lambda that reports, rolls back and gives the exit code. The creating functions
// report by string, where empty means success. Exit codes are 0 for done or nothing to do, 1 for a
// failure and 2 for --workstation without --server.
int main(int argc, char** argv) {
    // Must precede the QGuiApplication, whose constructor picks and loads the platform plugin.
    qel::sys::preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qel-demo-data"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the data folder of a demo clinic ($QEL_ROOT, default ~/.local/share/qel)."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("The data folder to create."), QStringLiteral("folder"));
    const QCommandLineOption ifMissing(QStringLiteral("if-missing"), QStringLiteral("Do nothing when the folder already holds Setup.db."));
    const QCommandLineOption serverOption(
        QStringLiteral("server"),
        QStringLiteral("Make the shared databases on this PostgreSQL server (a libpq connection string or service name, no "
                       "password) and name it in the folder's database.ini; Setup.db and the files stay in the folder."),
        QStringLiteral("conninfo"));
    const QCommandLineOption workstationOption(
        QStringLiteral("workstation"),
        QStringLiteral("With --server: the demo clinic's shared databases are on the server already; make another "
                       "workstation's data folder for them (Setup.db, layouts, report and INI files, database.ini)."));
    parser.addOption(rootOption);
    parser.addOption(ifMissing);
    parser.addOption(serverOption);
    parser.addOption(workstationOption);
    // Ends the process itself on --help or an unknown option, so nothing below has touched the
    // disk by then.
    parser.process(app);

    // Has to come before dataRoot() is read below, or the checks and the undo would look at the
    // default folder.
    if (parser.isSet(rootOption)) qel::paths::setDataRoot(parser.value(rootOption));
    qel::db::setServerConnectionSource(QStringLiteral("--server"));
    const QString root = qel::paths::dataRoot();
    // Setup.db alone marks a folder as taken: one that holds other files but no Setup.db is
    // accepted and filled.
    if (QFileInfo::exists(root + QStringLiteral("/Setup.db"))) {
        if (parser.isSet(ifMissing)) return 0;
        std::fprintf(stderr, "%s already holds a data folder (Setup.db); remove it first to make a new demo clinic.\n",
                     qPrintable(root));
        return 1;
    }
    const bool workstation = parser.isSet(workstationOption);
    if (workstation && !parser.isSet(serverOption)) {
        std::fprintf(stderr, "--workstation needs --server: the server that holds the clinic's shared databases\n");
        return 2;
    }
    // a refused run leaves the folder as it found it
    const qel::demo::RunUndo undo(root);
    const auto refuse = [&](const QString& why) {
        std::fprintf(stderr, "the demo data folder could not be made: %s\n", why.toUtf8().constData());
        if (!undo.undo()) std::fprintf(stderr, "some of what was made in %s could not be removed\n", qPrintable(root));
        return 1;
    };
    // Comes after the undo snapshot, so a folder made here counts as made by this run and goes
    // again on refusal.
    if (!QDir().mkpath(root)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(root));
        return 1;
    }
    const qel::db::LockWaitAction run;  // the server is tried once
    if (parser.isSet(serverOption)) {
        const QString failure = qel::demo::nameServer(parser.value(serverOption));
        if (!failure.isEmpty()) return refuse(failure);
    }
    qel::demo::DemoOptions options;
    options.printers = QPrinterInfo::availablePrinterNames();
    const QString failure = workstation ? qel::demo::createWorkstationFolder(options) : qel::demo::createDemoFolder(options);
    if (!failure.isEmpty()) {
        // Recognised by the message's Korean words for "already exists", so rewording that message
        // where it is produced silently loses this hint.
        if (parser.isSet(serverOption) && !workstation && failure.contains(QStringLiteral("이미 있습니다")))
            return refuse(failure + QStringLiteral("\nthe server holds a clinic already: another workstation's folder is made with --workstation"));
        return refuse(failure);
    }
    // Both formats must take exactly one string, the root.
    std::printf(workstation ? "demo workstation folder created in %s\n" : "demo clinic created in %s\n", qPrintable(root));
    return 0;
}
