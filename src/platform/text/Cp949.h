#pragma once
// Code page 949 (Korean, "UHC"): the byte widths the chart system counts in, and conversions through glibc iconv.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qel::text {

// Bytes one character takes in code page 949: 1 for ASCII, 2 for every other character. A character that
// code page 949 cannot encode counts 2 as well, so measuring never fails.
constexpr int cp949Width(char32_t c) { return c < 0x80 ? 1 : 2; }

// Byte length of a text in code page 949.
int cp949Length(QStringView s);

// One character of a text: its code point, where it starts and how many UTF-16 units it takes.
struct TextChar {
    char32_t code;
    qsizetype pos;
    qsizetype units;
    int width() const { return cp949Width(code); }
};

// Calls f(TextChar) for every character (surrogate pairs taken as one character).
template <class F>
void forEachChar(QStringView s, F&& f) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            f(TextChar{QChar::surrogateToUcs4(c, s[i + 1]), i, 2});
            i += 2;
        } else {
            f(TextChar{c.unicode(), i, 1});
            i += 1;
        }
    }
}

// The leading characters of a text that take at most `maxBytes` bytes of code page 949 (counted as
// cp949Width does), never half a character: a character that would pass the limit and all after it are left
// out. Empty for a limit of 0 or less.
QString cp949Prefix(QStringView s, int maxBytes);

// Text to code page 949 bytes. A character the code page cannot encode becomes the full-width question mark
// (two bytes, so byte lengths stay as measured); `lossless` tells whether that happened.
QByteArray toCp949(QStringView s, bool* lossless = nullptr);

// Code page 949 bytes to text; bytes that are no valid character become U+FFFD.
QString fromCp949(const QByteArray& bytes);

}  // namespace qel::text
