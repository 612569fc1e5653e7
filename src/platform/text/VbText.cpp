/*
 * Trims blanks and reads numbers from loosely written text. leadingNumberText gathers a clean
 * ASCII number, which leadingNumber and leadingInt pass to strtod; isNumeric instead checks what
 * follows it.
 */
#include "platform/text/VbText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace qel::text {

QString trimBlanks(QStringView s) {
    qsizetype b = 0;
    // One past the last character kept; for a text of blanks only, b meets e and the result is
    // empty.
    qsizetype e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b).toString();
}

QString trimBlanksLeft(QStringView s) {
    qsizetype b = 0;
    while (b < s.size() && s[b] == u' ') ++b;
    return s.mid(b).toString();
}

QString trimBlanksRight(QStringView s) {
    qsizetype e = s.size();
    while (e > 0 && s[e - 1] == u' ') --e;
    return s.left(e).toString();
}

namespace {

bool isSkipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Collects the leading number's characters (skipping blanks) into ASCII; returns how far it read.
std::string leadingNumberText(QStringView s, qsizetype* end) {
    std::string t;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skip = [&] {
        while (i < n && isSkipped(s[i])) ++i;
    };
    skip();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        t += static_cast<char>(s[i].unicode());
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        // Blanks inside the number are dropped too: "1 234" reads as 1234.
        if (isSkipped(c)) continue;
        if (c >= u'0' && c <= u'9') {
            t += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            t += '.';
            point = true;
        } else {
            break;
        }
    }
    // Either letter is written as 'e', the form strtod knows: "1d3" becomes "1e3".
    if (digits && i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        // Reads ahead with j, and i moves only once exponent digits are found: "12e" yields "12"
        // and stops at the 'e'. Blanks are not skipped here.
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (s[j] == u'-' || s[j] == u'+')) exp += static_cast<char>(s[j++].unicode());
        bool expDigits = false;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            exp += static_cast<char>(s[j++].unicode());
            expDigits = true;
        }
        if (expDigits) {
            t += exp;
            i = j;
        }
    }
    if (end) *end = i;
    // A lone sign or point is no number.
    if (!digits) return {};
    return t;
}

}  // namespace

double leadingNumber(QStringView s) {
    const std::string t = leadingNumberText(s, nullptr);
    if (t.empty()) return 0.0;
    const double v = std::strtod(t.c_str(), nullptr);
    // An overflow such as "1e999" gives infinity, which becomes 0.
    return std::isfinite(v) ? v : 0.0;
}

int leadingInt(QStringView s, int fallback) {
    const std::string t = leadingNumberText(s, nullptr);
    if (t.empty()) return fallback;
    const double v = std::trunc(std::strtod(t.c_str(), nullptr));
    // Tested before the cast, which is undefined outside int's range. The fraction is already
    // gone, so "2147483647.9" still fits.
    if (!(v >= double(std::numeric_limits<int>::min()) && v <= double(std::numeric_limits<int>::max()))) return fallback;
    return static_cast<int>(v);
}

bool isNumeric(QStringView s) {
    qsizetype end = 0;
    const std::string t = leadingNumberText(s, &end);
    if (t.empty()) return false;
    // Blanks after an exponent are still unread here, so "1e5 " passes, while "12 kg" fails at the
    // 'k'.
    for (qsizetype i = end; i < s.size(); ++i)
        if (!isSkipped(s[i])) return false;
    return true;
}

}  // namespace qel::text
