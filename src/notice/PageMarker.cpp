#include "notice/PageMarker.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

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

// The elements whose contents are text of their own, never markup: a script (program text) and a style sheet.
// Their name when one begins at `at`, else an empty name.
QLatin1String rawTextAt(const QString& html, qsizetype at) {
    for (const QLatin1String name : {QLatin1String("script"), QLatin1String("style")}) {
        const qsizetype after = at + 1 + name.size();
        if (after > html.size() || QStringView(html).sliced(at + 1, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (after == html.size() || html[after].isSpace() || html[after] == u'>' || html[after] == u'/') return name;
    }
    return {};
}

// Where the element `name`, whose text begins at `from`, ends: after its end tag, or at the end of the page when
// it is left open.
qsizetype endOfRawText(const QString& html, qsizetype from, QLatin1String name) {
    const QString endTag = QLatin1String("</") + name;
    for (qsizetype at = html.indexOf(endTag, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(endTag, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + endTag.size();
        if (after == html.size() || html[after].isSpace() || html[after] == u'>' || html[after] == u'/') {
            const qsizetype close = html.indexOf(u'>', after);
            return close < 0 ? html.size() : close + 1;
        }
    }
    return html.size();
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
    static const QString marker = QStringLiteral("hidden name=page date=");
    const QString lower = html.toLower();
    const qsizetype at = lower.indexOf(marker);
    if (at < 0) return {};
    const QString date = lower.mid(at + marker.size() + 1, 10);  // past the value's opening quote
    return isRealDate(date) ? date : QString();
}

bool isCompletePage(const QString& html) {
    return html.contains(QLatin1String("</html>"), Qt::CaseInsensitive);
}

QString withoutScripts(const QString& html) {
    QString kept;
    qsizetype copied = 0;  // the page up to here is in `kept` or left out
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        if (QStringView(html).sliced(at).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0) break;
            at = end + 3;
            continue;
        }
        const QLatin1String name = rawTextAt(html, at);
        if (name.isEmpty()) {
            ++at;
            continue;
        }
        const qsizetype end = endOfRawText(html, at + 1 + name.size(), name);
        if (name == QLatin1String("script")) {
            kept += QStringView(html).sliced(copied, at - copied);
            copied = end;
        }
        at = end;
    }
    if (copied == 0) return html;
    kept += QStringView(html).sliced(std::min(copied, html.size()));
    return kept;
}

}  // namespace qel::notice
