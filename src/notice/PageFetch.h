#pragma once
// One page (or picture) fetched over HTTP(S) with Qt Network, within limits: it counts only when it arrived
// whole, with status 200, within the time-out and the size cap, and through redirects that never lead to a
// less safe scheme (https only to https, http to http or https, nothing else). What arrives is read as it comes
// through a small buffer, so that no more than the cap is ever held.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace qel::notice {

struct FetchLimits {
    std::chrono::milliseconds timeout{20000};  // for the whole transfer, redirects included
    qint64 maxBytes = 2 * 1024 * 1024;
    int maxRedirects = 5;
};

struct Fetched {
    bool whole = false;  // status 200, complete, within the limits
    QUrl url;            // where it came from at last (after redirects)
    QByteArray body;     // empty unless whole
    QByteArray contentType;
    QString error;  // why it does not count
};

// Whether a redirect from `from` to `to` keeps the transfer as safe.
bool isSafeRedirect(const QUrl& from, const QUrl& to);

class PageFetch : public QObject {
    Q_OBJECT
public:
    PageFetch(QNetworkAccessManager* manager, const FetchLimits& limits, QObject* parent = nullptr);
    ~PageFetch() override;

    // Starts the transfer; `finished` follows once, never before the caller is back in the event loop.
    void start(const QUrl& url);

Q_SIGNALS:
    void finished(const qel::notice::Fetched& result);

private:
    void fail(const QString& why);
    void onRedirected(const QUrl& to);
    void onFinished();
    void take();

    QNetworkAccessManager* manager_;
    FetchLimits limits_;
    QNetworkReply* reply_ = nullptr;
    QTimer* deadline_;
    QUrl at_;
    QByteArray body_;
    QString abortReason_;
};

}  // namespace qel::notice
