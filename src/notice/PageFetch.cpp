/*
 * Fetches one address and reports the outcome through finished(). A broken limit writes
 * abortReason_ and aborts the reply; the abort makes the reply finish, so onFinished() is the one
 * place where a started transfer gets its result. at_ moves along with each accepted redirect and
 * becomes the address of the result.
 */
#include "notice/PageFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qel::notice {

namespace {

// What the transfer may hold unread: the network stops reading once so much waits, so that a body larger
// than the cap never gathers in memory before it is refused.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

bool isWebScheme(const QString& scheme) {
    return scheme == u"https" || scheme == u"http";
}

}  // namespace

bool isSafeRedirect(const QUrl& from, const QUrl& to) {
    const QString was = from.scheme().toLower();
    const QString next = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty() || !isWebScheme(next)) return false;
    // From http either scheme will do; once a hop has reached https, the later ones must stay
    // there, as each is compared with the hop before it.
    return was != u"https" || next == u"https";
}

PageFetch::PageFetch(QNetworkAccessManager* manager, const FetchLimits& limits, QObject* parent)
    : QObject(parent), manager_(manager), limits_(limits), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        abortReason_ = QStringLiteral("no page within %1 ms").arg(limits_.timeout.count());
        if (reply_) reply_->abort();
    });
}

PageFetch::~PageFetch() {
    if (!reply_) return;
    // Disconnected first, because abort() emits finished() and would run onFinished() on an object
    // being destroyed.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void PageFetch::start(const QUrl& url) {
    at_ = url;
    if (!url.isValid() || url.host().isEmpty() || !isWebScheme(url.scheme().toLower())) {
        // Queued so that the caller has returned before finished() is emitted, as with a real
        // transfer; with this object as context the call is dropped if the object is deleted
        // meanwhile.
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("no web address")); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // Under this policy the reply waits at each redirect for redirectAllowed(), so onRedirected()
    // judges the target before anything is requested from it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits_.maxRedirects);
    reply_ = manager_->get(request);
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_, &QNetworkReply::redirected, this, &PageFetch::onRedirected);
    // A declared length above the cap ends the transfer before the body is gathered; a missing or
    // too small one is caught by take().
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.maxBytes) {
            abortReason_ = QStringLiteral("larger than %1 bytes").arg(limits_.maxBytes);
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, &PageFetch::take);
    connect(reply_, &QNetworkReply::finished, this, &PageFetch::onFinished);
    deadline_->start(limits_.timeout);
}

void PageFetch::take() {
    // onFinished() calls this after an abort too, and then nothing more is to be read.
    if (!abortReason_.isEmpty()) return;
    // One byte beyond the cap is asked for, to tell a body of just maxBytes from a longer one:
    // with a cap of 2097152 and 2097000 bytes held, at most 153 are read.
    body_ += reply_->read(limits_.maxBytes + 1 - body_.size());
    if (body_.size() > limits_.maxBytes) {
        abortReason_ = QStringLiteral("larger than %1 bytes").arg(limits_.maxBytes);
        // The abort can run onFinished() before it returns, which sets reply_ to null, so nothing
        // may use reply_ after it.
        reply_->abort();
    }
}

void PageFetch::onRedirected(const QUrl& to) {
    const QUrl next = at_.resolved(to);
    if (!isSafeRedirect(at_, next)) {
        abortReason_ = QStringLiteral("redirect to %1 refused").arg(next.toDisplayString());
        reply_->abort();
        return;
    }
    at_ = next;
    Q_EMIT reply_->redirectAllowed();
}

void PageFetch::onFinished() {
    deadline_->stop();
    // Collects what came with the end of the transfer; it reads through reply_ and so must run
    // before that is cleared.
    take();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    Fetched result;
    result.url = at_;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Asked first, because an aborted reply also carries an error of its own, whose text would
    // hide the limit that was broken.
    if (!abortReason_.isEmpty()) {
        result.error = abortReason_;
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status != 200) {
        result.error = QStringLiteral("status %1").arg(status);
    } else {
        result.whole = true;
        result.body = body_;
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    body_.clear();
    Q_EMIT finished(result);
}

void PageFetch::fail(const QString& why) {
    Fetched result;
    result.url = at_;
    result.error = why;
    Q_EMIT finished(result);
}

}  // namespace qel::notice
