// A database server that stops answering: every wait on it ends within its bound, one user action tries it once and
// tells its failure once, and the next action connects again. A backend stopped with SIGSTOP (a server that hangs
// on an open connection) and a socket that takes connections and never answers (a host whose network stalls).
#include <gtest/gtest.h>
#include <signal.h>

#include <QThread>

#include "ServerTest.h"
#include "SilentServer.h"
#include "platform/db/LockWait.h"

using namespace qel::db;

namespace {

constexpr int kStatementMs = 1000;
// what a statement the server does not answer may take: its bound and the layer's grace, and a margin
constexpr qint64 kAnswerBoundMs = kStatementMs * 3 / 2 + 1500;

using qel::testing::kNotes;
using qel::testing::timedMs;
const QString& kSetting = qel::testing::kNotesSetting;

class ServerBoundsTest : public qel::testing::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Database::setStatementTimeout(kStatementMs);
    }
    void TearDown() override {
        if (stopped_) kill(stopped_, SIGCONT);
        Database::setStatementTimeout(30000);
        ServerTest::TearDown();
    }
    // Stops the server's process of this program's connection, as a server that hangs on it.
    void stopBackend(Database& db) {
        Query q = db.query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(q.next()) << q.error().description.toStdString();
        stopped_ = static_cast<pid_t>(q.value(0).toLongLong());
        ASSERT_EQ(kill(stopped_, SIGSTOP), 0);
    }
    void resumeBackend() {
        kill(stopped_, SIGCONT);
        stopped_ = 0;
    }
    DbError countNotes(Database& db, const QString& code, int& n) {
        Query q = db.query(QStringLiteral("SELECT count(*) FROM Notes WHERE Code = ?"), {code});
        n = q.next() ? q.value(0).toInt() : -1;
        return q.error();
    }
    int stored(const QString& code) { return count(code); }

    pid_t stopped_ = 0;
};

}  // namespace

TEST_F(ServerBoundsTest, AStatementTheServerDoesNotAnswerEndsWithinItsBoundAndTheActionTriesTheServerOnce) {
    DbError e;
    Database db = Database::open(kSetting, OpenMode::ReadOnly, e);
    ASSERT_FALSE(e);
    stopBackend(db);
    {
        const LockWaitAction action;
        int n = 0;
        DbError first;
        const qint64 took = timedMs([&] { first = countNotes(db, QStringLiteral("A"), n); });
        EXPECT_LT(took, kAnswerBoundMs);
        EXPECT_GE(took, kStatementMs);
        EXPECT_EQ(first.number, kDiskError) << first.description.toStdString();
        EXPECT_TRUE(first.unreachable);
        EXPECT_TRUE(first.description.contains(QStringLiteral("답하지 않았습니다"))) << first.description.toStdString();
        // the action's later calls fail at once, with the same failure, told once
        DbError later;
        Database other;
        EXPECT_LT(timedMs([&] {
                      later = countNotes(db, QStringLiteral("A"), n);
                      other = Database::open(kSetting, OpenMode::ReadWrite, e);
                  }),
                  200);
        EXPECT_EQ(later.description, first.description);
        EXPECT_EQ(e.description, first.description);
        EXPECT_TRUE(lockwait::shouldTell(first));
        EXPECT_FALSE(lockwait::shouldTell(later));
        EXPECT_FALSE(lockwait::shouldTell(e));
    }
    // the next action connects again (the server is there: only the connection's process hangs)
    const LockWaitAction next;
    int n = 0;
    e = countNotes(db, QStringLiteral("A"), n);
    EXPECT_FALSE(e) << e.description.toStdString();
    EXPECT_EQ(n, 1);
}

TEST_F(ServerBoundsTest, ACommitCutOffHasAnOutcomeNotKnownAndAStatementCutOffInATransactionEndsIt) {
    DbError e;
    Database db = Database::open(kSetting, OpenMode::ReadWrite, e);
    ASSERT_FALSE(e);
    {
        // the server stops before the commit's answer: whether it was stored is not known
        const LockWaitAction action;
        ASSERT_FALSE(db.beginTransaction());
        ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("B")}));
        stopBackend(db);
        e = db.commit();
        EXPECT_TRUE(e.outcomeUnknown) << e.description.toStdString();
        EXPECT_TRUE(e.unreachable);
        EXPECT_FALSE(db.inTransaction());
    }
    // not settled while the server's process that ran it is still there (it is asked to end, and it cannot)
    bool settled = true;
    const DbError asked = Database::commitSettled(e, settled);
    EXPECT_FALSE(asked) << asked.description.toStdString();
    EXPECT_FALSE(settled);
    resumeBackend();
    // once it has ended the commit is done or undone for good: what is read then stays
    for (int i = 0; i < 50 && !settled; ++i) {
        EXPECT_FALSE(Database::commitSettled(e, settled));
        if (!settled) QThread::msleep(100);
    }
    EXPECT_TRUE(settled);
    const int b = stored(QStringLiteral("B"));
    EXPECT_TRUE(b == 0 || b == 1);
    QThread::msleep(300);
    EXPECT_EQ(stored(QStringLiteral("B")), b);
    {
        // a statement cut off in the middle of a transaction: nothing of it is stored, its commit says so
        const LockWaitAction action;
        ASSERT_FALSE(db.beginTransaction());
        ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("C")}));
        stopBackend(db);
        e = db.insertRow(kNotes.name, {QStringLiteral("Code")}, {QStringLiteral("D")});
        EXPECT_TRUE(e.unreachable) << e.description.toStdString();
        e = db.commit();
        EXPECT_TRUE(e.unreachable) << e.description.toStdString();
        EXPECT_FALSE(e.outcomeUnknown) << "a transaction cut off before its commit is known not stored";
    }
    resumeBackend();
    EXPECT_EQ(stored(QStringLiteral("C")), 0);
    EXPECT_EQ(stored(QStringLiteral("D")), 0);
}

TEST_F(ServerBoundsTest, AServerThatTakesConnectionsAndNeverAnswersIsTriedOncePerAction) {
    const qel::testing::SilentServer silent;
    ASSERT_TRUE(silent.listening());
    // libpq's shortest connection time-out, as the connection string gives it
    setConnection(silent.connection(QStringLiteral("connect_timeout=2")));
    {
        const LockWaitAction action;
        DbError first, second;
        const qint64 took = timedMs([&] {
            Database::open(kSetting, OpenMode::ReadOnly, first);
            Database::open(QStringLiteral("C:\\Qel\\db\\Person"), OpenMode::ReadOnly, second);
        });
        EXPECT_GE(took, 1900);
        EXPECT_LT(took, 3500) << "the action tried the server more than once";
        EXPECT_EQ(first.number, kCannotOpen);
        EXPECT_TRUE(first.unreachable);
        EXPECT_TRUE(first.description.contains(QStringLiteral("2초 안에 답하지 않았습니다"))) << first.description.toStdString();
        EXPECT_EQ(second.description, first.description);
        EXPECT_TRUE(lockwait::shouldTell(first));
        EXPECT_FALSE(lockwait::shouldTell(second));
    }
    // outside an action each call tries once; the next action tries again, and the server back in database.ini is
    // reached at once
    DbError e;
    EXPECT_GE(timedMs([&] { Database::open(kSetting, OpenMode::ReadOnly, e); }), 1900);
    setConnection(serverConnection());
    const LockWaitAction next;
    Database db = Database::open(kSetting, OpenMode::ReadOnly, e);
    EXPECT_FALSE(e) << e.description.toStdString();
}
