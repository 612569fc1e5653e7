#pragma once
// A PostgreSQL server of the test program's own: Debian's server programs (found through `pg_config --bindir`), a
// cluster made by initdb in a temporary folder as an unprivileged user (nobody, when the tests run as root),
// listening on a socket in that folder only (no network address) unless a test asks for TLS over TCP, stopped when
// the test program ends.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace qel::testing {

class TestServer {
public:
    // The server, started on first use; null, with the reason, when the server programs are missing or it does not
    // start.
    static TestServer* get(QString& whyNot);

    // A new, empty database of the server (C collation): its libpq connection string.
    QString newDatabase(QString& error);
    // The connection string of a database of the server.
    QString connection(const QString& database) const;

    // Stops the server (a fast shutdown: the sessions are ended) and starts it again on the same cluster.
    bool stop();
    bool start(QString& error);
    // Stops the server and every process of it with SIGSTOP, as a server that hangs (its sockets still take
    // connections, nothing answers), and lets it go on again.
    bool pause();
    bool resume();
    // The server on TCP as well, at 127.0.0.1 on a free port, taking TLS connections only there (hostssl with
    // scram-sha-256 for the role qel, whose password is password()): its certificate, for the name `name`, is signed
    // by a root certificate of the test's own (rootCertificate()). The server is started again for it (once; the
    // socket moves to the new port, and connection() names it). False, with the reason, when it cannot be done
    // (no openssl).
    bool listenWithTls(const QString& name, QString& error);
    QString rootCertificate() const;
    QString password() const { return QStringLiteral("qel-test-password"); }
    int port() const { return port_; }
    // Runs SQL on a database of the server as its administrator; the first row's first value, or the error.
    QString admin(const QString& database, const QString& sql, bool* ok = nullptr) const;

    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

private:
    TestServer() = default;
    bool make(QString& error);

    QString bindir_;
    std::unique_ptr<QTemporaryDir> dir_;
    long pid_ = 0;
    int databases_ = 0;
    int port_ = 5432;       // on a socket only it names the socket file
    QStringList options_;   // the server's further settings (TLS)
};

}  // namespace qel::testing
