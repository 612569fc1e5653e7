#include "core/text/ByteText.h"

#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel {

using text::forEachChar;
using text::TextChar;

int Byte_Len_I(const QString& text) { return text::cp949Length(text); }

QString Byte_Left_T(const QString& s, int n) {
    QString out = text::cp949Prefix(s, n);
    if (text::cp949Length(out) < n) out += u' ';
    return out;
}

QString Byte_Mid_T(const QString& s, int start, int length) {
    if (start == 0) return {};
    QString out;
    int count = 0;
    forEachChar(s, [&](const TextChar& c) {
        count += c.width();
        if (count >= start && (length == 0 || count < start + length)) out += QStringView(s).mid(c.pos, c.units);
    });
    return out;
}

QString Null_To_Space_T(const QVariant& value) {
    if (value.isNull()) return QStringLiteral(" ");
    return Null_To_Space_T(value.toString());
}

QString Null_To_Space_T(const QString& value) {
    const QString t = text::trimBlanks(value);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString Replace_All_T(QString& s, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return s;
    if (replacement.contains(find)) {
        s.replace(find, replacement);
        return s;
    }
    // Replacing the first occurrence again and again can join new occurrences; each step shortens the
    // text or moves the match on, and the guard ends a run that would not stop.
    qsizetype guard = 4 * (s.size() + 1) + 64;
    for (qsizetype at = s.indexOf(find); at >= 0 && guard-- > 0; at = s.indexOf(find))
        s.replace(at, find.size(), replacement);
    return s;
}

}  // namespace qel
