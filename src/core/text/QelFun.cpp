/*
 * Cuts and measures text by its width in code page 949, where a character may take one or two
 * bytes. The left, right and middle cuts turn their arguments into a 1-based byte range and share
 * one helper that walks the characters. The limit check first clears trailing NULs, then measures,
 * then cuts.
 */
#include "core/text/QelFun.h"

#include <algorithm>

#include "core/text/Age.h"
#include "core/text/ByteText.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel {

Class_Qel_Fun Fun_Obj;

using text::forEachChar;
using text::TextChar;

namespace {

// The characters lying wholly within bytes [first, last] (1-based, inclusive).
QString bytesWithin(const QString& s, int first, int last) {
    // A character straddling either edge is dropped: in "가A", bytes 2 to 3 give only "A", because
    // "가" begins at byte 1.
    QString out;
    int end = 0;
    forEachChar(s, [&](const TextChar& c) {
        const int begin = end + 1;
        end += c.width();
        if (begin >= first && end <= last) out += QStringView(s).mid(c.pos, c.units);
    });
    return out;
}

}  // namespace

QString Class_Qel_Fun::Nai_Calc_T(QString& HDate, const QString& JuminNo, QString& sex) const {
    return qel::Nai_Calc_T(HDate, JuminNo, sex);
}

QString Class_Qel_Fun::Chr0_To_Null_T(const QString& vData) const {
    QString t = text::trimBlanks(vData);
    // A NUL at the end removes the inner ones too; without one at the end, inner NULs stay.
    if (!t.isEmpty() && t.back() == QChar(u'\0')) t.remove(QChar(u'\0'));
    return t;
}

int Class_Qel_Fun::HLen_I(const QString& tString) const { return text::cp949Length(tString); }

QString Class_Qel_Fun::HLeft_T(const QString& tString, int lLength) const {
    if (lLength <= 0) return {};
    return bytesWithin(tString, 1, lLength);
}

QString Class_Qel_Fun::HRight_T(const QString& tString, int lLength) const {
    if (lLength <= 0) return {};
    const int n = HLen_I(tString);
    // When lLength exceeds n the range starts below 1, which yields the whole text.
    return bytesWithin(tString, n - lLength + 1, n);
}

QString Class_Qel_Fun::HMid_T(const QString& tString, int lStart, int lLength) const {
    if (lStart < 1 || lLength < 0) return {};
    const int last = lLength == 0 ? HLen_I(tString) : lStart + lLength - 1;
    return bytesWithin(tString, lStart, last);
}

QString Class_Qel_Fun::StringOverCheck(const QString& vData, long MaxLen, int /*LeftSpace*/) const {
    const QString t = Chr0_To_Null_T(vData);
    const int n = HLen_I(t);
    if (n == 0) return QStringLiteral(" ");
    if (n <= MaxLen) return text::trimBlanks(t);
    // cut to MaxLen bytes; a character whose first byte would be the last one kept is left out whole, and then
    // the cut is not trimmed
    const QString cut = text::cp949Prefix(t, static_cast<int>(std::max(MaxLen, 0L)));
    // The text is longer than MaxLen, so a shorter cut means a two-byte character did not fit:
    // "가나" at 3 keeps "가", 2 bytes.
    const bool split = HLen_I(cut) < MaxLen;
    return split ? cut : text::trimBlanks(cut);
}

}  // namespace qel
