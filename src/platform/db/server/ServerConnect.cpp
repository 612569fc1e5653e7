/*
 * Opens a libpq connection step by step, so that the wait for the server can be bounded by a
 * clock. connectTo starts the attempt, reads back the options libpq settled on, has tlsRefusal
 * judge them, and then alternates waitFor with PQconnectPoll until the connection stands or fails.
 * On failure the connection is closed and the reason goes into the caller's error; on success the
 * caller owns the connection.
 */
#include "platform/db/server/ServerConnect.h"

#include <arpa/inet.h>
#include <poll.h>

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include "platform/db/server/ServerEngine.h"

namespace qel::db::server {

namespace {

// The connection's options as libpq resolved them (the connection string, its service, libpq's environment).
struct Resolved {
    QString host, hostaddr, port, sslmode;
    int connectTimeoutS = 0;
};

// The array belongs to the caller and is freed here, after its values are copied. It may be null
// when memory runs out; the loop then does nothing.
Resolved resolved(PGconn* pg) {
    Resolved r;
    PQconninfoOption* options = PQconninfo(pg);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        const QString value = QString::fromUtf8(o->val ? o->val : "");
        if (qstrcmp(o->keyword, "host") == 0) r.host = value;
        else if (qstrcmp(o->keyword, "hostaddr") == 0) r.hostaddr = value;
        else if (qstrcmp(o->keyword, "port") == 0) r.port = value;
        else if (qstrcmp(o->keyword, "sslmode") == 0) r.sslmode = value;
        else if (qstrcmp(o->keyword, "connect_timeout") == 0) r.connectTimeoutS = value.trimmed().toInt();
    }
    PQconninfoFree(options);
    // libpq's own default. It does not verify the server, so tlsRefusal treats it like any other
    // weaker mode.
    if (r.sslmode.isEmpty()) r.sslmode = QStringLiteral("prefer");
    return r;
}

// Judges the text alone, with no name lookup: a host name that merely resolves to a loopback
// address does not count.
bool loopback(const QString& name) {
    if (name.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    const QByteArray a = name.toLatin1();
    in_addr v4{};
    // The whole block with first byte 127 is loopback, hence the shift by 24. An IPv4 address
    // mapped into IPv6 has that byte at position 12.
    if (inet_pton(AF_INET, a.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, a.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

// A leading `@` is libpq's sign for a socket in the abstract namespace.
bool socketPath(const QString& host) { return host.startsWith(u'/') || host.startsWith(u'@'); }

// The server as messages name it.
QString serverName(PGconn* pg, const Resolved& r) {
    // With several hosts in the connection string, PQhost names the one being tried, where r.host
    // holds the whole list.
    const QString host = QString::fromUtf8(PQhost(pg) ? PQhost(pg) : "");
    const QString port = QString::fromUtf8(PQport(pg) ? PQport(pg) : "");
    QString name = host.isEmpty() ? r.host : host;
    if (name.isEmpty()) name = r.hostaddr;
    const QString p = port.isEmpty() ? r.port : port;
    return p.isEmpty() ? name : name + u':' + p;
}

DbError cannotConnect(const QString& server, const QString& why) {
    return DbError::serverUnreachable(kCannotOpen, QStringLiteral("데이타베이스 서버 %1에 연결할 수 없습니다 (%2).").arg(server, why));
}

// Waits for the socket as the last poll asked; false when the deadline passed first.
bool waitFor(PGconn* pg, PostgresPollingStatusType last, const QElapsedTimer& clock, qint64 limitMs) {
    // Sleeps at most a second at a time and then reads the clock again, also after a signal: with
    // a limit of 10000 ms and 9400 gone, the next sleep is 600. A limit of 0 waits without end.
    for (;;) {
        const qint64 left = limitMs > 0 ? limitMs - clock.elapsed() : -1;
        if (limitMs > 0 && left <= 0) return false;
        pollfd p{PQsocket(pg), static_cast<short>(last == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int n = poll(&p, 1, left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, 1000)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return true;  // PQconnectPoll tells what went wrong
    }
}

}  // namespace

// Returns an empty text when the connection may go ahead, else the message to show.
QString tlsRefusal(const QString& host, const QString& hostaddr, const QString& sslmode) {
    if (sslmode == u"verify-full" || sslmode == u"verify-ca") return {};
    const QStringList hosts = host.split(u',');
    const QStringList addrs = hostaddr.split(u',');
    // Host and hostaddr are lists that libpq pairs by position, and both halves of a pair must be
    // local: `localhost` with a hostaddr elsewhere is refused. One remote entry refuses the whole
    // list. A pair with both halves empty means libpq's default, the local socket.
    for (qsizetype i = 0; i < std::max(hosts.size(), addrs.size()); ++i) {
        const QString h = i < hosts.size() ? hosts[i].trimmed() : QString();
        const QString a = i < addrs.size() ? addrs[i].trimmed() : QString();
        const bool local = (h.isEmpty() || socketPath(h) || loopback(h)) && (a.isEmpty() || loopback(a));
        if (local) continue;
        return QStringLiteral("데이타베이스 서버 '%1'에는 서버를 확인하는 암호화 연결만 씁니다 (지금 sslmode=%2). %3에 "
                              "sslmode=verify-full을 적고(다른 sslmode는 지우고), 병원의 루트 인증서를 ~/.postgresql/root.crt에 두세요.")
            .arg(h.isEmpty() ? a : h, sslmode, connectionSource());
    }
    return {};
}

PGconn* connectTo(const QString& conninfo, DbError& error) {
    const QByteArray info = conninfo.toUtf8();
    // the bounds first, so that the connection string's own values win; then what the layer needs of it
    const char* keys[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
                          "dbname", "client_encoding", "application_name", nullptr};
    const char* values[] = {"10", "1", "10", "5", "3", "30000", info.constData(), "UTF8", "qel", nullptr};
    // The 1 makes libpq expand `dbname` as a connection string. Later entries override earlier
    // ones, so `connect_timeout=3` in it replaces the 10, while the encoding after it stays UTF8.
    PGconn* pg = PQconnectStartParams(keys, values, 1);
    if (!pg) {
        error = cannotConnect(QStringLiteral("?"), QStringLiteral("메모리가 부족합니다"));
        return nullptr;
    }
    const Resolved r = resolved(pg);
    // PQfinish is needed for a failed attempt too. Messages are built before this call, as libpq's
    // error text goes with the connection.
    const auto fail = [&](const DbError& e) {
        error = e;
        PQfinish(pg);
        return nullptr;
    };
    if (const QString refusal = tlsRefusal(r.host, r.hostaddr, r.sslmode); !refusal.isEmpty())
        return fail(DbError::serverUnreachable(kCannotOpen, refusal));
    // libpq's own rule: no time-out for 0, at least 2 seconds otherwise
    const qint64 limitMs = r.connectTimeoutS <= 0 ? 0 : std::max(2, r.connectTimeoutS) * qint64(1000);
    QElapsedTimer clock;
    clock.start();
    // libpq asks that a freshly started attempt be treated as if the last poll had wanted to
    // write.
    PostgresPollingStatusType last = PQstatus(pg) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (last != PGRES_POLLING_OK && last != PGRES_POLLING_FAILED) {
        if (!waitFor(pg, last, clock, limitMs))
            return fail(cannotConnect(serverName(pg, r), QStringLiteral("%1초 안에 답하지 않았습니다").arg(limitMs / 1000)));
        last = PQconnectPoll(pg);
    }
    if (last == PGRES_POLLING_FAILED || PQstatus(pg) != CONNECTION_OK)
        return fail(cannotConnect(serverName(pg, r), QString::fromUtf8(PQerrorMessage(pg)).trimmed().section(u'\n', 0, 0)));
    PQsetNoticeProcessor(pg, [](void*, const char*) {}, nullptr);  // the server's notices are not ours to print
    PQsetnonblocking(pg, 1);  // every wait for the server is the layer's own, bounded (ServerSession)
    return pg;
}

}  // namespace qel::db::server
