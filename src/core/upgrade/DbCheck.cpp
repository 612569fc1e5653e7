#include "core/upgrade/DbCheck.h"

#include <QDate>

#include "core/setup/SetupValues.h"
#include "core/upgrade/PerControlTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/Messages.h"

namespace qel {

Class_Qel_DB_Check DB_Check_Obj;

namespace {

QString creationMessage(const QString& what) {
    return QStringLiteral("새로운 데이타베이스 %1 Database를 작성합니다.").arg(what);
}

db::DbError hasVersionRow(db::Database& database, bool& found) {
    db::Query q = database.query(QStringLiteral("SELECT Ymd_T FROM db_update WHERE Ymd_T = ?"), {kDbVersion});
    found = q.next();
    return q.error();
}

}  // namespace

db::DbError Class_Qel_DB_Check::examine(Findings& f) const {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    bool exists = false;
    if ((e = database.tableExists(updateTableDef().name, exists))) return e;
    f.updateMissing = !exists;
    if (exists) {
        if ((e = hasVersionRow(database, f.current))) return e;
        if (f.current) return {};
    }
    const auto& tables = perControlTableDefs();
    for (size_t i = 0; i < tables.size(); ++i) {
        if ((e = database.tableExists(tables[i].name, exists))) return e;
        if (!exists) f.missingTables.push_back(i);
    }
    return {};
}

db::DbError Class_Qel_DB_Check::upgrade(const Findings& f) const {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    if (e) return e;
    if ((e = database.beginTransaction())) return e;
    // another workstation may have created some of them since they were examined
    auto createIfMissing = [&database](const db::TableDef& def) {
        bool exists = false;
        db::DbError err = database.tableExists(def.name, exists);
        if (!err && !exists) err = database.createTable(def);
        return err;
    };
    if (f.updateMissing) e = createIfMissing(updateTableDef());
    for (size_t i : f.missingTables) {
        if (e) break;
        e = createIfMissing(perControlTableDefs()[i]);
    }
    const QString note = kDbVersionNote + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    qint64 changed = 0;
    if (!e) e = database.execute(QStringLiteral("UPDATE db_update SET Value_T = ? WHERE Ymd_T = ?"), {note, kDbVersion}, &changed);
    if (!e && changed == 0)
        e = database.insertRow(updateTableDef().name, {QStringLiteral("Ymd_T"), QStringLiteral("Value_T")}, {kDbVersion, note});
    if (!e) e = database.commit();
    if (e) database.rollback();
    return e;
}

void Class_Qel_DB_Check::Database_Checking() {
    if (ran_) return;
    ran_ = true;
    Findings f;
    if (db::DbError e = examine(f)) return ui::showMessage(e.description);
    if (f.current) return;
    if (f.updateMissing) ui::showMessage(creationMessage(QStringLiteral("업데이트")));
    for (size_t i : f.missingTables) ui::showMessage(creationMessage(perControlTableDefs()[i].name));
    if (db::DbError e = upgrade(f)) ui::showMessage(e.description);
}

}  // namespace qel
