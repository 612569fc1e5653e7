#pragma once
// One notice page: fetched out of sight, its date marker read, laid out where its cost cannot reach the windows
// (LayoutCheck.h), and then either shown (its date written with an empty review) or hidden. A shown page's
// pictures follow, each fetched as the page was. A page that does not arrive whole, with status 200, a closing
// "</html>" and a real date, or that is not laid out within the memory budget and the time-out (one time-out for
// fetching and laying out together), is hidden and nothing is written. The window of the page is a view of this
// object.
#include <QObject>
#include <QString>
#include <QUrl>

#include "notice/Dismissals.h"
#include "notice/LayoutCheck.h"
#include "notice/PageFetch.h"

namespace qel::notice {

// The twin windows differ in these values only.
struct PageTwin {
    const char* window;  // the window's object name
    const char16_t* caption;
    DismissalKeys keys;
    int shift;  // which way the window moves from the centre: -1 left, +1 right
};

inline constexpr PageTwin kQelPage{"FrmQelPage", u"Tavrel 공지사항", {"qellastdate", "qelreview"}, -1};
inline constexpr PageTwin kKmaPage{"FrmKmaPage", u"대한 의사협회 공지사항", {"kmalastdate", "kmareview"}, +1};

class NoticePage : public QObject {
    Q_OBJECT
public:
    NoticePage(const PageTwin& twin, const QUrl& url, const QString& iniFile, QNetworkAccessManager* manager,
               const FetchLimits& limits, const LayoutProgram& layout, QObject* parent = nullptr);

    const PageTwin& twin() const { return twin_; }
    QUrl url() const { return url_; }
    // The date of the shown page; empty before it is shown.
    QString pageDate() const { return decided_ ? pageDate_ : QString(); }
    bool decided() const { return decided_; }
    // Closed, hidden, or given up: the program may end as far as this page goes.
    bool isClosed() const { return closed_; }
    // Why the page was not shown (the program logs it).
    QString reason() const { return reason_; }

    // Reads the page's keys and starts fetching it; the time-out runs from here.
    void load();
    // "이 페이지를 다시 띄우지 않음": the page's date and review "1" are written, then the page closes.
    void tick();
    // The close button or the window's close box.
    void close();

Q_SIGNALS:
    // The page's text as it was laid out, and the address its links and pictures are taken relative to.
    void shown(const QString& html, const QUrl& base);
    // A picture of the shown page has arrived: `source` as the page names it, `bytes` as fetched.
    void picture(const QString& source, const QByteArray& bytes);
    void hidden();
    void closed();

private:
    void decide(const Fetched& fetched);
    void show(const LaidOut& laidOut);
    void hideAway(const QString& why);
    void fetchPictures(const QStringList& sources);

    PageTwin twin_;
    QUrl url_;
    QString iniFile_;
    QNetworkAccessManager* manager_;
    FetchLimits limits_;
    PageFetch fetch_;
    LayoutCheck layout_;
    QDeadlineTimer deadline_;
    Dismissal stored_{};
    QString pageDate_;
    QString html_;  // as it is laid out
    QUrl base_;
    QString reason_;
    bool decided_ = false;
    bool closed_ = false;
};

}  // namespace qel::notice
