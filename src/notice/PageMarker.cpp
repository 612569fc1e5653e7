#include "notice/PageMarker.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/text/Cp949.h"

namespace qel::notice {

namespace {

// The names under which Korean pages announce code page 949 or its EUC-KR subset.
bool isKoreanCharset(const QString& name) {
    static const QStringList names{QStringLiteral("euc-kr"),    QStringLiteral("euckr"),
                                   QStringLiteral("cp949"),     QStringLiteral("windows-949"),
                                   QStringLiteral("x-windows-949"), QStringLiteral("ks_c_5601-1987"),
                                   QStringLiteral("ks_c_5601"), QStringLiteral("ksc5601"),
                                   QStringLiteral("uhc"),       QStringLiteral("korean")};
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

// Every tag's name and attributes, lower-cased; a value may stand in double, single or no quotes.
const QRegularExpression& tagPattern() {
    static const QRegularExpression tag(QStringLiteral(R"re(<([a-z][a-z0-9]*)((?:\s+[^\s=>/]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'>]+))?)*)\s*/?>)re"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

const QRegularExpression& attributePattern() {
    static const QRegularExpression attribute(QStringLiteral(R"re(([^\s=>/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?)re"));
    return attribute;
}

struct Marker {
    bool hidden = false;
    bool page = false;
    bool hasDate = false;
    QString date;
};

Marker markerOf(const QString& attributes) {
    Marker m;
    for (auto it = attributePattern().globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch a = it.next();
        const QString name = a.captured(1).toLower();
        const QString value = a.captured(2) + a.captured(3) + a.captured(4);
        if (name == u"type") m.hidden = value.toLower() == u"hidden";
        if (name == u"name") m.page = value.toLower() == u"page";
        if (name == u"date") {
            m.hasDate = true;
            m.date = value;
        }
    }
    return m;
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
    for (auto it = tagPattern().globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        const Marker m = markerOf(tag.captured(2));
        if (!m.hidden || !m.page || !m.hasDate) continue;
        const QString date = m.date.left(10);
        return isRealDate(date) ? date : QString();
    }
    return {};
}

bool isCompletePage(const QString& html) { return html.contains(QLatin1String("</html>"), Qt::CaseInsensitive); }

}  // namespace qel::notice
