/*
 * Builds the page addresses from fixed paths below the server, choosing the edition by the first
 * word of the command line. An empty server or an unknown word gives an empty address, which needs
 * no special care: PageFetch::start() answers it with a failed result, and the page is hidden.
 */
#include "notice/PageAddresses.h"

namespace qel::notice {

namespace {

// The editions and their pages below the server: the clinics', the dental clinics' and the Korean-medicine
// clinics' editions.
struct Edition {
    const char* word;
    const char* page;
};
constexpr Edition kEditions[] = {
    {"qel", "/_Menu/Program/Qel.htm"},
    {"dent", "/_Menu/Program/Dent.htm"},
    {"han", "/_Menu/Program/Han.htm"},
};
constexpr const char* kKmaPage = "/_Menu/Program/KMA.htm";

QUrl below(const QUrl& server, const char* page) {
    if (server.isEmpty()) return {};
    // Joined as text, so that a path in the server setting is kept; resolving a path that begins
    // with '/' would replace it.
    return QUrl(server.toString() + QLatin1String(page));
}

bool isSeparator(QChar c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

// For the arguments "" and "  Dent x" the line begins with three blanks: from stops at 3, to at 7,
// and the word is "Dent".
QString programKind(const QStringList& arguments) {
    const QString line = arguments.join(u' ');
    qsizetype from = 0;
    while (from < line.size() && isSeparator(line[from])) ++from;
    qsizetype to = from;
    while (to < line.size() && !isSeparator(line[to])) ++to;
    return line.mid(from, to - from);
}

QUrl qelUrl(const QUrl& server, const QString& kind) {
    for (const Edition& e : kEditions) {
        if (kind.compare(QLatin1String(e.word), Qt::CaseInsensitive) == 0) return below(server, e.page);
    }
    return {};
}

QUrl kmaUrl(const QUrl& server) {
    return below(server, kKmaPage);
}

bool isDesktopLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (((scheme == u"https" || scheme == u"http") && !url.host().isEmpty()) || scheme == u"mailto");
}

}  // namespace qel::notice
