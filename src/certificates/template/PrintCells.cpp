/*
 * Builds print cells as closures and shapes the texts they return. A cell maker reads nothing
 * itself: it stores the position and settings, and the value is fetched when the function is
 * called with the screen's values and a context. The shaping helpers keep no state and nest inside
 * one another, the text being shaped first and indented last.
 */
#include "PrintCells.h"

#include <algorithm>

#include "core/setup/SetupValues.h"
#include "core/text/Age.h"
#include "core/text/ByteText.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

bool isInput(QChar c) { return c == u'#' || c == u'&'; }

// The date's eight digits, as far as it has them ("2026-03-05" and "20260305" give "20260305").
QString dateDigits(const QString& value) {
    // The first dash goes before the second is tested, so the one at position 7 of "2026-03-05" is
    // looked for at 6.
    QString d = text::trimBlanks(value);
    if (d.size() >= 5 && d[4] == u'-') d.remove(4, 1);
    if (d.size() >= 7 && d[6] == u'-') d.remove(6, 1);
    return d;
}

}  // namespace

QString PrintContext::setup(int code) const {
    // A code outside the table gives an empty text instead of an index out of range.
    return code >= 0 && code < static_cast<int>(Setup_Value.size()) ? text::trimBlanks(Setup_Value[static_cast<size_t>(code)]) : QString();
}

QString PrintContext::clinicLine(int line) const { return line >= 0 && line < clinic.size() ? clinic[line] : QString(); }

QString PrintContext::phoneAndFax() const { return setup(10) + QStringLiteral(", ") + setup(355); }

QString trimmedText(const SheetValues& v, const Ref& ref) { return text::trimBlanks(v.text(ref)); }

PrintCell textCell(int col, int row, const Ref& ref) {
    // The Ref is captured by value because the cell outlives the argument.
    return {col, row, [ref](const SheetValues& v, const PrintContext&) { return trimmedText(v, ref); }};
}

PrintCell indentedCell(int col, int row, const Ref& ref, int blanks) {
    return {col, row, [ref, blanks](const SheetValues& v, const PrintContext&) { return indented(trimmedText(v, ref), blanks); }};
}

PrintCell typedCell(int col, int row, const Ref& ref, int blanks) {
    return {col, row, [ref, blanks](const SheetValues& v, const PrintContext&) { return indented(v.text(ref), blanks); }};
}

PrintCell dashedCell(int col, int row, const Ref& ref, int n, int blanks) {
    // The dash is added to an empty text too, so an empty box prints the blanks and "-".
    return {col, row, [ref, n, blanks](const SheetValues& v, const PrintContext&) { return indented(dashAfter(trimmedText(v, ref), n), blanks); }};
}

PrintCell shapedCell(int col, int row, const Ref& ref, const QString& picture) {
    return {col, row, [ref, picture](const SheetValues& v, const PrintContext&) { return shapeText(trimmedText(v, ref), picture); }};
}

PrintCell clinicCell(int col, int row, int line) {
    return {col, row, [line](const SheetValues&, const PrintContext& c) { return c.clinicLine(line); }};
}

PrintCell setupCell(int col, int row, int code) {
    return {col, row, [code](const SheetValues&, const PrintContext& c) { return c.setup(code); }};
}

QString indented(const QString& text, int blanks) { return QString(std::max(blanks, 0), u' ') + text; }

QString inBrackets(const SheetValues& v, const Ref& ref) { return u'(' + trimmedText(v, ref) + u')'; }

QString shapeText(const QString& value, const QString& picture) {
    if (value.isEmpty()) return {};
    QString out;
    qsizetype k = 0;
    for (QChar p : picture) {
        if (isInput(p)) {
            // Stops at the first input position left without a character; literals before it are
            // already out, so "2026" in "####-####" gives "2026-".
            if (k >= value.size()) break;
            out += value[k++];
        } else {
            out += p;
        }
    }
    return out + value.mid(k);
}

