/*
 * Takes one page from request to window: load() fetches it, decide() checks what arrived and hands
 * the text without scripts to the layout check, and show() announces the page and then fetches its
 * pictures. A failed check ends in hideAway(), which keeps the reason, emits hidden() and closes.
 * The deadline set in load() is passed on to the layout, so a slow fetch leaves less time for it.
 */
#include "notice/NoticePage.h"

#include "notice/PageMarker.h"

namespace qel::notice {

NoticePage::NoticePage(const PageTwin& twin, const QUrl& url, const QString& iniFile,
                       QNetworkAccessManager* manager, const FetchLimits& limits, const LayoutProgram& layout,
                       QObject* parent)
    : QObject(parent),
      twin_(twin),
      url_(url),
      iniFile_(iniFile),
      manager_(manager),
      limits_(limits),
      fetch_(manager, limits),
      layout_(layout) {
    setObjectName(QLatin1String(twin.window));
    connect(&fetch_, &PageFetch::finished, this, &NoticePage::decide);
    connect(&layout_, &LayoutCheck::finished, this, &NoticePage::show);
}

void NoticePage::load() {
    deadline_ = QDeadlineTimer(limits_.timeout);
    stored_ = readDismissal(iniFile_, twin_.keys);
    fetch_.start(url_);
}

void NoticePage::decide(const Fetched& fetched) {
    if (!fetched.whole) return hideAway(fetched.error);
    const QString html = decodePage(fetched.body, fetched.contentType);
    if (!isCompletePage(html)) return hideAway(QStringLiteral("the page has no </html>"));
    const QString date = notice::pageDate(html);
    if (date.isEmpty()) return hideAway(QStringLiteral("the page has no marker of a real date"));
    if (!shouldShow(date, stored_)) return hideAway(QStringLiteral("dismissed for ") + date);
    pageDate_ = date;
    html_ = withoutScripts(html);
    // The address after redirects, not the one asked for, since relative pictures and links are
    // resolved against it.
    base_ = fetched.url;
    layout_.start(html_, deadline_);
}

void NoticePage::show(const LaidOut& laidOut) {
    if (!laidOut.ok) {
        pageDate_.clear();
        html_.clear();
        return hideAway(QStringLiteral("the page was not laid out: ") + laidOut.error);
    }
    // From here pageDate() gives the date and tick() writes it; a tick before this only closes the
    // page.
    decided_ = true;
    recordShown(iniFile_, twin_.keys, pageDate_);
    // The signal passes html_ by reference, so the text is released only after the emit.
    Q_EMIT shown(html_, base_);
    html_.clear();
    fetchPictures(laidOut.pictures);
}

void NoticePage::fetchPictures(const QStringList& sources) {
    for (const QString& source : sources) {
        auto* fetch = new PageFetch(manager_, limits_, this);
        // The source is captured by copy because the list is gone when the reply comes. A picture
        // that fails is left out without a word, and deleteLater() is used because the fetch is
        // still emitting.
        connect(fetch, &PageFetch::finished, this, [this, fetch, source](const Fetched& fetched) {
            if (fetched.whole) Q_EMIT picture(source, fetched.body);
            fetch->deleteLater();
        });
        fetch->start(base_.resolved(QUrl(source)));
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
    // Set before the emit, so that a slot calling close() again returns at the guard and closed()
    // goes out once.
    closed_ = true;
    Q_EMIT closed();
}

}  // namespace qel::notice
