// Patient data over the network: the program refuses a connection over TCP to another host that is not TLS with
// the server verified, and the tests' own server, reached over TLS by a name of its certificate, takes one that is.
#include <gtest/gtest.h>

#include <QFile>

#include "ServerTest.h"
#include "platform/db/LockWait.h"
#include "platform/db/server/ServerEngine.h"

using namespace qel::db;

namespace {

const QString kName = QStringLiteral("qel-test-server");  // the name the server's certificate is made for

class ServerTlsTest : public qel::testing::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString why;
        if (!server_->listenWithTls(kName, why)) GTEST_SKIP() << "no TLS for the tests' server: " << why.toStdString();
        // the password for the role, where libpq keeps it
        const QString pgpass = root() + QStringLiteral("/pgpass");
        QFile f(pgpass);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("%1:%2:*:qel:%3\n").arg(kName).arg(server_->port()).arg(server_->password()).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", pgpass.toLocal8Bit());
        database_ = databaseName();
    }
    void TearDown() override {
        qunsetenv("PGPASSFILE");
        ServerTest::TearDown();
    }
    // The test's database over TCP, by the certificate's name at this machine's loopback address.
    QString overTcp(const QString& host, const QString& sslmode) const {
        return QStringLiteral("host=%1 hostaddr=127.0.0.1 port=%2 user=qel dbname=%3 sslmode=%4 sslrootcert=%5")
            .arg(host)
            .arg(server_->port())
            .arg(database_, sslmode, server_->rootCertificate());
    }
    DbError read(const QString& connection) {
        setConnection(connection);
        DbError e;
        Database db = notes(OpenMode::ReadOnly, e);
        if (e) return e;
        Query q = db.query(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
        if (!q.next()) return q.error();
        tls_ = q.text(0) == u"true" || q.text(0) == u"1";
        return {};
    }

    QString database_;
    bool tls_ = false;
};

}  // namespace

TEST_F(ServerTlsTest, AnotherHostIsReachedOnlyOverTlsWithTheServerVerified) {
    // verify-full: the server's certificate is checked against the root and the name, and the data goes over TLS
    DbError e = read(overTcp(kName, QStringLiteral("verify-full")));
    EXPECT_FALSE(e) << e.description.toStdString();
    EXPECT_TRUE(tls_);
    // the program refuses what does not check the server, naming the words for database.ini
    for (const char* mode : {"disable", "allow", "prefer", "require"}) {
        e = read(overTcp(kName, QString::fromLatin1(mode)));
        EXPECT_EQ(e.number, kCannotOpen) << mode;
        EXPECT_TRUE(e.unreachable) << mode;
        EXPECT_TRUE(e.description.contains(QStringLiteral("sslmode=verify-full"))) << e.description.toStdString();
        EXPECT_TRUE(e.description.contains(QStringLiteral("database.ini"))) << e.description.toStdString();
    }
    // a certificate of another name is not the server's
    e = read(overTcp(QStringLiteral("other-server"), QStringLiteral("verify-full")));
    EXPECT_EQ(e.number, kCannotOpen);
    // the server takes TLS only: a client that would go without it there is turned away by the server too
    const QString plain = QStringLiteral("hostaddr=127.0.0.1 port=%1 user=qel dbname=%2 sslmode=disable").arg(server_->port()).arg(database_);
    e = read(plain);
    EXPECT_EQ(e.number, kCannotOpen);
    EXPECT_TRUE(e.description.contains(QStringLiteral("pg_hba.conf"))) << e.description.toStdString();
}

TEST(ServerTlsRule, TlsWithTheServerVerifiedIsNeededForEveryHostButASocketOrALoopbackAddress) {
    const struct {
        const char* host;
        const char* hostaddr;
        const char* sslmode;
        bool refused;
    } cases[] = {
        {"", "", "prefer", false},                              // libpq's default socket
        {"/var/run/postgresql", "", "disable", false},          // a socket folder
        {"@abstract", "", "disable", false},                    // an abstract socket
        {"localhost", "", "disable", false},
        {"127.0.0.1", "", "prefer", false},
        {"127.0.0.2", "", "require", false},                    // all of 127/8 is this machine
        {"::1", "", "disable", false},
        {"dbserver", "", "require", true},
        {"dbserver", "", "verify-ca", false},
        {"dbserver", "", "verify-full", false},
        {"192.168.1.20", "", "prefer", true},
        {"dbserver", "127.0.0.1", "disable", true},             // named another host: its certificate's name counts
        {"localhost", "192.168.1.20", "disable", true},         // the address connected to is another host
        {"/var/run/postgresql,dbserver", "", "prefer", true},   // every host of a list
        {"localhost,dbserver", "", "verify-full", false},
    };
    for (const auto& c : cases) {
        const QString why = server::tlsRefusal(QString::fromLatin1(c.host), QString::fromLatin1(c.hostaddr), QString::fromLatin1(c.sslmode));
        EXPECT_EQ(!why.isEmpty(), c.refused) << c.host << " " << c.hostaddr << " " << c.sslmode << ": " << why.toStdString();
    }
}
