#include "notice/PageMarker.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/text/Cp949.h"

namespace qel::notice {

namespace {

// The names under which Korean pages announce code page 949 or its EUC-KR subset.
bool isKoreanCharset(const QString& name) {
    static const QStringList names{QStringLiteral("euc-kr"),        QStringLiteral("euckr"),
                                   QStringLiteral("cp949"),         QStringLiteral("windows-949"),
                                   QStringLiteral("x-windows-949"), QStringLiteral("ks_c_5601-1987"),
                                   QStringLiteral("ks_c_5601"),     QStringLiteral("ksc5601"),
                                   QStringLiteral("uhc"),           QStringLiteral("korean")};
    return names.contains(name);
}

// The charset parameter of a Content-Type value or of the first meta tag that names one.
QString charsetIn(const QByteArray& text) {
    static const QRegularExpression charset(QStringLiteral(R"re(charset\s*=\s*["']?([A-Za-z0-9_.:-]+))re"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString decodeAs(const QString& charset, const QByteArray& bytes) {
    if (isKoreanCharset(charset)) return text::fromCp949(bytes);
    QStringDecoder named(charset.toLatin1().constData());
    if (!charset.isEmpty() && named.isValid()) return named.decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    return utf8.hasError() ? text::fromCp949(bytes) : asUtf8;
}

// A tag: its name and its attributes; a value may stand in double, single or no quotes.
const QRegularExpression& tagPattern() {
    static const QRegularExpression tag(
        QStringLiteral(
            R"re(<([a-z][a-z0-9]*)((?:\s+[^\s=>/]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'>]+))?)*)\s*/?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

const QRegularExpression& attributePattern() {
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([^\s=>/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?)re"));
    return attribute;
}

// The attributes of a tag by their lower-cased names; of an attribute given twice the first counts.
QHash<QString, QString> attributesOf(const QString& attributes) {
    QHash<QString, QString> all;
    for (auto it = attributePattern().globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch a = it.next();
        const QString name = a.captured(1).toLower();
        if (!all.contains(name)) all.insert(name, a.captured(2) + a.captured(3) + a.captured(4));
    }
    return all;
}

// Calls f(tag name, attributes) for every tag of the page, in order, until f returns true.
template <class F>
void forEachTag(const QString& html, F&& f) {
    for (auto it = tagPattern().globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        if (f(tag.captured(1).toLower(), attributesOf(tag.captured(2)))) return;
    }
}

bool isRealDate(const QString& s) {
    static const QRegularExpression shape(QStringLiteral(R"re(^\d{4}-\d{2}-\d{2}$)re"));
    return shape.match(s).hasMatch() && QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
}

}  // namespace

QString decodePage(const QByteArray& bytes, const QByteArray& contentType) {
    QString charset = charsetIn(contentType);
    if (charset.isEmpty()) charset = charsetIn(bytes.left(4096));
    return decodeAs(charset, bytes);
}

QString pageDate(const QString& html) {
    QString date;
    forEachTag(html, [&](const QString&, const QHash<QString, QString>& a) {
        const bool marker = a.value(QStringLiteral("type")).toLower() == u"hidden" &&
                            a.value(QStringLiteral("name")).toLower() == u"page" &&
                            a.contains(QStringLiteral("date"));
        if (marker) date = a.value(QStringLiteral("date")).left(10);
        return marker;
    });
    return isRealDate(date) ? date : QString();
}

QStringList pictureSources(const QString& html) {
    QStringList sources;
    forEachTag(html, [&](const QString& name, const QHash<QString, QString>& a) {
        const QString src =
            a.value(QStringLiteral("src")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        if (name == u"img" && !src.isEmpty() && !sources.contains(src)) sources << src;
        return false;
    });
    return sources;
}

bool isCompletePage(const QString& html) {
    return html.contains(QLatin1String("</html>"), Qt::CaseInsensitive);
}

}  // namespace qel::notice
