/*
 * Runs a PostgreSQL server of the test program's own in a temporary folder, shared by the tests
 * that ask for it. The first get() has make() create the cluster and start() launch it; after that
 * newDatabase() gives out fresh databases, created through admin(). pid_ is 0 while no server
 * runs, and port_ and options_ decide how start() launches it and where connection() points.
 * listenWithTls() changes both, so it stops the server and starts the same cluster again. pause()
 * and resume() freeze and thaw the server with its child processes.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <grp.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <vector>


namespace qel::testing {

namespace {

// PostgreSQL's server programs refuse to run as root, so a test run as root drops to this id, used
// as both user and group.
constexpr uid_t kNobody = 65534;

// Starts `program` with `args` as the unprivileged user, its output into `log`; the child ends with the test
// program (it gets SIGQUIT, the server's immediate stop). The child's process id, or 0.
pid_t spawn(const QString& program, const QStringList& args, const QString& log) {
    const QByteArray path = program.toLocal8Bit();
    // argv points into the buffers of `store`, so `store` is filled before the first pointer is
    // taken. All of this happens before the fork, which leaves the child little more than system
    // calls to make.
    std::vector<QByteArray> store{path};
    for (const QString& a : args) store.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray logPath = log.toLocal8Bit();
    const bool root = geteuid() == 0;
    const pid_t pid = fork();
    if (pid != 0) return pid < 0 ? 0 : pid;
    // Opened before the change of user, with the rights of the test program. O_APPEND keeps the
    // output of an earlier start when the server is started again on the same log.
    const int out = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    // The user goes last: once setuid has given up root, the groups could no longer be changed.
    if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    prctl(PR_SET_PDEATHSIG, SIGQUIT);  // after the change of user, which would clear it
    execv(path.constData(), argv.data());
    // Reached only when execv failed. _exit leaves out the exit handlers and static destructors
    // copied from the test program, which must run in the parent alone.
    _exit(127);
}

// Blocks until the child ends. Gives its exit code, or 128 plus the signal that ended it (SIGKILL,
// 9, gives 137), or -1 when it cannot be waited for.
int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

QString tail(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).right(600).trimmed();
}

// Created at first use and destroyed at the normal end of the program, when the destructor stops
// the server.
std::unique_ptr<TestServer>& instance() {
    static std::unique_ptr<TestServer> server;
    return server;
}

}  // namespace

// A failed attempt is remembered in `failed`: later calls give the same reason at once and do not
// try again. whyNot is empty when a server is returned.
TestServer* TestServer::get(QString& whyNot) {
    static QString failed;
    whyNot = failed;
    if (instance()) return instance().get();
    if (!failed.isEmpty()) return nullptr;
    std::unique_ptr<TestServer> s(new TestServer);
    if (!s->make(failed)) {
        whyNot = failed;
        return nullptr;
    }
    instance() = std::move(s);
    return instance().get();
}

bool TestServer::make(QString& error) {
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (!config.waitForFinished(10000) || config.exitCode() != 0) {
        error = QStringLiteral("no PostgreSQL server programs here (pg_config --bindir did not answer; Debian's postgresql and "
                               "libpq-dev give them)");
        return false;
    }
    bindir_ = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
    for (const char* program : {"initdb", "postgres"})
        if (!QFileInfo(bindir_ + u'/' + QString::fromLatin1(program)).isExecutable()) {
            error = QStringLiteral("no PostgreSQL server program %1 in %2 (pg_config --bindir)").arg(QString::fromLatin1(program), bindir_);
            return false;
        }
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qel-pg-XXXXXX"));
    if (!dir_->isValid()) {
        error = QStringLiteral("no temporary folder for the server");
        return false;
    }
    // QTemporaryDir makes a folder that only its owner can enter, so initdb, running as nobody,
    // could not use one owned by root.
    if (geteuid() == 0 && chown(QFile::encodeName(dir_->path()).constData(), kNobody, kNobody) != 0) {
        error = QStringLiteral("the temporary folder cannot be given to the user nobody");
        return false;
    }
    const QString log = dir_->path() + QStringLiteral("/initdb.log");
    const pid_t initdb = spawn(bindir_ + QStringLiteral("/initdb"),
                               {QStringLiteral("-D"), dir_->path() + QStringLiteral("/data"), QStringLiteral("-U"), QStringLiteral("qel"),
                                QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                                QStringLiteral("--no-sync")},
                               log);
    // The test for 0 comes first because waitpid(0) would wait for any child of the process group.
    if (!initdb || waitFor(initdb) != 0) {
        error = QStringLiteral("initdb failed: ") + tail(log);
        return false;
    }
    return start(error);
}

bool TestServer::start(QString& error) {
    const QString log = dir_->path() + QStringLiteral("/server.log");
    QStringList args{QStringLiteral("-D"), dir_->path() + QStringLiteral("/data"), QStringLiteral("-k"), dir_->path(), QStringLiteral("-p"),
                     QString::number(port_), QStringLiteral("-c"), QStringLiteral("fsync=off"), QStringLiteral("-c"),
                     QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"), QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                     QStringLiteral("max_connections=60")};
    // Without options of its own the server opens no TCP port, and port_ then only names the
    // socket file in the folder.
    args += options_.isEmpty() ? QStringList{QStringLiteral("-c"), QStringLiteral("listen_addresses=")} : options_;
    pid_ = spawn(bindir_ + QStringLiteral("/postgres"), args, log);
    if (!pid_) {
        error = QStringLiteral("the server could not be started");
        return false;
    }
    const QByteArray ping = connection(QStringLiteral("postgres")).toUtf8();
    // Up to 600 rounds of 50 ms, about 30 seconds besides the pings themselves. A server process
    // that has already exited ends the wait early.
    for (int i = 0; i < 600; ++i) {
        if (PQping(ping.constData()) == PQPING_OK) return true;
        int status = 0;
        if (waitpid(static_cast<pid_t>(pid_), &status, WNOHANG) == pid_) break;
        QThread::msleep(50);
    }
    error = QStringLiteral("the server did not start: ") + tail(log);
    stop();
    return false;
}

bool TestServer::stop() {
    if (!pid_) return true;
    resume();  // a server a test left paused ends too
    kill(static_cast<pid_t>(pid_), SIGINT);  // fast shutdown: sessions end, the cluster is left clean
    const int status = waitFor(static_cast<pid_t>(pid_));
    // With pid_ at 0 a second stop(), such as the destructor's, does nothing and reports success.
    pid_ = 0;
    return status == 0;
}

namespace {

// The processes whose parent is `parent` (the server's backends and helpers).
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toLong(&number));
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open; it is passed over.
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, the fields after its last ')' do not
        const QByteArray line = stat.readAll();
        // From "42 (postgres) S 7 ..." the +2 skips the bracket and the blank, leaving "S 7 ...":
        // field 0 is the state and field 1 the parent, 7.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLong() == parent) children.push_back(pid);
    }
    return children;
}

}  // namespace

// The stopped processes keep their sockets open, so clients are left waiting instead of being
// refused.
bool TestServer::pause() {
    if (!pid_) return false;
    const auto server = static_cast<pid_t>(pid_);
    if (kill(server, SIGSTOP) != 0) return false;  // first, so that it starts no process meanwhile
    for (const pid_t child : childrenOf(server)) kill(child, SIGSTOP);
    return true;
}

// SIGCONT does not disturb a process that was never stopped, so stop() can call this every time.
bool TestServer::resume() {
    if (!pid_) return false;
    const auto server = static_cast<pid_t>(pid_);
    for (const pid_t child : childrenOf(server)) kill(child, SIGCONT);
    return kill(server, SIGCONT) == 0;
}

namespace {

// A TCP port of 127.0.0.1 that nobody listens on now.
int freePort() {
    // Binding to port 0, as left by the zeroed address, lets the kernel choose a free port;
    // getsockname then reads which one. The socket is closed so that the server can bind the port.
    // Gives 0 on failure.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof(a);
    const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
                    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    if (fd >= 0) close(fd);
    return ok ? ntohs(a.sin_port) : 0;
}

}  // namespace

QString TestServer::rootCertificate() const { return dir_->path() + QStringLiteral("/root.crt"); }

bool TestServer::listenWithTls(const QString& name, QString& error) {
    // options_ stays empty until the switch to TLS, so a later call, even with another name, keeps
    // the first certificate.
    if (!options_.isEmpty()) return true;
    const QString d = dir_->path();
    const QString log = d + QStringLiteral("/openssl.log");
    // as the server's user, so that its key is the server's own
    const auto openssl = [&](const QStringList& args) {
        const pid_t p = spawn(QStringLiteral("/usr/bin/openssl"), args, log);
        return p && waitFor(p) == 0;
    };
    QFile ext(d + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=DNS:" + name.toUtf8() + '\n') < 0) {
        error = QStringLiteral("the certificate's extensions cannot be written");
        return false;
    }
    // Closed now so that the buffered text is in the file before openssl, a separate process,
    // reads it.
    ext.close();
    // -nodes leaves the key without a passphrase, which nobody would be there to type when the
    // server starts.
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                          QStringLiteral("-nodes")};
    // Three steps, each needing the files of the one before: a self-signed root, the server's key
    // with a signing request, and the request signed by the root. The last one adds the extension
    // file, which puts the host name into the certificate.
    if (!QFileInfo(QStringLiteral("/usr/bin/openssl")).isExecutable() ||
        !openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                 QStringList{QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Qel test root"), QStringLiteral("-keyout"),
                             d + QStringLiteral("/root.key"), QStringLiteral("-out"), rootCertificate()}) ||
        !openssl(QStringList{QStringLiteral("req")} + key +
                 QStringList{QStringLiteral("-subj"), QStringLiteral("/CN=") + name, QStringLiteral("-keyout"), d + QStringLiteral("/server.key"),
                             QStringLiteral("-out"), d + QStringLiteral("/server.csr")}) ||
        !openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), d + QStringLiteral("/server.csr"), QStringLiteral("-CA"),
                  rootCertificate(), QStringLiteral("-CAkey"), d + QStringLiteral("/root.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                  QStringLiteral("2"), QStringLiteral("-extfile"), ext.fileName(), QStringLiteral("-out"), d + QStringLiteral("/server.crt")})) {
        error = QStringLiteral("openssl could not make the certificates: ") + tail(log);
        return false;
    }
    bool ok = false;
    // Sent over the socket, where no password is asked, while the server still runs with its first
    // settings.
    const QString answer = admin(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE qel PASSWORD '%1'").arg(password()), &ok);
    if (!ok) {
        error = answer;
        return false;
    }
    // on the socket as before; over TCP TLS only, with the password
    QFile hba(d + QStringLiteral("/data/pg_hba.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        hba.write("local all all trust\nhostssl all qel 127.0.0.1/32 scram-sha-256\n") < 0) {
        error = QStringLiteral("pg_hba.conf cannot be written");
        return false;
    }
    hba.close();
    // The new port and options take effect only at a start. The port also names the socket file,
    // so connection strings handed out earlier carry the old number and must be asked for again.
    stop();
    port_ = freePort();
    options_ = {QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"), QStringLiteral("ssl=on"),
                QStringLiteral("-c"), QStringLiteral("ssl_cert_file=") + d + QStringLiteral("/server.crt"), QStringLiteral("-c"),
                QStringLiteral("ssl_key_file=") + d + QStringLiteral("/server.key")};
    return port_ != 0 && start(error);
}

// Runs before the members are destroyed, so the server has ended by the time its folder is
// removed.
TestServer::~TestServer() { stop(); }

QString TestServer::connection(const QString& database) const {
    // A host that begins with a slash makes libpq use the Unix socket in that folder, also after
    // listenWithTls().
    return QStringLiteral("host=%1 port=%2 user=qel dbname=%3").arg(dir_->path()).arg(port_).arg(database);
}

// Opens a connection for this one statement. Gives the first field of the first row, an empty
// string without rows, or the error text; only `ok` tells an answer from an error. After a failed
// connect PQexec returns null, which libpq counts as a fatal error, and the message comes from the
// connection.
QString TestServer::admin(const QString& database, const QString& sql, bool* ok) const {
    PGconn* pg = PQconnectdb(connection(database).toUtf8().constData());
    PGresult* r = PQexec(pg, sql.toUtf8().constData());
    const bool done = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString answer = done ? (PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString())
                                : QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    PQclear(r);
    PQfinish(pg);
    if (ok) *ok = done;
    return answer;
}

QString TestServer::newDatabase(QString& error) {
    const QString name = QStringLiteral("test%1").arg(++databases_);
    bool ok = false;
    const QString answer = admin(QStringLiteral("postgres"),
                                 QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'").arg(name), &ok);
    if (!ok) error = answer;
    return ok ? connection(name) : QString();
}

}  // namespace qel::testing
