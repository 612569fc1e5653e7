// Writers killed (SIGKILL) at random moments: after every kill the databases are whole, every certificate is
// there entirely or not at all, and the next start reads every database without an error.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>

#include "ChildProcess.h"
#include "DemoFolderTest.h"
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

}  // namespace

class CrashTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        seed_ = static_cast<unsigned>(envNumber("QEL_CRASH_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
        rng_.seed(seed_);
        rounds_ = envNumber("QEL_CRASH_ROUNDS", 150);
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
        if (QFile::exists(database_ + QStringLiteral("-journal"))) ++journals_;
    }

    // The certificate database as the next reader finds it: opened read-only first (a journal the kill left is
    // rolled back, never refused as read-only), and whole.
    db::Database openAfterKill() {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        EXPECT_FALSE(e) << "after kill " << kills_ << ": " << e.number << " " << e.description.toStdString();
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
        QDirIterator files(root(), {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
        int databases = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            ++databases;
            db::DbError e;
            db::Database d = db::Database::open(path, db::OpenMode::ReadOnly, e);
            ASSERT_FALSE(e) << path.toStdString() << ": " << e.description.toStdString();
            db::Query tables = d.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            QStringList names;
            while (tables.next()) names << tables.text(0);
            ASSERT_FALSE(tables.error());
            for (const QString& t : names) {
                db::Query rows = d.query(QStringLiteral("SELECT * FROM %1").arg(db::quoteName(t)));
                while (rows.next()) {
                }
                EXPECT_FALSE(rows.error()) << path.toStdString() << " " << t.toStdString() << ": " << rows.error().description.toStdString();
            }
        }
        EXPECT_GT(databases, 3);
    }

    std::mt19937 rng_;
    unsigned seed_ = 0;
    int rounds_ = 0;
    QString database_;
    int kills_ = 0;
    int journals_ = 0;
    int finished_ = 0;
};

TEST_F(CrashTest, CertificatesSavedThroughTheRecordStoreAreWholeOrAbsent) {
    // forty certificates of kind 02, saved again and again, each time every field with the version's token
    const auto writer = [] {
        for (int i = 0;; ++i) {
            const int n = i % 40 + 1;
            Clear_Record_Buffer(kDiagnose);
            setBufferText(kDiagnose, QStringLiteral("Key"), certificateKey(n));
            setBufferText(kDiagnose, QStringLiteral("Yy"), QStringLiteral("2026"));
            setBufferText(kDiagnose, QStringLiteral("No"), certificateKey(n).mid(4, 4));
            setBufferText(kDiagnose, QStringLiteral("Sw"), QStringLiteral("02"));
            for (int f = 1; f <= 50; ++f) setBufferText(kDiagnose, QStringLiteral("tt%1").arg(f), token(n, i));
            for (int f = 1; f <= 20; ++f) setBufferText(kDiagnose, QStringLiteral("tn%1").arg(f), QString::number(i % 30000));
            if (Save_Record(kDiagnose, certificateKey(n), Diagnose_Db_Path, 1, SaveMode::InsertOrUpdate, false)) _exit(3);
        }
    };
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        killDuring(writer, 40ms);
        db::Database d = openAfterKill();
        db::Query q = d.query(QStringLiteral("SELECT * FROM Diagnose WHERE Sw = '02' AND Yy = '2026'"));
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString first = q.text(QStringLiteral("tt1"));
            const int n = first.section(u'.', 0, 0).toInt();
            const QString version = first.section(u'.', 1, 1);
            EXPECT_EQ(q.text(QStringLiteral("Key")), certificateKey(n));
            for (int f = 2; f <= 50; ++f) EXPECT_EQ(q.text(QStringLiteral("tt%1").arg(f)), first) << "tt" << f << " of " << n;
            for (int f = 1; f <= 20; ++f) EXPECT_EQ(q.text(QStringLiteral("tn%1").arg(f)), version) << "tn" << f << " of " << n;
        }
        EXPECT_FALSE(q.error());
        EXPECT_LE(rows, 40);
    }
    expectTheNextStartReadsEverything();
}

TEST_F(CrashTest, APhraseMovedToANewCodeIsStoredOnceUnderOneOfItsCodes) {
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

TEST_F(CrashTest, APerControlCertificateIsDeletedFromAllItsTablesOrFromNone) {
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

TEST_F(CrashTest, TheUpgradeOfTheCertificateDatabaseIsDoneWholeOrNotAtAll) {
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
    QStringList tables{QStringLiteral("db_update")};
    for (const db::TableDef& t : perControlTableDefs()) tables << t.name;
    for (int round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
        ASSERT_TRUE(fresh());
        killDuring(writer, took * 3 / 2);
        int present = 0;
        {
            db::Database d = openAfterKill();
            for (const QString& t : tables) {
                bool exists = false;
                ASSERT_FALSE(d.tableExists(t, exists));
                present += exists ? 1 : 0;
            }
            if (present == tables.size()) {
                db::Query version = d.query(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = ?"), {kDbVersion});
                EXPECT_TRUE(version.next() && version.value(0).toInt() == 1);
            }
        }
        EXPECT_TRUE(present == 0 || present == tables.size()) << present << " of the tables after kill " << kills_;
        // the next start finishes the upgrade
        Class_Qel_DB_Check next;
        next.Database_Checking();
        for (const ui::Message& m : messages.shown()) EXPECT_TRUE(m.text.contains(QStringLiteral("작성합니다"))) << m.text.toStdString();
        messages.clear();
        db::Database d = openAfterKill();
        for (const QString& t : tables) {
            bool exists = false;
            ASSERT_FALSE(d.tableExists(t, exists));
            EXPECT_TRUE(exists) << t.toStdString();
        }
    }
    expectTheNextStartReadsEverything();
}
