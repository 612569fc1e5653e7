// A database server that stops answering under a screen: each user action ends within its bound and tells the
// server's failure once, the sheet stays, and the next action connects again. A save whose commit's answer never
// came is told as not known, read back once the server's process that ran it has ended, and told as stored or not;
// the same for the vaccination certificate, which saves through its own writer.
#include <gtest/gtest.h>

#include "Elapsed.h"
#include "FrmDIagnose18.h"
#include "FrmDiagnose2.h"
#include "KindWindowTest.h"
#include "SilentServer.h"
#include "TestServer.h"
#include "platform/db/Database.h"
#include "platform/ini/ProfileFile.h"

using namespace qel;
using namespace qel::cert;
using qel::testing::timedMs;

namespace {

constexpr int kStatementMs = 1000;
constexpr int kConnectS = 2;  // libpq's shortest connection time-out
// an action that meets the server hanging: one wait for an answer, or one connection attempt, and a margin
constexpr qint64 kActionBoundMs = kConnectS * 1000 + 1500;

template <class Form>
class ServerDown : public qel::cert::testing::KindWindowTest<Form> {
protected:
    using Base = qel::cert::testing::KindWindowTest<Form>;
    qel::testing::Backend backend() const override { return qel::testing::Backend::Server; }
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        QString why;
        server_ = qel::testing::TestServer::get(why);
        db::Database::setStatementTimeout(kStatementMs);
        useConnection(this->serverConnection() + QStringLiteral(" connect_timeout=%1").arg(kConnectS));
    }
    void TearDown() override {
        if (server_) server_->resume();
        db::Database::setStatementTimeout(30000);
        Base::TearDown();
    }
    void useConnection(const QString& c) {
        ASSERT_TRUE(ini::writeProfileString(this->root() + u'/' + db::kServerSettingFile, QStringLiteral("server"), QStringLiteral("connection"), c));
    }
    int serverMessages() const {
        int n = 0;
        for (const QString& t : this->messages.texts()) n += t.contains(QStringLiteral("답하지 않았습니다")) ? 1 : 0;
        return n;
    }
    // The certificate database's schema on the server.
    static QString schema() { return db::schemaOf(db::databaseFile(Diagnose_Db_Path).path); }
    // Runs SQL on the certificate database as the server's administrator.
    void asAdmin(const QString& sql) {
        bool ok = false;
        const QString answer = server_->admin(this->serverConnection().section(QStringLiteral("dbname="), 1).section(u' ', 0, 0), sql, &ok);
        ASSERT_TRUE(ok) << answer.toStdString();
    }
    // Makes the commit of the next certificate written run `sql` in the server's process (a trigger at commit).
    void atCommit(const QString& sql) {
        asAdmin(QStringLiteral("CREATE FUNCTION %1.at_commit() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2; RETURN NULL; END $f$; "
                               "CREATE CONSTRAINT TRIGGER at_commit AFTER INSERT ON %1.diagnose DEFERRABLE INITIALLY DEFERRED "
                               "FOR EACH ROW EXECUTE FUNCTION %1.at_commit()")
                    .arg(schema(), sql));
    }
    void noMoreAtCommit() { asAdmin(QStringLiteral("DROP TRIGGER at_commit ON %1.diagnose").arg(schema())); }
    // The screen with a patient handed over, and the number it proposes.
    QString opened() {
        this->open(QStringLiteral("00123"));
        return this->form->controlText(Ref::mask(1));
    }
    // How many certificates the screen's number names.
    int storedUnder(const QString& number) const { return this->stored(QStringLiteral("\"Key\" = '%1'").arg(number + this->form->Diag_Sw())); }

    qel::testing::TestServer* server_ = nullptr;
};

using ServerDownTest = ServerDown<FrmDiagnose2>;

// The kinds of the two writers a save goes through: the stores' and the vaccination certificate's own.
template <class Form>
class CommitCutOff : public ServerDown<Form> {};
using Writers = ::testing::Types<FrmDiagnose2, FrmDIagnose18>;
TYPED_TEST_SUITE(CommitCutOff, Writers);

}  // namespace

TEST_F(ServerDownTest, EachActionOnAServerThatHangsEndsWithinItsBoundToldOnceAndTheNextOneConnectsAgain) {
    open(QStringLiteral("00123"));
    const QString number = form->controlText(Ref::mask(1));
    ASSERT_EQ(number.size(), 8) << allMessages().toStdString();
    ASSERT_TRUE(server_->pause());
    messages.clear();
    // into the chart box: a new sheet and its list, on the connection the server no longer answers
    EXPECT_LT(timedMs([this] { form->focusChartBox(); }), kActionBoundMs);
    EXPECT_EQ(serverMessages(), 1) << allMessages().toStdString();
    // the chart number's Enter: the patient, the number, the list, each a new connection the server never answers
    messages.clear();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    EXPECT_LT(timedMs([this] { press(Qt::Key_Return); }), kActionBoundMs);
    EXPECT_EQ(serverMessages(), 1) << allMessages().toStdString();
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    // the server back: the next action goes through
    ASSERT_TRUE(server_->resume());
    messages.clear();
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    press(Qt::Key_Return);
    EXPECT_EQ(serverMessages(), 0) << allMessages().toStdString();
    EXPECT_EQ(form->controlText(Ref::mask(1)), number);
    EXPECT_FALSE(form->controlText(Ref::text(0)).isEmpty());
}

