// What only the database server has: database.ini, schemas for the settings' databases, the one connection of
// the process when the server drops it, and the locks another session holds.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QFile>

#include "ServerTest.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/ini/ProfileFile.h"

using namespace qel::db;
using qel::testing::kNotes;
using qel::testing::ServerTest;


TEST_F(ServerTest, TheSettingsStayAFileAndTheSharedDatabasesAreSchemas) {
    DbError e;
    Database setup = Database::create(kWorkstationDatabase, e);
    ASSERT_FALSE(e) << e.description.toStdString();
    EXPECT_EQ(setup.engine(), Engine::File);
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/Setup.db")));
    Database db = notes(OpenMode::ReadOnly, e);
    ASSERT_FALSE(e);
    EXPECT_EQ(db.engine(), Engine::Server);
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/db/Notes.db")));
    // the schema is named after the base name in lower case; "db\notes.mdb" is the same database
    EXPECT_EQ(server_->admin(databaseName(), QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'notes'")), u"1");
    Database same = Database::open(QStringLiteral("db\\NOTES.MDB"), OpenMode::ReadOnly, e);
    EXPECT_FALSE(e) << e.description.toStdString();
    // a missing schema is not found, and an open never makes one
    Database::open(QStringLiteral("C:\\Qel\\db\\Person"), OpenMode::ReadWrite, e);
    EXPECT_EQ(e.number, kFileNotFound);
    EXPECT_EQ(server_->admin(databaseName(), QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'person'")), u"0");
    // two settings of different folders would be one schema: the second is refused
    Database::open(QStringLiteral("C:\\Qel\\other\\Notes"), OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kInvalidPath);
    EXPECT_TRUE(e.description.contains(QStringLiteral("notes"))) << e.description.toStdString();
}

TEST_F(ServerTest, APasswordInDatabaseIniIsRefusedNamingThePasswordFile) {
    const QString good = serverConnection();
    for (const QString& bad : {good + QStringLiteral(" password=secret"), QStringLiteral("postgresql://qel:secret@localhost/clinic")}) {
        setConnection(bad);
        DbError e;
        notes(OpenMode::ReadOnly, e);
        EXPECT_EQ(e.number, kCannotOpen) << bad.toStdString();
        EXPECT_TRUE(e.description.contains(QStringLiteral("~/.pgpass"))) << e.description.toStdString();
        EXPECT_FALSE(e.description.contains(QStringLiteral("secret")));
    }
    setConnection(QStringLiteral("host='unclosed"));
    DbError e;
    notes(OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kCannotOpen);
    EXPECT_TRUE(e.description.contains(QStringLiteral("database.ini")));
    // a service name alone is the service of that name
    DbError checked;
    EXPECT_EQ(checkedConnection(QStringLiteral("clinic"), checked), QStringLiteral("service='clinic'"));
    EXPECT_FALSE(checked);
    setConnection(good);
    notes(OpenMode::ReadOnly, e);
    EXPECT_FALSE(e) << e.description.toStdString();
}

TEST_F(ServerTest, AConnectionTheServerDroppedIsOpenedAgainByTheNextOperation) {
    ASSERT_EQ(count(QStringLiteral("A")), 1);
    dropConnections();
    EXPECT_EQ(count(QStringLiteral("a")), 1);  // the next operation reads on a new connection
    // a write the drop cuts off is reported as failed and not run again: nothing of it is stored
    DbError e;
    Database db = notes(OpenMode::ReadWrite, e);
    ASSERT_FALSE(db.beginTransaction());
    ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("B")}));
    dropConnections();
    e = db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("C")});
    EXPECT_EQ(e.number, kDiskError) << e.description.toStdString();
    // the rest of the cut-off transaction is not run on a new connection by itself: it fails to its end
    e = db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("D")});
    EXPECT_EQ(e.number, kDiskError) << e.description.toStdString();
    EXPECT_EQ(db.commit().number, kDiskError);
    EXPECT_FALSE(db.inTransaction());
    db.close();
    for (const char* code : {"B", "C", "D"}) EXPECT_EQ(count(QString::fromLatin1(code)), 0) << code;
    // the next transaction of a database opened before the drop goes through on a new connection
    ASSERT_FALSE((db = notes(OpenMode::ReadWrite, e), e));
    dropConnections();
    ASSERT_FALSE(db.beginTransaction());
    ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("E")}));
    ASSERT_FALSE(db.commit());
    db.close();
    EXPECT_EQ(count(QStringLiteral("E")), 1);
}

