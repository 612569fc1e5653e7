// qel-demo-data: creates the data folder of a demo clinic.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "DemoFolder.h"
#include "platform/paths/DataFolder.h"
#include "platform/system/OffscreenDefault.h"

int main(int argc, char** argv) {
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
    parser.addOption(rootOption);
    parser.addOption(ifMissing);
    parser.addOption(serverOption);
    parser.process(app);

    if (parser.isSet(rootOption)) qel::paths::setDataRoot(parser.value(rootOption));
    const QString root = qel::paths::dataRoot();
    if (QFileInfo::exists(root + QStringLiteral("/Setup.db"))) {
        if (parser.isSet(ifMissing)) return 0;
        std::fprintf(stderr, "%s already holds a data folder (Setup.db); remove it first to make a new demo clinic.\n",
                     qPrintable(root));
        return 1;
    }
    if (!QDir().mkpath(root)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(root));
        return 1;
    }
    if (parser.isSet(serverOption)) {
        const QString failure = qel::demo::nameServer(parser.value(serverOption));
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
            return 1;
        }
    }
    qel::demo::DemoOptions options;
    options.printers = QPrinterInfo::availablePrinterNames();
    const QString failure = qel::demo::createDemoFolder(options);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "the demo data folder could not be made: %s\n", failure.toUtf8().constData());
        return 1;
    }
    std::printf("demo clinic created in %s\n", qPrintable(root));
    return 0;
}
