/*
 * Prepares the data folder a test works in, for databases kept in SQLite files or on a PostgreSQL
 * server. SetUp points the process-wide data root at the folder, clears the setup globals and, for
 * the server, writes the connection into the folder's setting file. After that the helpers open
 * databases by setting name and differ by backend only where locks and triggers need other SQL.
 * They can make databases, hold one locked or make chosen writes fail.
 */
#include "DataFolderTest.h"

#include "TestServer.h"

#include <libpq-fe.h>

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"

namespace qel::testing {

void resetSetupGlobals() {
    for (QString& v : Setup_Value) v.clear();
    for (QString* g : {&Diagnose_Db_Path, &Person_Db_Path, &Dis_Db_Path, &Medi_Db_Path, &Johap_Db_Path, &Holiday_Db_Path,
                       &Select_Db_Path, &Reserve_Db_Path, &PicData_Db_Path, &List_Db_Path, &Chart_Db_Path})
        g->clear();
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Server ? "Server" : "Files";
}

void DataFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    paths::setDataRoot(dir_.path());
    db::Database::setDefaultBusyTimeout(200);  // a locked database fails fast
    resetSetupGlobals();
    Reload_DbSpread();
    if (!onServer()) return;
    QString why;
    TestServer* server = TestServer::get(why);
    // Having no server skips the test, while a server that gives no database is a failure. Both
    // leave SetUp at once, and the test body does not run.
    if (!server) GTEST_SKIP() << "no database server for this test: " << why.toStdString();
    connection_ = server->newDatabase(why);
    ASSERT_FALSE(connection_.isEmpty()) << why.toStdString();
    ASSERT_TRUE(ini::writeProfileString(dir_.path() + u'/' + db::kServerSettingFile, QStringLiteral("server"),
                                        QStringLiteral("connection"), connection_));
}

// The data root outlives the test, so it must not go on naming this test's folder.
void DataFolderTest::TearDown() { paths::setDataRoot({}); }

// The lock lasts as long as the returned pointer is kept: it owns the connection whose transaction
// is left open.
std::shared_ptr<void> DataFolderTest::holdLocked(const QString& setting) {
    if (!onServer()) {
        db::DbError e;
        auto d = std::make_shared<db::Database>(db::Database::open(setting, db::OpenMode::ReadWrite, e));
        if (!e) e = d->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(e) << e.description.toStdString();
        return d;
    }
    // A session is not blocked by its own locks, so they are taken on a separate connection.
    PGconn* other = PQconnectdb(connection_.toUtf8().constData());
    const QByteArray schema = db::schemaOf(db::databaseFile(setting).path).toUtf8();
    const char* values[] = {schema.constData()};
    PGresult* tables = PQexecParams(other,
                                    "SELECT string_agg(format('%I.%I', schemaname, tablename), ', ') FROM pg_tables WHERE schemaname = $1",
                                    1, nullptr, values, nullptr, nullptr, 0);
    // The aggregate gives one row even for a schema without tables, but a null one, read as empty
    // text; the LOCK TABLE below then fails and is reported.
    const QByteArray list = PQntuples(tables) == 1 ? QByteArray(PQgetvalue(tables, 0, 0)) : QByteArray();
    PQclear(tables);
    // its tables, and the schema's write lock as a writing workstation holds it
    PGresult* locked = PQexec(other, ("BEGIN; LOCK TABLE " + list + " IN ACCESS EXCLUSIVE MODE; SELECT pg_advisory_xact_lock(" +
                                      QByteArray::number(db::server::kWriteLockClass) + ", oid::int4) FROM pg_namespace WHERE nspname = '" +
                                      schema + "'")
                                         .constData());
    // PQexec gives the result of the last statement run, so rows here mean that BEGIN and LOCK
    // TABLE went through as well.
    EXPECT_EQ(PQresultStatus(locked), PGRES_TUPLES_OK) << PQerrorMessage(other);
    PQclear(locked);
    // Closing the connection rolls its transaction back, which frees the table locks and the
    // advisory lock.
    return std::shared_ptr<void>(other, [](void* c) { PQfinish(static_cast<PGconn*>(c)); });
}

// Only rows whose field equals the marker are refused, with the error 'injected'; other writes go
// through. The trigger is named after the table alone, so a table can have one marker at a time.
void DataFolderTest::failWhenWritten(const QString& setting, const QString& table, const QString& field, const QString& marker) {
    db::DbError e;
    db::Database d = db::Database::open(setting, db::OpenMode::ReadWrite, e);
    if (onServer()) {
        if (!e) e = d.execute(QStringLiteral("CREATE FUNCTION fail_%1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                             "IF NEW.%2 = '%3' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $f$")
                                  .arg(table, field, marker));
        if (!e) e = d.execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION fail_%1()").arg(table));
    } else {
        // An SQLite trigger answers to a single kind of event, so two are made, where the server
        // needs one.
        for (const char* when : {"INSERT", "UPDATE"})
            if (!e)
                e = d.execute(QStringLiteral("CREATE TRIGGER \"fail_%1_%2\" BEFORE %1 ON %2 WHEN NEW.%3 = '%4' BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                  .arg(QString::fromLatin1(when), table, field, marker));
    }
    ASSERT_FALSE(e) << e.description.toStdString();
}

// Builds the same trigger names as failWhenWritten, so the two must be changed together.
void DataFolderTest::stopFailingWrites(const QString& setting, const QString& table) {
    db::DbError e;
    db::Database d = db::Database::open(setting, db::OpenMode::ReadWrite, e);
    if (onServer()) {
        if (!e) e = d.execute(QStringLiteral("DROP TRIGGER fail_%1 ON %1").arg(table));
    } else {
        for (const char* when : {"INSERT", "UPDATE"})
            if (!e) e = d.execute(QStringLiteral("DROP TRIGGER \"fail_%1_%2\"").arg(QString::fromLatin1(when), table));
    }
    ASSERT_FALSE(e) << e.description.toStdString();
}

void DataFolderTest::makeSetup(const std::map<int, QString>& overrides) {
    std::map<int, QString> values = demo::demoSetupValues(QDate::currentDate());
    // An override replaces the demo value of its code, or adds the code if the demo has none.
    for (const auto& [code, value] : overrides) values[code] = value;
    ASSERT_FALSE(demo::createSetupDatabase(values)) << "settings database";
    Load_Setup_Value();
}

// Changes the stored row only; globals already filled by Load_Setup_Value keep the old value until
// it runs again. A code without a row is no SQL error and changes nothing.
void DataFolderTest::setSetupCode(int code, const QString& value) {
    db::DbError e;
    db::Database setup = db::Database::open(kSetupDbName, db::OpenMode::ReadWrite, e);
    ASSERT_FALSE(e) << e.description.toStdString();
    e = setup.execute(QStringLiteral("UPDATE setup SET Nm = ? WHERE Code = ?"), {value, code});
    ASSERT_FALSE(e) << e.description.toStdString();
}

void DataFolderTest::makeCertificateFolder() {
    makeDatabase(23);
    makeSetup();
    makeDatabase(49);
    // Cleared last, so that a test sees only the messages it causes itself.
    messages.clear();
}

void DataFolderTest::makeDatabase(int code, const QDate& month) {
    const db::DbError e = demo::createDatabaseOf(code, month);
    ASSERT_FALSE(e) << e.description.toStdString();
}

}  // namespace qel::testing