TEST_F(ServerTest, ALockAnotherSessionHoldsIsWaitedOnThenToldAsLocked) {
    // another program holds the table locked in an open transaction
    PGconn* other = PQconnectdb(serverConnection().toUtf8().constData());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    PQclear(PQexec(other, "BEGIN; LOCK TABLE notes.notes IN ACCESS EXCLUSIVE MODE"));
    DbError e;
    Database db = notes(OpenMode::ReadOnly, e);
    ASSERT_FALSE(e);
    db.setBusyTimeout(100);
    Query q = db.query(QStringLiteral("SELECT Nm FROM Notes"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(q.error().number, kLocked);
    EXPECT_TRUE(q.error().description.contains(QStringLiteral("잠겨 있습니다")));
    PQclear(PQexec(other, "ROLLBACK"));
    PQfinish(other);
    Query again = db.query(QStringLiteral("SELECT Nm FROM Notes"));
    EXPECT_TRUE(again.next()) << again.error().description.toStdString();
}

TEST_F(ServerTest, AnIndexGivesBothOrdersWithNullsAsOnSqliteWithoutASort) {
    DbError e;
    Database db = notes(OpenMode::ReadWrite, e);
    ASSERT_FALSE(e);
    for (const char* code : {"C", "B"}) ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QString::fromLatin1(code)}));
    ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Nm")}, {QStringLiteral("비었음")}));
    // a sort is the planner's last resort here: a plan without one reads the index
    Query off = db.query(QStringLiteral("SELECT set_config('enable_sort', 'off', false)"));
    ASSERT_TRUE(off.next()) << off.error().description.toStdString();
    const struct {
        const char* order;
        QStringList codes;
    } cases[] = {{"Code", {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
                 {"Code DESC", {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QString()}}};
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("SELECT Code FROM Notes ORDER BY %1").arg(QString::fromLatin1(c.order));
        QStringList codes;
        for (Query q = db.query(sql); q.next();) codes << q.text(0);
        EXPECT_EQ(codes, c.codes) << c.order;
        QString plan;
        for (Query q = db.query(QStringLiteral("EXPLAIN ") + sql); q.next();) plan += q.text(0) + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("Index"))) << c.order << '\n' << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("Sort"))) << c.order << '\n' << plan.toStdString();
    }
    Query on = db.query(QStringLiteral("SELECT set_config('enable_sort', 'on', false)"));
    EXPECT_TRUE(on.next());
}

TEST_F(ServerTest, AStatementKeptOnTheConnectionReadsTheTableAsItIsNow) {
    DbError e;
    Database db = notes(OpenMode::ReadWrite, e);
    ASSERT_FALSE(e);
    const QString sql = QStringLiteral("SELECT * FROM Notes WHERE Code = ?");
    const auto columns = [&](QString& error) {
        Query q = db.query(sql, {QStringLiteral("a")});
        const int n = q.next() ? q.columnCount() : -1;
        error = q.error().description;
        return n;
    };
    QString error;
    for (int run = 0; run < 8; ++run) ASSERT_EQ(columns(error), 3) << error.toStdString();  // Code, Nm, rowid
    Query kept = db.query(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement ILIKE '%FROM Notes WHERE%'"));
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toInt(), 1);
    // another workstation's newer program adds a field: the next read has it
    const QString other = databaseName();
    bool ok = false;
    server_->admin(other, QStringLiteral("ALTER TABLE notes.notes ADD COLUMN later smallint"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(columns(error), 4) << error.toStdString();
    for (int run = 0; run < 8; ++run) ASSERT_EQ(columns(error), 4) << error.toStdString();
    // in a transaction the read that finds the table changed fails, and says so; the next one reads it as it is
    server_->admin(other, QStringLiteral("ALTER TABLE notes.notes ADD COLUMN latest smallint"), &ok);
    ASSERT_TRUE(ok);
    ASSERT_FALSE(db.beginTransaction());
    EXPECT_EQ(columns(error), -1);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_FALSE(db.rollback());
    EXPECT_EQ(columns(error), 5) << error.toStdString();
    // a table made anew under the same name is the one read
    server_->admin(other, QStringLiteral("DROP TABLE notes.notes; CREATE TABLE notes.notes (code qel_ext.citext, nm qel_ext.citext); "
                                         "INSERT INTO notes.notes VALUES ('A', '둘')"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(columns(error), 2) << error.toStdString();
    Query nm = db.query(QStringLiteral("SELECT Nm FROM Notes WHERE Code = ?"), {QStringLiteral("A")});
    ASSERT_TRUE(nm.next());
    EXPECT_EQ(nm.text(0), QStringLiteral("둘"));
}
