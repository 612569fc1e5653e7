#pragma once
// A "server" whose port takes connections and never answers, as a host whose network stalls does: a listening Unix
// socket in a temporary folder of its own that nobody accepts on. The connection string names it as libpq expects
// (the folder and the port that names the socket file).
#include <QString>
#include <QTemporaryDir>

namespace qel::testing {

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    // A connection string to it, with `extra` options.
    QString connection(const QString& extra = {}) const;

private:
    QTemporaryDir dir_;
    int fd_ = -1;
};

}  // namespace qel::testing
