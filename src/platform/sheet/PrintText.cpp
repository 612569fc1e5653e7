/*
 * Splits header or footer codes into three aligned texts and one font setting, in a single pass
 * from left to right. Quoted arguments are read by a helper that advances the caller's position.
 */
#include "platform/sheet/PrintText.h"

namespace qel::sheet {

namespace {

// Reads a quoted argument after a code ("/fz"14""); the position moves past it.
QString quotedArgument(const QString& s, qsizetype& i) {
    // Without a quote here nothing is taken and the position stays, so the characters that follow
    // are still read as text.
    if (i >= s.size() || s[i] != u'"') return {};
    const qsizetype end = s.indexOf(u'"', i + 1);
    if (end < 0) {
        // An unclosed quote takes the rest of the string.
        const QString rest = s.mid(i + 1);
        i = s.size();
        return rest;
    }
    const QString arg = s.mid(i + 1, end - i - 1);
    i = end + 1;
    return arg;
}

}  // namespace

PrintText expandPrintText(const QString& codes, int page, int pages) {
    PrintText t;
    QString* target = &t.left;
    // For page 2 of 5, "/c/p///n" gives "2/5" in the centre: "/p", then "//", then "/n".
    for (qsizetype i = 0; i < codes.size();) {
        const QChar c = codes[i];
        if (c != u'/' || i + 1 >= codes.size()) {
            *target += c;
            ++i;
            continue;
        }
        // Lower-cased for comparing only: an unknown code such as "/X" comes out as written.
        const QChar k = codes[i + 1].toLower();
        i += 2;
        if (k == u'l') target = &t.left;
        else if (k == u'c') target = &t.center;
        else if (k == u'r') target = &t.right;
        else if (k == u'p') *target += QString::number(page);
        else if (k == u'n') *target += QString::number(pages);
        else if (k == u'/') *target += u'/';
        else if (k == u'f' && i < codes.size()) {
            const QChar f = codes[i].toLower();
            ++i;
            if (f == u'z') t.fontSize = quotedArgument(codes, i).toDouble();
            else if (f == u'n') t.fontName = quotedArgument(codes, i);
            else if (f == u'b') t.bold = true;
            else if (f == u'i') t.italic = true;
            else if (f == u'u') t.underline = true;
        } else {
            *target += u'/';
            *target += codes[i - 1];
        }
    }
    return t;
}

}  // namespace qel::sheet
