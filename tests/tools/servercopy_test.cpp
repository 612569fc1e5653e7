// Moving a clinic onto the database server: the demo clinic's files copied into the server's schemas by the copy
// program, every row there and nothing twice; a second run copies nothing; a schema that holds other rows is left
// alone; the demo program makes a clinic's shared databases on the server.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "DemoFolderTest.h"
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
    std::pair<QString, int> runCopy() {
        QProcess p;
        p.start(QStringLiteral(QEL_COPY_PROGRAM), {QStringLiteral("--root"), root(), QStringLiteral("--server"), connection_});
        EXPECT_TRUE(p.waitForFinished(120000));
        return {QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()), p.exitCode()};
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

    const auto [second, secondStatus] = runCopy();
    EXPECT_EQ(secondStatus, 0) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral(": copied"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("nothing copied"))) << second.toStdString();
    useServer(true);
    EXPECT_EQ(rows(Person_Db_Path, QStringLiteral("Person")), onFiles[0]) << "a second run copied rows again";
}

TEST_F(ServerCopyTest, ASchemaThatHoldsOtherRowsIsRefusedAndKeptAsItIs) {
    ASSERT_EQ(runCopy().second, 0);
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
    useServer(true);
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), before + 1);
}

TEST_F(ServerCopyTest, TheDemoProgramMakesTheSharedDatabasesOnTheServerAndKeepsTheRestInItsFolder) {
    const QString clinic = root() + QStringLiteral("/server-clinic");
    const auto demo = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(QEL_DEMO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return std::pair{QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()), p.exitCode()};
    };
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
