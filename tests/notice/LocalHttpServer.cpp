/*
 * Answers HTTP requests from a table of paths, including deliberately incomplete or missing
 * answers. A new connection gathers its request until the blank line that ends the headers, then
 * reply() looks up the path and either writes the answer or hands over to stream() for a long
 * chunked body.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

#include <memory>

namespace qel::testing {

namespace {

QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system choose a free port, which base() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QString LocalHttpServer::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void LocalHttpServer::onConnection() {
    // One signal can stand for several waiting connections.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces, so the part read so far is kept on its own socket.
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (request.contains("\r\n\r\n")) reply(socket, request);
        });
    }
}

void LocalHttpServer::reply(QTcpSocket* socket, const QByteArray& request) {
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    // Recorded before the answer is chosen, so silent and unknown paths count too.
    requests_ << path;
    HttpAnswer a = answers_.value(path, HttpAnswer{404, "<html>not here</html>"});
    if (a.send == HttpAnswer::Send::Silent) return;
    if (a.send == HttpAnswer::Send::Chunked) return stream(socket, a.streamed);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonOf(a.status) + "\r\n";
    head += "Content-Type: " + a.contentType + "\r\n";
    if (a.send != HttpAnswer::Send::Unsized)
        head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    if (!a.location.isEmpty()) head += "Location: " + a.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    // The header still gives the full size: a body of 100 bytes announces 100 and sends 50.
    const QByteArray body = a.send == HttpAnswer::Send::Truncated ? a.body.left(a.body.size() / 2) : a.body;
    socket->write(head + body);
    socket->disconnectFromHost();
}

}  // namespace qel::testing

namespace qel::testing {

// Sends whole chunks only, so the size is rounded up: 100000 bytes go out as two chunks, 131072
// bytes.
void LocalHttpServer::stream(QTcpSocket* socket, qint64 bytes) {
    constexpr qint64 kChunk = 64 * 1024;
    static const QByteArray chunk = QByteArray::number(kChunk, 16) + "\r\n" + QByteArray(kChunk, 'x') + "\r\n";
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n"
                  "Connection: close\r\n\r\n");
    auto left = std::make_shared<qint64>(bytes);
    // Refills while under 128 KiB wait in the socket, and runs again whenever some have gone. The
    // shared counter outlives this function; -1 keeps the closing chunk from being sent twice.
    const auto pump = [socket, left] {
        if (*left < 0) return;  // all sent
        while (*left > 0 && socket->bytesToWrite() < 2 * kChunk) {
            socket->write(chunk);
            *left -= kChunk;
        }
        if (*left > 0) return;
        socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        *left = -1;
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}

}  // namespace qel::testing