QString maskShown(const QString& value, const QString& mask) {
    // Equal length alone does not decide: each literal must also stand at its own position, else
    // the value is read as bare characters.
    if (mask.isEmpty()) return value;
    // a value given with the mask's literals in place is read at the input positions
    bool withLiterals = value.size() == mask.size();
    for (qsizetype i = 0; withLiterals && i < mask.size(); ++i)
        if (!isInput(mask[i]) && value[i] != mask[i]) withLiterals = false;
    QString out;
    qsizetype k = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (!isInput(mask[i])) {
            out += mask[i];
            continue;
        }
        // A value with literals is read at the mask's position i, a bare one by its own counter k,
        // which literals do not advance. A blank in either counts as not filled.
        const QChar c = withLiterals ? value[i] : k < value.size() ? value[k++] : QChar(u' ');
        out += c == u' ' ? QChar(u'_') : c;
    }
    return out;
}

QString optionLine(int chosen, const QStringList& captions, int first, const QString& separator, const QString& on, const QString& off) {
    QStringList parts;
    // `chosen` is a position in the group, not in the captions: with first = 2, chosen = 3 marks
    // the second caption, and a value outside the range marks none.
    for (qsizetype i = 0; i < captions.size(); ++i) parts << (chosen == first + i ? on : off) + captions[i];
    return parts.join(separator);
}

QString optionRun(int chosen, const QStringList& captions, int first) {
    return optionLine(chosen, captions, first, QString(), QStringLiteral("  ●"), QStringLiteral("  ○"));
}

QString dateWords(const QString& value, const QString& picture) {
    // A value of blanks only also ends here, where datePicture would still print the picture's
    // words.
    return dateDigits(value).isEmpty() ? QString() : datePicture(value, picture);
}

QString datePicture(const QString& value, const QString& picture) {
    const QString d = dateDigits(value);
    // mid() past the end gives an empty text, so "202603" fills the year and month and removes
    // "DD".
    QString out = picture;
    out.replace(QStringLiteral("YYYY"), d.mid(0, 4));
    out.replace(QStringLiteral("MM"), d.mid(4, 2));
    out.replace(QStringLiteral("DD"), d.mid(6, 2));
    return out;
}

bool isDateText(const QString& value) {
    const QString d = dateDigits(value);
    // Eight characters are not enough: "20260230" has them but names no calendar day.
    return d.size() == 8 && QDate::fromString(d, QStringLiteral("yyyyMMdd")).isValid();
}

QString sexOnPrint(const QString& number, const QString& fallback) {
    QString n = text::trimBlanks(number);
    // Without its dash the number has the seventh digit at index 6, as in the undashed form.
    if (n.size() > 6 && n[6] == u'-') n.remove(6, 1);
    const QString sex = sexOfNumber(n);
    return sex.isEmpty() ? fallback : sex;
}

// Cut first, because leftJustified leaves a longer text whole.
QString padTo(const QString& text, int n) { return text.left(n).leftJustified(n, u' '); }

// The final right(n) cuts what rightJustified leaves whole: "12345" in 3 gives "345".
QString rightAligned(const QString& text, int n) { return text.rightJustified(n, u' ').right(n); }

QString rightAlignedWhole(const QString& text, int n) { return text.rightJustified(n, u' ', false); }

QString centredIn(const QString& text, int width) {
    const int room = width - Byte_Len_I(text);
    if (room < 1) return text;
    int blanks = room / 2;
    // Integer division has already rounded down, so only an odd result moves up: room 3 gives 2
    // blanks, room 5 gives 2, room 7 gives 4.
    if (room % 2 == 1 && blanks % 2 == 1) ++blanks;  // a half goes to the even number
    return QString(blanks, u' ') + text;
}

QString spacedOut(const QString& text) {
    QString out;
    // Goes by code points, so the blank never splits a surrogate pair.
    for (char32_t c : text.toUcs4()) out += QString::fromUcs4(&c, 1) + u' ';
    return out;
}

QString dashAfter(const QString& text, int n) { return text.left(n) + u'-' + text.mid(n); }

}  // namespace qel::cert
