// Writers killed (SIGKILL) at random moments: after every kill the databases are whole, every certificate is
// there entirely or not at all, and the next start reads every database without an error.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "DemoFolderTest.h"
#include "TestServer.h"
#include "core/numbering/Numbering.h"
#include "core/phrases/PhraseBook.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/text/QelFun.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/DiagDelete.h"
#include "core/upgrade/PerControlTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

using namespace qel;
using namespace std::chrono_literals;

namespace {

constexpr int kDiagnose = table_col::Diagnose;

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The token every field of one saved version of certificate n holds, so a half-written record shows.
QString token(int n, int version) { return QStringLiteral("%1.%2").arg(n).arg(version % 30000); }
QString certificateKey(int n) { return QStringLiteral("2026%1").arg(n, 4, 10, QChar(u'0')) + QStringLiteral("02"); }

// Saves version i of one of forty certificates of kind 02 (i % 40 + 1), every field with the version's token.
db::DbError saveVersion(int i) {
    const int n = i % 40 + 1;
    Clear_Record_Buffer(kDiagnose);
    setBufferText(kDiagnose, QStringLiteral("Key"), certificateKey(n));
    setBufferText(kDiagnose, QStringLiteral("Yy"), QStringLiteral("2026"));
    setBufferText(kDiagnose, QStringLiteral("No"), certificateKey(n).mid(4, 4));
    setBufferText(kDiagnose, QStringLiteral("Sw"), QStringLiteral("02"));
    for (int f = 1; f <= 50; ++f) setBufferText(kDiagnose, QStringLiteral("tt%1").arg(f), token(n, i));
    for (int f = 1; f <= 20; ++f) setBufferText(kDiagnose, QStringLiteral("tn%1").arg(f), QString::number(i % 30000));
    db::DbError e;
    Save_Record(kDiagnose, certificateKey(n), Diagnose_Db_Path, 1, SaveMode::InsertOrUpdate, false, &e);
    return e;
}

// The forty certificates of kind 02 as stored, each checked whole (its key, and every field of one version): the
// version of each.
std::map<int, int> wholeCertificates(db::Database& d) {
    std::map<int, int> versions;
    db::Query q = d.query(QStringLiteral("SELECT * FROM Diagnose WHERE Sw = '02' AND Yy = '2026'"));
    while (q.next()) {
        const QString first = q.text(QStringLiteral("tt1"));
        const int n = first.section(u'.', 0, 0).toInt();
        const QString version = first.section(u'.', 1, 1);
        EXPECT_EQ(q.text(QStringLiteral("Key")), certificateKey(n));
        for (int f = 2; f <= 50; ++f) EXPECT_EQ(q.text(QStringLiteral("tt%1").arg(f)), first) << "tt" << f << " of " << n;
        for (int f = 1; f <= 20; ++f) EXPECT_EQ(q.text(QStringLiteral("tn%1").arg(f)), version) << "tn" << f << " of " << n;
        versions[n] = version.toInt();
    }
    EXPECT_FALSE(q.error());
    return versions;
}

}  // namespace

