#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for the notice tests: each path answers as it is told, a
// path it was not told answers 404. It counts the connections and remembers the paths asked for.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace qel::testing {

struct HttpAnswer {
    enum class Send { Whole, Unsized, Truncated, Silent, Chunked };
    HttpAnswer(int status_ = 200, const QByteArray& body_ = {}, const QByteArray& contentType_ = "text/html",
               Send send_ = Send::Whole, const QByteArray& location_ = {})
        : status(status_), body(body_), contentType(contentType_), send(send_), location(location_) {}
    int status;
    QByteArray body;
    QByteArray contentType;
    // Unsized: no Content-Length, the end of the connection ends the body; Truncated: half the body, then the
    // connection closes; Silent: no answer at all; Chunked: `streamed` bytes of 'x', made as they go out, in
    // chunks of a chunked body, each sent once the one before has gone (the test's memory stays small)
    Send send;
    QByteArray location;  // a Location header
    qint64 streamed = 0;

    static HttpAnswer chunked(qint64 bytes) {
        HttpAnswer a(200, {}, "text/html", Send::Chunked);
        a.streamed = bytes;
        return a;
    }
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();

    // "http://127.0.0.1:PORT"
    QString base() const;
    void answer(const QString& path, const HttpAnswer& answer) { answers_[path] = answer; }
    int connections() const { return connections_; }
    QStringList requests() const { return requests_; }

private:
    void onConnection();
    void reply(QTcpSocket* socket, const QByteArray& request);
    static void stream(QTcpSocket* socket, qint64 bytes);

    QTcpServer server_;
    QMap<QString, HttpAnswer> answers_;
    int connections_ = 0;
    QStringList requests_;
};

}  // namespace qel::testing
