#include "DemoFolder.h"

#include <QFile>

#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "platform/db/Database.h"
#include "platform/widgets/Messages.h"

namespace qel::demo {

db::DbError createDatabase(const QString& setting, const std::vector<TableRef>& tables) {
    db::DbError e;
    db::Database database = db::Database::create(setting, e);
    if (e) return e;
    if ((e = database.beginTransaction())) return e;
    for (const TableRef& t : tables)
        if ((e = database.createTable(tableDef(t)))) break;
    if (!e) e = database.commit();
    if (e) database.rollback();
    return e;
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
    db::DbError e;
    db::Database database = db::Database::open(setting, db::OpenMode::ReadWrite, e);
    if (e) return e;
    if ((e = database.beginTransaction())) return e;
    for (const QVariantList& row : rows)
        if ((e = database.insertRow(table, fields, row))) break;
    if (!e) e = database.commit();
    if (e) database.rollback();
    return e;
}

std::vector<QStringList> demoRows(const QString& name) {
    QFile f(QStringLiteral(":/qel/demo/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("demo data %s is missing from the program", qPrintable(name));
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

}  // namespace qel::demo