class CrashFixture : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed_ = static_cast<unsigned>(envNumber("QEL_CRASH_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
        rng_.seed(seed_);
        rounds_ = envNumber("QEL_CRASH_ROUNDS", onServer() ? 200 : 150);
        database_ = db::databaseFile(Diagnose_Db_Path).path;
        messages.clear();
    }
    void TearDown() override {
        std::printf("[ figures  ] %d kills (seed %u): %d left a journal to roll back, %d met a writer that had finished\n",
                    kills_, seed_, journals_, finished_);
        RecordProperty("kills", kills_);
        RecordProperty("journals", journals_);
        DemoFolderTest::TearDown();
    }

    // Runs `writer` in a child process and kills it after a random delay of up to `maxDelay`.
    void killDuring(const std::function<void()>& writer, std::chrono::microseconds maxDelay) {
        const pid_t child = qel::testing::startChild([&] {
            writer();
            return 0;
        });
        std::uniform_int_distribution<long> delay(0, static_cast<long>(maxDelay.count()));
        const qel::testing::ChildEnd end = qel::testing::killChildAfter(child, std::chrono::microseconds(delay(rng_)));
        ++kills_;
        if (end.exited) ++finished_;
        ASSERT_TRUE(end.killed || end.exitCode == 0) << "the writer failed on its own: exit " << end.exitCode << " after kill " << kills_;
        if (!onServer() && QFile::exists(database_ + QStringLiteral("-journal"))) ++journals_;
    }

    // The certificate database as the next reader finds it: opened read-only first (a journal the kill left is
    // rolled back, never refused as read-only), and whole (a file passes the engine's own check; on the server the
    // killed client's transaction is gone with its connection).
    db::Database openAfterKill() {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        EXPECT_FALSE(e) << "after kill " << kills_ << ": " << e.number << " " << e.description.toStdString();
        if (onServer()) return d;
        db::Query check = d.query(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_TRUE(check.next() && check.text(0) == u"ok") << "after kill " << kills_ << ": " << check.text(0).toStdString();
        return d;
    }

    // What a start after the last kill does: the settings, the upgrade check, a number, the phrase book, and a
    // read of every row of every database of the data folder, without a message or an error.
    void expectTheNextStartReadsEverything() {
        Load_Setup_Value();
        Class_Qel_DB_Check().Database_Checking();
        EXPECT_FALSE(Set_Next_Diag_No(QStringLiteral("2026-05-01"), QStringLiteral("02")).error);
        sheet::Sheet sel(5, 50);
        EXPECT_FALSE(Load_Sel_List(sel));
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
        int databases = 0;
        for (const QString& setting : settingsOfEveryDatabase()) {
            ++databases;
            db::DbError e;
            db::Database d = db::Database::open(setting, db::OpenMode::ReadOnly, e);
            ASSERT_FALSE(e) << setting.toStdString() << ": " << e.description.toStdString();
            QStringList names;
            ASSERT_FALSE(d.tableNames(names));
            for (const QString& t : names) {
                db::Query rows = d.query(QStringLiteral("SELECT * FROM %1").arg(db::quoteName(t)));
                while (rows.next()) {
                }
                EXPECT_FALSE(rows.error()) << setting.toStdString() << " " << t.toStdString() << ": " << rows.error().description.toStdString();
            }
        }
        EXPECT_GT(databases, 3);
    }

    // Every database of the data folder: its files, or the settings that name its schemas on the server.
    QStringList settingsOfEveryDatabase() const {
        QStringList settings;
        QDirIterator files(root(), {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) settings << files.next();
        if (!onServer()) return settings;
        for (const demo::DatabaseSpec& spec : demo::databaseSpecs())
            if (spec.setupCode > 0 && spec.period == demo::Period::Fixed) settings << spec.setting;
        return settings;
    }

    std::mt19937 rng_;
    unsigned seed_ = 0;
    int rounds_ = 0;
    QString database_;
    int kills_ = 0;
    int journals_ = 0;
    int finished_ = 0;
};

// The same kills on a SQLite file and on the database server (a client killed in the middle of its save).
class CrashTest : public qel::testing::OnBothBackends<CrashFixture> {};
QEL_ON_BOTH_BACKENDS(CrashTest);

TEST_P(CrashTest, CertificatesSavedThroughTheRecordStoreAreWholeOrAbsent) {
    // forty certificates of kind 02, saved again and again, each time every field with the version's token
    const auto writer = [] {
        for (int i = 0;; ++i)
            if (saveVersion(i)) _exit(3);
    };
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        killDuring(writer, 40ms);
        db::Database d = openAfterKill();
        EXPECT_LE(wholeCertificates(d).size(), 40u);
    }
    expectTheNextStartReadsEverything();
}

TEST_P(CrashTest, APhraseMovedToANewCodeIsStoredOnceUnderOneOfItsCodes) {
    sheet::Sheet sel(5, 50);
    ASSERT_FALSE(Load_Sel_List(sel));
    const int row = sel.lastRowWithData() + 1;
    sel.setText(1, row, QStringLiteral("M0"));
    sel.setText(2, row, QStringLiteral("MV"));
    sel.setText(3, row, QStringLiteral("옮겨 다니는 문구"));
    Save_Sel_Row(sel, 1, row);
    ASSERT_TRUE(messages.shown().empty());
    const auto writer = [&] {
        sheet::Sheet mine(5, 50);
        Load_Sel_List(mine);
        const int at = Focus_Row_By_Text(mine, 3, QStringLiteral("옮겨 다니는 문구")) ? mine.activeRow() : 0;
        if (!at) _exit(4);
        for (int i = 1;; ++i) {
            mine.setText(1, at, QStringLiteral("M%1").arg(i));
            if (i % 7 == 0) mine.setText(2, at, QStringLiteral("MV%1").arg(i % 3));  // the group moves too
            Save_Sel_Row(mine, 1, at);
            if (text::trimBlanks(mine.text(4, at)) != QStringLiteral("M%1").arg(i)) _exit(5);  // not stored
        }
    };
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        killDuring(writer, 40ms);
        db::Database d = openAfterKill();
        db::Query q = d.query(QStringLiteral("SELECT Key, Code, Gp FROM sel WHERE Nm = ?"), {QStringLiteral("옮겨 다니는 문구")});
        int stored = 0;
        while (q.next()) {
            ++stored;
            EXPECT_EQ(q.text(0), q.text(2) + u'^' + q.text(1));
        }
        EXPECT_FALSE(q.error());
        EXPECT_EQ(stored, 1) << "after kill " << kills_;
    }
    expectTheNextStartReadsEverything();
}

