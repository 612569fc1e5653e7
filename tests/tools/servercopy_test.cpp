// Moving a clinic onto the database server: the demo clinic's files copied into the server's schemas by the copy
// program, every row there and nothing twice; a second run copies nothing; a schema that holds other rows is left
// alone; the copied files are moved aside once every database is on the server; a connection that cannot be used
// ends the run at once; the demo program makes a clinic's shared databases on the server, and another workstation's
// folder for them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <tuple>

#include "DemoFolderTest.h"
#include "Elapsed.h"
#include "SilentServer.h"
#include "ServerCopy.h"
#include "TestServer.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"

using namespace qel;

namespace {

class ServerCopyTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();  // the clinic as it is today: files only
        if (HasFatalFailure()) return;
        QString why;
        server_ = qel::testing::TestServer::get(why);
        if (!server_) GTEST_SKIP() << "no database server for this test: " << why.toStdString();
        connection_ = server_->newDatabase(why);
        ASSERT_FALSE(connection_.isEmpty()) << why.toStdString();
    }
    // The copy program's output and exit status.
    std::pair<QString, int> runCopy(const QString& server = {}) {
        QProcess p;
        p.start(QStringLiteral(QEL_COPY_PROGRAM), {QStringLiteral("--root"), root(), QStringLiteral("--server"), server.isEmpty() ? connection_ : server});
        EXPECT_TRUE(p.waitForFinished(120000));
        return {QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()), p.exitCode()};
    }
    QString aside() const { return root() + u'/' + copy::kCopiedFolder; }
    // The demo program's output and exit status.
    static std::pair<QString, int> runDemo(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(QEL_DEMO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()), p.exitCode()};
    }
    // The files a run moved aside back in their places, as a workstation's stale copy.
    void moveBack() {
        const QDir from(aside());
        for (QDirIterator it(aside(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString f = it.next();
            ASSERT_TRUE(QFile::rename(f, root() + u'/' + from.relativeFilePath(f))) << f.toStdString();
        }
        ASSERT_TRUE(QDir(aside()).removeRecursively());
    }
    qint64 rows(const QString& setting, const QString& table) {
        db::DbError e;
        db::Database d = db::Database::open(setting, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteName(table)));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    void useServer(bool on) {
        const QString ini = root() + u'/' + db::kServerSettingFile;
        if (on) ASSERT_TRUE(ini::writeProfileString(ini, QStringLiteral("server"), QStringLiteral("connection"), connection_));
        else QFile::remove(ini);
    }

    qel::testing::TestServer* server_ = nullptr;
    QString connection_;
};

}  // namespace

TEST_F(ServerCopyTest, TheFilesGoOntoTheServerOnceWithEveryRowAndASecondRunCopiesNothing) {
    const std::vector<std::pair<QString, QString>> tables{
        {Person_Db_Path, QStringLiteral("Person")}, {Dis_Db_Path, QStringLiteral("Dis")}, {Johap_Db_Path, QStringLiteral("Johap")}};
    std::vector<qint64> onFiles;
    for (const auto& [setting, table] : tables) onFiles.push_back(rows(setting, table));

    const auto [first, firstStatus] = runCopy();
    EXPECT_EQ(firstStatus, 0) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("copied"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("rows"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Setup"))) << "the workstation's settings stay on the workstation";
    // every database on the server: the files are moved aside, never deleted, and the workstation has none left
    EXPECT_TRUE(first.contains(copy::kCopiedFolder)) << first.toStdString();
    EXPECT_TRUE(copy::databaseFiles(root()).isEmpty()) << copy::databaseFiles(root()).join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(aside() + QStringLiteral("/db/Person.db")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Setup.db")));

    useServer(true);
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_GT(onFiles[i], 0) << tables[i].second.toStdString();
        EXPECT_EQ(rows(tables[i].first, tables[i].second), onFiles[i]) << tables[i].second.toStdString();
    }
    // each copied table is vacuumed and analysed at once, not when the server's background pass comes round
    db::DbError e;
    db::Database person = db::Database::open(Person_Db_Path, db::OpenMode::ReadOnly, e);
    db::Query done = person.query(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables WHERE relname = 'person' "
                                                 "AND last_vacuum IS NOT NULL AND last_analyze IS NOT NULL"));
    ASSERT_TRUE(done.next()) << done.error().description.toStdString();
    EXPECT_EQ(done.value(0).toInt(), 1);
    useServer(false);

    // a second run finds nothing to copy; with the files back in place (a copy of them left elsewhere), each is
    // found on the server already
    const auto [second, secondStatus] = runCopy();
    EXPECT_EQ(secondStatus, 0) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("no database files"))) << second.toStdString();
    moveBack();
    const auto [third, thirdStatus] = runCopy();
    EXPECT_EQ(thirdStatus, 0) << third.toStdString();
    EXPECT_FALSE(third.contains(QStringLiteral(": copied"))) << third.toStdString();
    EXPECT_TRUE(third.contains(QStringLiteral("nothing copied"))) << third.toStdString();
    useServer(true);
    EXPECT_EQ(rows(Person_Db_Path, QStringLiteral("Person")), onFiles[0]) << "a second run copied rows again";
}

