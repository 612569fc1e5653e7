/*
 * Tests, strips or spells out control characters, all by the one Unicode category test in
 * isControl, so the functions agree on what counts.
 */
#include "platform/text/ControlChars.h"

#include <algorithm>

namespace qel::text {

namespace {

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

bool isControlOrLineSeparator(QChar c) {
    // The two separators have Unicode categories of their own, which isControl does not match.
    return isControl(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

bool hasControlCharacter(QStringView s) { return std::any_of(s.begin(), s.end(), isControl); }

bool hasControlOrLineSeparator(QStringView s) { return std::any_of(s.begin(), s.end(), isControlOrLineSeparator); }

QString withoutControlCharacters(QStringView s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!isControl(c)) out += c;
    return out;
}

QString showControlCharacters(QStringView s) {
    QString out;
    out.reserve(s.size());
    // Two hex digits suffice, as control characters end at U+009F: a line feed becomes \x0a.
    for (QChar c : s)
        out += isControl(c) ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    return out;
}

}  // namespace qel::text