namespace {

// The rows one per-control certificate keeps: a head row and a few control values in each table.
constexpr int kRowsPerTable[] = {1, 2, 3, 2, 4, 3};  // in the order of perControlTableDefs()

// Saves a per-control certificate as one transaction does: its old rows out, its rows in.
db::DbError writePerControl(db::Database& d, int no) {
    const QString year = QStringLiteral("2026");
    const QString number = QStringLiteral("%1").arg(no, 4, 10, QChar(u'0'));
    const auto& defs = perControlTableDefs();
    if (db::DbError e = deletePerControlRows(d, QStringLiteral("00123"), year, number, 11)) return e;
    for (size_t t = 0; t < defs.size(); ++t) {
        for (int i = 0; i < kRowsPerTable[t]; ++i) {
            QStringList fields{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T")};
            QVariantList values{11, QStringLiteral("00123"), year, number};
            if (t > 0) {
                fields << QStringLiteral("Index_I");
                values << i;
            }
            if (db::DbError e = d.insertRow(defs[t].name, fields, values)) return e;
        }
    }
    return {};
}

}  // namespace

TEST_P(CrashTest, APerControlCertificateIsDeletedFromAllItsTablesOrFromNone) {
    const auto writer = [] {
        for (int i = 1;; ++i) {
            db::DbError e;
            {
                db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
                if (e || d.beginTransaction() || writePerControl(d, i % 500 + 1) || d.commit()) _exit(6);
            }
            const int old = (i + 497) % 500 + 1;  // three certificates back
            if (!Class_Qel_Fun().Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00123"), QStringLiteral("2026"),
                                               QStringLiteral("%1").arg(old, 4, 10, QChar(u'0')), 11, 0))
                _exit(7);
        }
    };
    const auto& defs = perControlTableDefs();
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        killDuring(writer, 40ms);
        db::Database d = openAfterKill();
        std::map<QString, std::vector<int>> rowsOf;  // number to rows in each table
        for (size_t t = 0; t < defs.size(); ++t) {
            db::Query q = d.query(QStringLiteral("SELECT No_T, count(*) FROM %1 GROUP BY No_T").arg(db::quoteName(defs[t].name)));
            while (q.next()) {
                std::vector<int>& rows = rowsOf[q.text(0)];
                rows.resize(defs.size());
                rows[t] = q.value(1).toInt();
            }
            EXPECT_FALSE(q.error());
        }
        for (const auto& [no, rows] : rowsOf)
            for (size_t t = 0; t < defs.size(); ++t)
                EXPECT_EQ(rows[t], kRowsPerTable[t]) << "certificate " << no.toStdString() << " in " << defs[t].name.toStdString();
    }
    expectTheNextStartReadsEverything();
}

TEST_F(CrashFixture, EachTableOfTheUpgradeIsMadeWholeOrNotAtAll) {
    // the certificate database as it was before its first upgrade
    const QString before = root() + QStringLiteral("/before-upgrade.db");
    {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e);
        ASSERT_FALSE(d.beginTransaction());
        ASSERT_FALSE(d.execute(QStringLiteral("DROP TABLE db_update")));
        for (const db::TableDef& t : perControlTableDefs()) ASSERT_FALSE(d.execute(QStringLiteral("DROP TABLE %1").arg(db::quoteName(t.name))));
        ASSERT_FALSE(d.commit());
    }
    ASSERT_TRUE(QFile::copy(database_, before));
    const auto fresh = [&] {
        QFile::remove(database_ + QStringLiteral("-journal"));
        QFile::remove(database_);
        return QFile::copy(before, database_);
    };
    // how long the upgrade takes here: the kills fall within it and a little after
    ASSERT_TRUE(fresh());
    const auto start = std::chrono::steady_clock::now();
    Class_Qel_DB_Check().Database_Checking();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    messages.clear();
    const auto writer = [] { Class_Qel_DB_Check().Database_Checking(); };
    std::vector<db::TableDef> tables{updateTableDef()};
    for (const db::TableDef& t : perControlTableDefs()) tables.push_back(t);
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        ASSERT_TRUE(fresh());
        killDuring(writer, took * 3 / 2);
        size_t present = 0;
        {
            // the tables are made in order, each with its indexes: those present are the first ones, each whole
            db::Database d = openAfterKill();
            for (const db::TableDef& t : tables) {
                db::DbError e;
                const db::TableInfo* info = d.tableInfo(t.name, e);
                if (!info) break;
                ++present;
                EXPECT_EQ(info->indexes.size(), t.indexes.size()) << t.name.toStdString() << " after kill " << kills_;
            }
            for (size_t i = present; i < tables.size(); ++i) {
                bool exists = false;
                ASSERT_FALSE(d.tableExists(tables[i].name, exists));
                EXPECT_FALSE(exists) << tables[i].name.toStdString() << " made after a missing one, kill " << kills_;
            }
            if (present > 0) {
                db::Query version = d.query(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = ?"), {kDbVersion});
                ASSERT_TRUE(version.next());
                EXPECT_LE(version.value(0).toInt(), present == tables.size() ? 1 : 0);
            }
        }
        // the next start finishes the upgrade
        Class_Qel_DB_Check next;
        next.Database_Checking();
        for (const ui::Message& m : messages.shown()) EXPECT_TRUE(m.text.contains(QStringLiteral("작성합니다"))) << m.text.toStdString();
        messages.clear();
        db::Database d = openAfterKill();
        for (const db::TableDef& t : tables) {
            bool exists = false;
            ASSERT_FALSE(d.tableExists(t.name, exists));
            EXPECT_TRUE(exists) << t.name.toStdString();
        }
        db::Query version = d.query(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = ?"), {kDbVersion});
        EXPECT_TRUE(version.next() && version.value(0).toInt() == 1);
    }
    expectTheNextStartReadsEverything();
}

