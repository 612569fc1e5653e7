/*
 * Builds the single parts of a data folder: databases with their tables, table rows, ini entries
 * and copied resource files. createDatabaseOf turns a setup code into a path and a table list and
 * hands both to createDatabase; createSetupDatabase does this for code 0 and then stores the
 * settings as rows through insertRows. A database has to be created before rows can go into it,
 * since creating and filling are separate transactions. Failure comes back as a DbError that tests
 * true or as a non-empty text, except in demoRows, which ends the program when its resource is
 * missing.
 */
#include "DemoFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "core/ini/IniFiles.h"
#include "core/printer/PrinterSwitch.h"
#include "platform/db/WriteTransaction.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"
#include "platform/widgets/Messages.h"

namespace qel::demo {

db::DbError createDatabase(const QString& setting, const std::vector<TableRef>& tables) {
    db::DbError e;
    db::Database database = db::Database::create(setting, e);
    if (e) return e;
    return db::inWriteTransaction(database, [&](db::Database& d) {
        db::DbError failed;
        // The first table that fails ends the loop and its error goes back through the
        // transaction; an empty list returns the no-error state.
        for (const TableRef& t : tables)
            if ((failed = d.createTable(tableDef(t)))) break;
        return failed;
    });
}

db::DbError createDatabaseOf(int code, const QDate& month) {
    const DatabaseSpec& spec = databaseSpec(code);
    return createDatabase(databaseSetting(spec, month), spec.tables);
}

db::DbError createSetupDatabase(const std::map<int, QString>& values) {
    if (db::DbError e = createDatabaseOf(0)) return e;
    std::vector<QVariantList> rows;
    for (const auto& [code, value] : values) rows.push_back({code, value});
    return insertRows(kSetupDbName, QStringLiteral("setup"), {QStringLiteral("Code"), QStringLiteral("Nm")}, rows);
}

db::DbError insertRows(const QString& setting, const QString& table, const QStringList& fields,
                       const std::vector<QVariantList>& rows) {
    return db::writeTransaction(setting, [&](db::Database& database) { return database.insertRows(table, fields, rows); });
}

db::DbError createWinIni(const QStringList& printers) {
    const paths::MappedPath ini = paths::mapPath(kWinIni);
    bool ok = ini.ok();
    // ok is tested first, so after an unmapped path or one failed write the remaining writes are
    // skipped and the one error below covers them all.
    for (const QString& p : printers) ok = ok && ini::writeProfileString(ini.path, QStringLiteral("devices"), p, kSystemPrinterDevice);
    ok = ok && ini::writeProfileString(ini.path, QStringLiteral("devices"), kPdfPrinter, kPdfDevice);
    ok = ok && ini::writeProfileString(ini.path, QStringLiteral("windows"), QStringLiteral("device"), kPdfPrinter + u',' + kPdfDevice);
    if (!ok) return db::DbError::make(db::kCannotOpen, QStringLiteral("win.ini을(를) 쓸 수 없습니다."));
    return {};
}

QString copyProgramFiles(const QString& resources, const QString& windowsFolder) {
    const paths::MappedPath folder = paths::mapPath(windowsFolder);
    if (!folder.ok() || !QDir().mkpath(folder.path)) return QStringLiteral("cannot make the folder ") + windowsFolder;
    const QDir designed(resources);
    for (const QString& name : designed.entryList(QDir::Files)) {
        const QString target = folder.path + u'/' + name;
        // QFile::copy refuses to overwrite, so without this test a second run would fail on the
        // files that the first one copied.
        if (QFileInfo::exists(target)) continue;
        if (!QFile::copy(designed.filePath(name), target)) return QStringLiteral("cannot copy ") + name;
        // A file copied out of the Qt resources arrives read-only, so the owner's write permission
        // has to be given back.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return {};
}

QString nameServer(const QString& connection) {
    db::DbError e;
    // Only the error is of use here: the check comes before the write, so a refused connection
    // leaves database.ini as it was.
    db::checkedConnection(connection, e);
    if (e) return e.description;
    QString refusal;
    if (!ini::writeProfileString(paths::dataRoot() + u'/' + db::kServerSettingFile, QStringLiteral("server"), QStringLiteral("connection"),
                                 connection.trimmed(), &refusal))
        return QStringLiteral("database.ini을(를) 쓸 수 없습니다. ") + refusal;
    return {};
}

std::vector<QStringList> demoRows(const QString& name) {
    QFile f(QStringLiteral(":/qel/demo/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("demo data %s is missing from the program", qPrintable(name));
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        // Empty cells are kept, so the columns hold their positions; a line with fewer tabs gives
        // a shorter list, which is why callers read optional columns with value().
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

}  // namespace qel::demo