TEST_F(ServerCopyTest, ASchemaThatHoldsOtherRowsIsRefusedAndKeptAsItIs) {
    ASSERT_EQ(runCopy().second, 0);
    moveBack();
    // a workstation saved a certificate on the server meanwhile: the file's rows are no longer the schema's
    useServer(true);
    const qint64 before = rows(Diagnose_Db_Path, QStringLiteral("Diagnose"));
    {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e) << e.description.toStdString();
        ASSERT_FALSE(d.insertRow(QStringLiteral("Diagnose"), {QStringLiteral("Key"), QStringLiteral("Sw")},
                                 {QStringLiteral("209990002"), QStringLiteral("02")}));
    }
    useServer(false);
    const auto copies = copy::copyDataFolder(root(), connection_);
    int refused = 0;
    for (const auto& c : copies) {
        if (c.outcome == copy::DatabaseCopy::Outcome::Refused) {
            ++refused;
            EXPECT_EQ(c.schema, db::schemaOf(db::databaseFile(Diagnose_Db_Path).path));
            EXPECT_TRUE(c.message.contains(QStringLiteral("덮어쓰지 않았습니다"))) << c.message.toStdString();
        } else {
            EXPECT_EQ(c.outcome, copy::DatabaseCopy::Outcome::CopiedBefore) << c.file.toStdString() << " " << c.message.toStdString();
        }
    }
    EXPECT_EQ(refused, 1);
    EXPECT_NE(runCopy().second, 0) << "a refused database ends the program with a failure";
    EXPECT_FALSE(QFileInfo::exists(aside())) << "nothing is moved while a database is not on the server";
    useServer(true);
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), before + 1);
}

TEST_F(ServerCopyTest, TheDemoProgramMakesTheSharedDatabasesOnTheServerAndKeepsTheRestInItsFolder) {
    const QString clinic = root() + QStringLiteral("/server-clinic");
    const auto demo = [this](const QStringList& args) { return runDemo(args); };
    // a password in the connection is refused before anything is made
    const auto [refusal, refusedStatus] = demo({QStringLiteral("--root"), clinic, QStringLiteral("--server"), connection_ + QStringLiteral(" password=secret")});
    EXPECT_NE(refusedStatus, 0);
    EXPECT_TRUE(refusal.contains(QStringLiteral(".pgpass"))) << refusal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(clinic + QStringLiteral("/Setup.db")));

    const auto [out, status] = demo({QStringLiteral("--root"), clinic, QStringLiteral("--server"), connection_});
    ASSERT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(clinic + QStringLiteral("/Setup.db")));
    EXPECT_TRUE(QFileInfo::exists(clinic + QStringLiteral("/ss_tab/diagsel.ss2")));
    EXPECT_EQ(ini::readProfileString(clinic + u'/' + db::kServerSettingFile, QStringLiteral("server"), QStringLiteral("connection"), 4000),
              connection_);
    // no shared database is a file of the folder; the demo clinic's patients are the server's
    EXPECT_FALSE(QFileInfo::exists(db::databaseFile(Person_Db_Path).path.replace(root(), clinic)));
    paths::setDataRoot(clinic);
    const qint64 patients = rows(Person_Db_Path, QStringLiteral("Person"));
    paths::setDataRoot(root());
    EXPECT_EQ(patients, rows(Person_Db_Path, QStringLiteral("Person"))) << "the same demo patients as in a folder of files";
}