namespace {

// A program that saves forty certificates again and again through the record store while the server is stopped and
// started under it; each save's outcome goes into its log, a line each: "saved N VERSION" or "failed N VERSION ERROR".
// It ends when the file `stop` appears.
int savingProgram(const QString& log, const QString& stop) {
    QFile out(log);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return 2;
    for (int i = 0; !QFile::exists(stop); ++i) {
        const db::DbError e = saveVersion(i);
        out.write(QStringLiteral("%1 %2 %3 %4\n").arg(e ? QStringLiteral("failed") : QStringLiteral("saved")).arg(i % 40 + 1).arg(i).arg(e.number).toUtf8());
        if (e) std::this_thread::sleep_for(20ms);
    }
    return 0;
}

struct SaveLog {
    int saved = 0, failed = 0;
    std::map<int, int> lastSaved;  // certificate to the last version reported saved
};

SaveLog readLog(const QString& path) {
    SaveLog l;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return l;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() < 4) continue;
        if (w[0] == "saved") {
            ++l.saved;
            l.lastSaved[w[1].toInt()] = w[2].toInt();
        } else {
            ++l.failed;
        }
    }
    return l;
}

// The last lines of a log, for a failure's message.
QString lastLines(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(400)) : QString();
}

class ServerRestartTest : public CrashFixture {
protected:
    qel::testing::Backend backend() const override { return qel::testing::Backend::Server; }
    // Waits until the log holds `saved` saves or more.
    bool waitForSaves(const QString& log, int saved) {
        for (int i = 0; i < 1500; ++i) {
            if (readLog(log).saved >= saved) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

}  // namespace

TEST_F(ServerRestartTest, AServerStoppedAndStartedUnderASavingProgramLeavesEveryCertificateWholeAndTheProgramGoesOn) {
    QString why;
    qel::testing::TestServer* server = qel::testing::TestServer::get(why);
    ASSERT_TRUE(server) << why.toStdString();
    const QString log = root() + QStringLiteral("/saves.log");
    const QString stop = root() + QStringLiteral("/stop");
    const pid_t program = qel::testing::startChild([&] { return savingProgram(log, stop); });
    int failedWhileDown = 0;
    for (int restart = 1; restart <= 3; ++restart) {
        ASSERT_TRUE(waitForSaves(log, readLog(log).saved + 40)) << "no saves before restart " << restart;
        const int failedBefore = readLog(log).failed;
        ASSERT_TRUE(server->stop());
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(server->start(why)) << why.toStdString();
        failedWhileDown += readLog(log).failed - failedBefore;
    }
    ASSERT_TRUE(waitForSaves(log, readLog(log).saved + 40)) << "the program did not go on saving after the last start: "
                                                             << lastLines(log).toStdString();
    QFile(stop).open(QIODevice::WriteOnly);
    const qel::testing::ChildEnd end = qel::testing::waitChild(program);
    EXPECT_TRUE(end.exited && end.exitCode == 0);
    const SaveLog l = readLog(log);
    EXPECT_GT(failedWhileDown, 0) << "the saves while the server was down were not told as failed";
    std::printf("[ figures  ] %d saves, %d told as failed while the server was stopped\n", l.saved, l.failed);
    // every certificate holds one version whole, and none is older than the last one reported saved
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    ASSERT_FALSE(e) << e.description.toStdString();
    const std::map<int, int> versions = wholeCertificates(d);
    EXPECT_EQ(versions.size(), 40u);
    for (const auto& [n, saved] : l.lastSaved)
        EXPECT_GE(versions.count(n) ? versions.at(n) : -1, saved % 30000) << "certificate " << n << " lost a save reported done";
}
