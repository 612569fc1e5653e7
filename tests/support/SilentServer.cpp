#include "SilentServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace qel::testing {

namespace {

constexpr int kPort = 5999;  // names the socket file only

}  // namespace

SilentServer::SilentServer() {
    if (!dir_.isValid()) return;
    const QByteArray path = (dir_.path() + QStringLiteral("/.s.PGSQL.%1").arg(kPort)).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    // a backlog that takes every connection a test makes: each waits there, never accepted
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd_, 64) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) close(fd_);
}

QString SilentServer::connection(const QString& extra) const {
    return QStringLiteral("host=%1 port=%2 user=qel dbname=clinic %3").arg(dir_.path()).arg(kPort).arg(extra).trimmed();
}

}  // namespace qel::testing