TEST_F(ServerCopyTest, AConnectionThatCannotBeUsedEndsTheRunAtOnceNamingWhereItCameFrom) {
    // a password in --server: refused before any file, by the option and the server's database it names
    const auto [refusal, refusedStatus] = runCopy(connection_ + QStringLiteral(" password=secret"));
    EXPECT_NE(refusedStatus, 0);
    EXPECT_TRUE(refusal.contains(QStringLiteral("--server -> %1: refused:").arg(db::serverDatabaseName(connection_)))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("--server에 비밀번호가 있어"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("database.ini"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("secret")));
    // a server that takes the connection and never answers: the first database's connection times out, and the
    // run ends there, naming the server
    const qel::testing::SilentServer silent;
    ASSERT_TRUE(silent.listening());
    QString out;
    int status = 0;
    const qint64 took = qel::testing::timedMs([&] { std::tie(out, status) = runCopy(silent.connection(QStringLiteral("connect_timeout=2"))); });
    EXPECT_NE(status, 0);
    EXPECT_LT(took, 4500) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("failed:")), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(":5999에 연결할 수 없습니다 (2초 안에 답하지 않았습니다)"))) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(aside()));
    EXPECT_FALSE(copy::databaseFiles(root()).isEmpty());
}

TEST_F(ServerCopyTest, AnotherWorkstationsFolderIsMadeForTheClinicOnTheServerAndARefusedRunLeavesNothingOfItsOwn) {
    const QString first = root() + QStringLiteral("/first"), second = root() + QStringLiteral("/second");
    ASSERT_EQ(runDemo({QStringLiteral("--root"), first, QStringLiteral("--server"), connection_}).second, 0);
    // the demo clinic once more on the same server: refused, and nothing of the run is left
    const auto [again, againStatus] = runDemo({QStringLiteral("--root"), second, QStringLiteral("--server"), connection_});
    EXPECT_NE(againStatus, 0);
    EXPECT_TRUE(again.contains(QStringLiteral("--workstation"))) << again.toStdString();
    EXPECT_FALSE(QFileInfo::exists(second));
    // another workstation of it: its own settings and files, and database.ini
    const auto [made, madeStatus] = runDemo({QStringLiteral("--root"), second, QStringLiteral("--server"), connection_, QStringLiteral("--workstation")});
    ASSERT_EQ(madeStatus, 0) << made.toStdString();
    for (const char* f : {"/Setup.db", "/ss_tab/diagsel.ss2", "/RPT/DiagCrPrint3.rpt", "/win.ini", "/database.ini"})
        EXPECT_TRUE(QFileInfo::exists(second + QString::fromLatin1(f))) << f;
    paths::setDataRoot(second);
    EXPECT_TRUE(copy::databaseFiles(second).isEmpty()) << copy::databaseFiles(second).join(u' ').toStdString();
    EXPECT_GT(rows(Person_Db_Path, QStringLiteral("Person")), 0);
    paths::setDataRoot(root());
    // a server without the clinic: refused; of a folder that was there, only what was there before stays
    QString why;
    const QString empty = server_->newDatabase(why);
    const QString third = root() + QStringLiteral("/third");
    ASSERT_TRUE(QDir().mkpath(third + QStringLiteral("/notes")));
    QFile keep(third + QStringLiteral("/notes/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const auto [refused, refusedStatus] = runDemo({QStringLiteral("--root"), third, QStringLiteral("--server"), empty, QStringLiteral("--workstation")});
    EXPECT_NE(refusedStatus, 0);
    EXPECT_TRUE(refused.contains(QStringLiteral("no clinic"))) << refused.toStdString();
    QStringList left;
    for (QDirIterator it(third, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
        left << QDir(third).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("notes"), QStringLiteral("notes/keep.txt")}));
}