TEST_F(ServerDownTest, AScreenOpenedOnAHostThatNeverAnswersTriesItOnce) {
    const qel::testing::SilentServer silent;
    ASSERT_TRUE(silent.listening());
    useConnection(silent.connection(QStringLiteral("connect_timeout=%1").arg(kConnectS)));
    const qint64 took = timedMs([this] { open(QStringLiteral("00123")); });
    EXPECT_LT(took, kActionBoundMs);
    int told = 0;
    for (const QString& t : messages.texts()) told += t.contains(QStringLiteral("연결할 수 없습니다")) ? 1 : 0;
    EXPECT_EQ(told, 1) << allMessages().toStdString();
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
}

TEST_F(ServerDownTest, ASaveWhoseCommitIsCutOffIsToldAsNotKnownThenReadBackAndToldAsStoredOrNot) {
    const QString number = opened();
    ASSERT_EQ(number.size(), 8);
    // the server's process hangs in the middle of the commit (as a server that stops answering)
    atCommit(QStringLiteral("EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'kill -STOP ' || pg_backend_pid())"));
    messages.clear();
    EXPECT_LT(timedMs([this] { saveWithoutPrint(); }), kStatementMs * 3 / 2 + 1500);
    EXPECT_TRUE(allMessages().contains(QStringLiteral("저장되었는지 알 수 없습니다"))) << allMessages().toStdString();
    EXPECT_EQ(messages.texts().size(), 1) << allMessages().toStdString();
    // it goes on, and finishes the commit or is cut off by its own statement time-out meanwhile: the next look-up
    // reads the certificate back and tells which, as it is stored
    ASSERT_TRUE(server_->resume());
    messages.clear();
    lookUp(number.mid(4));
    const int n = storedUnder(number);
    ASSERT_TRUE(n == 0 || n == 1);
    EXPECT_TRUE(allMessages().contains(n == 1 ? QStringLiteral("저장되어 있습니다") : QStringLiteral("저장되지 않았습니다")))
        << n << " " << allMessages().toStdString();
    EXPECT_EQ(messages.texts().size(), 1) << allMessages().toStdString();
    EXPECT_EQ(form->windowTitle().endsWith(QStringLiteral("수정")), n == 1) << form->windowTitle().toStdString();
}

TYPED_TEST(CommitCutOff, ASaveWhoseConnectionEndsInItsCommitIsReadBackAtOnceAndToldAsNotStored) {
    const QString number = this->opened();
    ASSERT_EQ(number.size(), 8);
    // the server's process ends in the middle of the commit, which it then never finishes
    this->atCommit(QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid())"));
    this->messages.clear();
    this->saveWithoutPrint();
    EXPECT_TRUE(this->allMessages().contains(QStringLiteral("저장되지 않았습니다"))) << this->allMessages().toStdString();
    EXPECT_EQ(this->messages.texts().size(), 1) << this->allMessages().toStdString();
    EXPECT_EQ(this->storedUnder(number), 0);
    EXPECT_EQ(this->form->controlText(Ref::mask(1)), number) << "the sheet stays";
}

TYPED_TEST(CommitCutOff, ASaveWhoseCommitIsCutOffIsToldAtTheNextSaveAsStoredOrNotAndTheSheetIsStoredOnce) {
    const QString number = this->opened();
    ASSERT_EQ(number.size(), 8);
    this->atCommit(QStringLiteral("EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'kill -STOP ' || pg_backend_pid())"));
    this->messages.clear();
    this->saveWithoutPrint();
    EXPECT_TRUE(this->allMessages().contains(QStringLiteral("저장되었는지 알 수 없습니다"))) << this->allMessages().toStdString();
    EXPECT_EQ(this->messages.texts().size(), 1) << this->allMessages().toStdString();
    // the server back: the next save first tells what became of the first, then stores the sheet over it, or anew
    // under its number, never refused as another certificate's number
    ASSERT_TRUE(this->server_->resume());
    this->noMoreAtCommit();
    this->messages.clear();
    this->saveWithoutPrint();
    const QString told = this->allMessages();
    EXPECT_TRUE(told.contains(QStringLiteral("저장되어 있습니다")) || told.contains(QStringLiteral("저장되지 않았습니다"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("다른 증명서가 저장된 번호"))) << told.toStdString();
    EXPECT_EQ(this->storedUnder(number), 1) << told.toStdString();
}
