#include "core/upgrade/DbCheck.h"

#include <QDate>

#include "core/setup/SetupValues.h"
#include "core/upgrade/PerControlTables.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/WriteTransaction.h"
#include "platform/widgets/Messages.h"

namespace qel {

Class_Qel_DB_Check DB_Check_Obj;

namespace {

QString creationMessage(const QString& what) {
    return QStringLiteral("새로운 데이타베이스 %1 Database를 작성합니다.").arg(what);
}

// Whether the table exists; a database that cannot be opened or read is an error.
db::DbError tablePresent(const QString& name, bool& exists) {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (!e) e = database.tableExists(name, exists);
    return e;
}

// The table with its indexes, in one transaction: made whole or not at all. Another workstation may have made it
// since it was found missing.
db::DbError createWhole(const db::TableDef& def) {
    return db::writeTransaction(Diagnose_Db_Path, [&](db::Database& database) {
        bool exists = false;
        db::DbError e = database.tableExists(def.name, exists);
        if (!e && !exists) e = database.createTable(def);
        return e;
    });
}

}  // namespace

Class_Qel_DB_Check::Version Class_Qel_DB_Check::readVersion() const {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return Version::Unreadable;
    bool exists = false;
    if (database.tableExists(updateTableDef().name, exists) || !exists) return Version::Unreadable;
    db::Query q = database.query(QStringLiteral("SELECT Ymd_T FROM db_update WHERE Ymd_T = ?"), {kDbVersion});
    const bool found = q.next();
    if (q.error()) return Version::Unreadable;
    return found ? Version::Current : Version::Missing;
}

bool Class_Qel_DB_Check::Make_Update_Table_B() const {
    ui::showMessage(creationMessage(QStringLiteral("업데이트")));
    const db::DbError e = createWhole(updateTableDef());
    if (e && db::lockwait::shouldTell(e)) ui::showMessage(e.description);
    return !e;
}

bool Class_Qel_DB_Check::checkTable(const db::TableDef& def) const {
    bool exists = false;
    if (!tablePresent(def.name, exists) && exists) return true;
    ui::showMessage(creationMessage(def.name));
    // a failed creation is told: without it the upgrade would seem done while the kinds cannot store
    const db::DbError e = createWhole(def);
    if (e && db::lockwait::shouldTell(e)) ui::showMessage(e.description);
    return !e;
}

void Class_Qel_DB_Check::writeVersionRow() const {
    const QString note = kDbVersionNote + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // a failure is not told: the next start examines the tables again and finds them present
    db::writeTransaction(Diagnose_Db_Path, [&](db::Database& database) {
        qint64 changed = 0;
        db::DbError e = database.execute(QStringLiteral("UPDATE db_update SET Value_T = ? WHERE Ymd_T = ?"), {note, kDbVersion}, &changed);
        if (!e && changed == 0)
            e = database.insertRow(updateTableDef().name, {QStringLiteral("Ymd_T"), QStringLiteral("Value_T")}, {kDbVersion, note});
        return e;
    });
}

void Class_Qel_DB_Check::Database_Checking() {
    if (ran_) return;
    ran_ = true;
    const db::LockWaitAction action;  // a database another workstation holds is waited on once
    const db::LongerStatements longer(db::kLongTaskStatementMs);  // a table made on a server full of certificates
    switch (readVersion()) {
        case Version::Current: return;
        case Version::Unreadable:
            if (!Make_Update_Table_B()) return;
            break;
        case Version::Missing: break;
    }
    for (const db::TableDef& t : perControlTableDefs())
        if (!checkTable(t)) return;
    writeVersionRow();
}

}  // namespace qel
