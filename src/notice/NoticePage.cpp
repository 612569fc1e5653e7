#include "notice/NoticePage.h"

#include "notice/PageMarker.h"
#include "notice/PageShape.h"

namespace qel::notice {

namespace {

// The most pictures a page may bring.
constexpr int kMaxPictures = 32;

}  // namespace

NoticePage::NoticePage(const PageTwin& twin, const QUrl& url, const QString& iniFile,
                       QNetworkAccessManager* manager, const FetchLimits& limits, QObject* parent)
    : QObject(parent),
      twin_(twin),
      url_(url),
      iniFile_(iniFile),
      manager_(manager),
      limits_(limits),
      fetch_(manager, limits) {
    setObjectName(QLatin1String(twin.window));
    connect(&fetch_, &PageFetch::finished, this, &NoticePage::decide);
}

void NoticePage::load() {
    stored_ = readDismissal(iniFile_, twin_.keys);
    fetch_.start(url_);
}

void NoticePage::decide(const Fetched& fetched) {
    if (!fetched.whole) return hideAway(fetched.error);
    const QString html = decodePage(fetched.body, fetched.contentType);
    if (!isCompletePage(html)) return hideAway(QStringLiteral("the page has no </html>"));
    if (const QString costly = pageTooCostly(pageShape(html)); !costly.isEmpty())
        return hideAway(QStringLiteral("the page holds ") + costly);
    const QString date = notice::pageDate(html);
    if (date.isEmpty()) return hideAway(QStringLiteral("the page has no marker of a real date"));
    if (!shouldShow(date, stored_)) return hideAway(QStringLiteral("dismissed for ") + date);
    decided_ = true;
    pageDate_ = date;
    recordShown(iniFile_, twin_.keys, date);
    Q_EMIT shown(html, fetched.url);
    fetchPictures(html, fetched.url);
}

void NoticePage::fetchPictures(const QString& html, const QUrl& base) {
    const QStringList sources = pictureSources(html).mid(0, kMaxPictures);
    for (const QString& source : sources) {
        auto* fetch = new PageFetch(manager_, limits_, this);
        connect(fetch, &PageFetch::finished, this, [this, fetch, source](const Fetched& fetched) {
            if (fetched.whole) Q_EMIT picture(source, fetched.body);
            fetch->deleteLater();
        });
        fetch->start(base.resolved(QUrl(source)));
    }
}

void NoticePage::hideAway(const QString& why) {
    reason_ = why;
    Q_EMIT hidden();
    close();
}

void NoticePage::tick() {
    if (decided_) recordTicked(iniFile_, twin_.keys, pageDate_);
    close();
}

void NoticePage::close() {
    if (closed_) return;
    closed_ = true;
    Q_EMIT closed();
}

}  // namespace qel::notice
