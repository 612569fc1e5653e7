/*
 * Turns the text of a layout file into a sheet and a sheet back into such text. On the way in,
 * parseLayout cuts the bytes into lines, splitLayoutLine cuts a line into words, and Parser
 * applies those words to a new sheet that replaces the caller's once the last line has passed. On
 * the way out, writeLayout walks the sheet and writes the same kinds of statement, using the same
 * word tables and side letters as the reader, so a change to a word or value must suit both
 * directions. Parser also keeps running totals for the file, which limit the work its statements
 * can ask for.
 */
#include "platform/sheet/LayoutFile.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace qel::sheet {

namespace {

// The highest column number, not a count: column 0 holds the headings, so 2001 columns can exist.
// The row limit works the same way. Both at once would make about 400 million cells, so for large
// sheets kMaxCells is the limit that decides.
constexpr int kMaxCols = 2000;
constexpr int kMaxRows = 200000;
constexpr qint64 kMaxCells = 4'000'000;  // headings included: about 160 MB of empty cells
// What a file's statements may address in all: the largest sheet twice over (a look for the whole sheet and the
// blocks within it). Without a bound a few lines could make loading take hours.
constexpr qint64 kMaxAddressed = 2 * kMaxCells;
// A design of the largest sheet with a statement for each of thousands of cells stays far below this.
constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

const QString kMagic = QStringLiteral("qel-sheet");

using Token = LayoutWord;

}  // namespace

// A single index moves through the line and is shared with readValue. Words are appended to `out`
// without clearing it, and those read before an error stay there. For example, cell 1,2 text="a b"
// # note gives three words: cell, 1,2 and the key text with the value a b.
bool splitLayoutLine(const QString& line, QList<LayoutWord>& out, QString& error) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Appends to `v` from the current position and leaves the index just past the value. A bare
    // value runs to the next space, so a # or a quote inside it is kept as an ordinary character.
    auto readValue = [&](QString& v) {
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n && line[i] != u'"') {
                // A backslash that ends the line has nothing to escape and is taken as it is; the
                // loop then runs out of text and the value counts as unterminated.
                if (line[i] == u'\\' && i + 1 < n) {
                    const QChar e = line[++i];
                    v += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
                } else {
                    v += line[i];
                }
                ++i;
            }
            if (i >= n) return false;
            ++i;
            return true;
        }
        while (i < n && !line[i].isSpace()) v += line[i++];
        return true;
    };
    while (i < n) {
        while (i < n && line[i].isSpace()) ++i;
        // A # starts a comment only where a word would start: a#b is one word, while a #b is the
        // word a and a comment.
        if (i >= n || line[i] == u'#') break;
        Token t;
        // A word that opens with a quote becomes a key without a value, and it may hold spaces, =
        // and #.
        if (line[i] == u'"') {
            if (!readValue(t.key)) return error = QStringLiteral("unterminated quoted text"), false;
        } else {
            while (i < n && !line[i].isSpace() && line[i] != u'=') t.key += line[i++];
            // With an = and nothing after it, the value is empty but hasValue is set. That keeps
            // text= apart from the bare word text, which cellLine refuses.
            if (i < n && line[i] == u'=') {
                ++i;
                t.hasValue = true;
                if (!readValue(t.value)) return error = QStringLiteral("unterminated quoted text"), false;
            }
        }
        out.append(t);
    }
    return true;
}

namespace {

QString quote(const QString& s) {
    QString q = s;
    // The backslash has to be doubled first. Done later, it would also double the backslashes put
    // in for quotes and line breaks, and readValue would give back a backslash and an n instead of
    // a line break.
    q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    q.replace(u'\r', QStringLiteral("\\r")).replace(u'\t', QStringLiteral("\\t"));
    return u'"' + q + u'"';
}

// `v` is overwritten even when the result is false, so a caller must not use it then. Both bounds
// are allowed values, and empty text fails.
bool toInt(const QString& s, int& v, int lo, int hi) {
    bool ok = false;
    v = s.toInt(&ok);
    return ok && v >= lo && v <= hi;
}

bool toDouble(const QString& s, double& v, double lo, double hi) {
    bool ok = false;
    v = s.toDouble(&ok);
    // Written as two "within" tests, this also refuses "nan", for which both comparisons are
    // false; "inf" fails against the upper bound.
    return ok && v >= lo && v <= hi;
}

// Takes hexadecimal such as &HFF or &HFF&, both 255, or plain decimal. The value must fit in 32
// unsigned bits, so a negative number is refused.
bool toColour(const QString& s, qint64& v) {
    bool ok = false;
    if (s.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        QString hex = s.mid(2);
        if (hex.endsWith(u'&')) hex.chop(1);
        v = hex.toLongLong(&ok, 16);
    } else {
        v = s.toLongLong(&ok);
    }
    return ok && v >= 0 && v <= 0xFFFFFFFFLL;
}

// Pads to eight digits, so 255 is written as &H000000FF, which toColour reads back as 255.
QString colourText(qint64 v) { return QStringLiteral("&H") + QStringLiteral("%1").arg(v, 8, 16, QChar(u'0')).toUpper(); }

// Accepts just the exact lower-case words and leaves `v` alone otherwise. The target is a qint8
// rather than a bool because the flags of a format have a third state: formatWords takes a
// negative value as not set.
bool toFlag(const QString& s, qint8& v) {
    if (s == u"yes") v = 1;
    else if (s == u"no") v = 0;
    else return false;
    return true;
}
bool toBool(const QString& s, bool& v) {
    qint8 f = 0;
    if (!toFlag(s, f)) return false;
    v = f == 1;
    return true;
}
QString flag(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

// A two-way table between the words of the file and enum values, searched from the front. `find`
// leaves `out` untouched when the word is missing, and `name` gives an empty string for a value
// that is not listed.
template <class E>
struct Names {
    // An initializer_list does not own its elements. The tables below are braced in place as
    // constants, which keeps the elements alive as long as the table; filling `list` by assignment
    // from a temporary list would leave it dangling.
    std::initializer_list<std::pair<const char*, E>> list;
    bool find(const QString& s, E& out) const {
        for (const auto& [n, e] : list)
            if (s == QLatin1String(n)) return out = e, true;
        return false;
    }
    QString name(E e) const {
        for (const auto& [n, v] : list)
            if (v == e) return QString::fromLatin1(n);
        return {};
    }
};

// These words are part of the file format, so renaming one makes files that use it unreadable.
// Inherit is missing from the tables for alignment, type and border: a file says it by leaving the
// attribute out, and formatWords tests for it before asking for a name.
const Names<HAlign> kAligns{{{"general", HAlign::General}, {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}};
const Names<VAlign> kVAligns{{{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}};
const Names<CellType> kTypes{{{"edit", CellType::Edit}, {"static", CellType::Static}, {"combo", CellType::Combo},
                              {"pic", CellType::Pic}, {"check", CellType::Check}, {"number", CellType::Number}}};
const Names<BorderStyle> kBorders{{{"none", BorderStyle::None}, {"thin", BorderStyle::Thin}, {"thick", BorderStyle::Thick},
                                   {"dotted", BorderStyle::Dotted}}};
const Names<OperationMode> kModes{{{"normal", OperationMode::Normal}, {"readonly", OperationMode::ReadOnly},
                                   {"row", OperationMode::RowMode}, {"single", OperationMode::SingleSelect}}};
const Names<EnterAction> kEnters{{{"none", EnterAction::None}, {"down", EnterAction::Down}, {"right", EnterAction::Right},
                                  {"nextrow", EnterAction::NextRow}}};

// The position of a letter is the index into CellFormat's border and borderColour: l is 0, t is 1,
// r is 2, b is 3. Reordering the letters would move borders to other sides.
const char kSideLetters[] = "ltrb";

// Applies one format attribute; false when it is no format attribute or its value is wrong.
bool formatAttribute(CellFormat& f, const Token& t, bool& known) {
    // Stays true when the name is right but the value is wrong. formatLine needs the difference: a
    // bad value ends the line at once, while an unknown name may still belong to the statement
    // itself, such as width or text.
    known = true;
    const QString& k = t.key;
    const QString& v = t.value;
    if (k == u"fore") return toColour(v, f.fore);
    if (k == u"back") return toColour(v, f.back);
    // Assigns first and then tests. An empty name is refused because an empty fontName means that
    // no font is set, which is also how formatWords reads it; mask below follows the same rule.
    if (k == u"font") return !(f.fontName = v).isEmpty();
    if (k == u"size") return toDouble(v, f.fontSize, 1, 200);
    if (k == u"bold") return toFlag(v, f.bold);
    if (k == u"italic") return toFlag(v, f.italic);
    if (k == u"underline") return toFlag(v, f.underline);
    if (k == u"wrap") return toFlag(v, f.wrap);
    if (k == u"align") return kAligns.find(v, f.hAlign);
    if (k == u"valign") return kVAligns.find(v, f.vAlign);
    if (k == u"type") return kTypes.find(v, f.type);
    if (k == u"maxlen") return toInt(v, f.maxLength, 0, 100000);
    if (k == u"locked") return toFlag(v, f.locked);
    if (k == u"latin") return toFlag(v, f.latinInput);
    if (k == u"items") {
        // Splitting an empty string would give a list with one empty item, so that case is turned
        // into an empty list. Empty items between bars are kept: a||b gives three.
        f.items = v.isEmpty() ? QStringList() : v.split(u'|');
        return true;
    }
    if (k == u"editable") return toFlag(v, f.comboEditable);
    if (k == u"mask") return !(f.mask = v).isEmpty();
    if (k == u"border" || k == u"bordercolour") {
        // "ltrb:thin" style per side, or "ltrb:&H000000" colour per side
        const qsizetype colon = v.indexOf(u':');
        // Covers both a missing colon (-1) and a colon with no side letter before it (0).
        if (colon < 1) return false;
        const QString sides = v.left(colon);
        const QString what = v.mid(colon + 1);
        for (QChar s : sides) {
            const char letter = s.toLatin1();
            // toLatin1 gives 0 for a character outside Latin-1, and strchr would find that 0 at
            // the end of kSideLetters and yield index 4, past the four sides. Hence the test
            // before the search.
            const char* p = letter ? std::strchr(kSideLetters, letter) : nullptr;
            if (!p) return false;
            const size_t i = static_cast<size_t>(p - kSideLetters);
            // The value is read again for each letter, so lr:thick fills entries 0 and 2 and
            // leaves the top and bottom as they were.
            if (k == u"border" ? !kBorders.find(what, f.border[i]) : !toColour(what, f.borderColour[i])) return false;
        }
        return true;
    }
    known = false;
    return false;
}

// Gives the words that formatAttribute reads back, with unset fields left out. A field counts as
// unset when it holds its marker: kDefaultColour, an empty text or list, a negative flag or
// length, a font size of 0 or less, or Inherit. An untouched field therefore costs nothing in the
// file.
QStringList formatWords(const CellFormat& f) {
    QStringList w;
    if (f.fore != kDefaultColour) w << QStringLiteral("fore=") + colourText(f.fore);
    if (f.back != kDefaultColour) w << QStringLiteral("back=") + colourText(f.back);
    if (!f.fontName.isEmpty()) w << QStringLiteral("font=") + quote(f.fontName);
    if (f.fontSize > 0) w << QStringLiteral("size=") + QString::number(f.fontSize);
    const std::pair<const char*, qint8> flags[] = {{"bold", f.bold}, {"italic", f.italic}, {"underline", f.underline},
                                                    {"wrap", f.wrap}, {"locked", f.locked}, {"latin", f.latinInput},
                                                    {"editable", f.comboEditable}};
    for (const auto& [n, v] : flags)
        if (v >= 0) w << QString::fromLatin1(n) + u'=' + flag(v == 1);
    if (f.hAlign != HAlign::Inherit) w << QStringLiteral("align=") + kAligns.name(f.hAlign);
    if (f.vAlign != VAlign::Inherit) w << QStringLiteral("valign=") + kVAligns.name(f.vAlign);
    if (f.type != CellType::Inherit) w << QStringLiteral("type=") + kTypes.name(f.type);
    if (f.maxLength >= 0) w << QStringLiteral("maxlen=") + QString::number(f.maxLength);
    if (!f.items.isEmpty()) w << QStringLiteral("items=") + quote(f.items.join(u'|'));
    if (!f.mask.isEmpty()) w << QStringLiteral("mask=") + quote(f.mask);
    // Each side gets a word of its own, so a thin frame becomes border=l:thin border=t:thin and so
    // on, although the reader would also take border=ltrb:thin.
    for (size_t i = 0; i < 4; ++i) {
        if (f.border[i] != BorderStyle::Inherit) w << QStringLiteral("border=%1:%2").arg(QChar::fromLatin1(kSideLetters[i]), kBorders.name(f.border[i]));
        if (f.borderColour[i] != kDefaultColour)
            w << QStringLiteral("bordercolour=%1:%2").arg(QChar::fromLatin1(kSideLetters[i])).arg(colourText(f.borderColour[i]));
    }
    return w;
}

// "3" or "2-5" (columns or rows), within 0..max.
bool toRange(const QString& s, int max, int& a, int& b) {
    // A single number sets both ends. For 2-5 the second number is read with the first as its
    // lower bound, so 5-2 is refused; a leading dash leaves an empty first number, which fails
    // too.
    const qsizetype dash = s.indexOf(u'-');
    if (dash < 0) return toInt(s, a, 0, max) && (b = a, true);
    return toInt(s.left(dash), a, 0, max) && toInt(s.mid(dash + 1), b, a, max);
}

// "c,r" or "c1,r1:c2,r2".
bool toBlock(const QString& s, const Sheet& sh, int& c1, int& r1, int& c2, int& r2) {
    // The limits come from the sheet, so it must have its size before an address is read. Number
    // 0, the heading, is a valid column or row.
    const QStringList parts = s.split(u':');
    if (parts.size() > 2) return false;
    auto point = [&](const QString& p, int& c, int& r) {
        const QStringList xy = p.split(u',');
        return xy.size() == 2 && toInt(xy[0], c, 0, sh.maxCols()) && toInt(xy[1], r, 0, sh.maxRows());
    };
    if (!point(parts[0], c1, r1)) return false;
    if (parts.size() == 1) return c2 = c1, r2 = r1, true;
    // The corners must be given as top left and bottom right: 3,1:2,4 is refused because its
    // second column is smaller. The loops and cell counts of the callers rely on this order.
    return point(parts[1], c2, r2) && c2 >= c1 && r2 >= r1;
}

// Applies statements one at a time to a sheet it does not own. The counters add up over a whole
// file, so each file needs its own Parser. A statement that fails may already have changed the
// sheet, which is harmless because parseLayout then drops that sheet.
class Parser {
public:
    explicit Parser(Sheet& s) : s_(s) {}

    bool line(const QList<Token>& t, QString& err) {
        // Runs before anything is applied. Keys are measured as well because a quoted word is a
        // key. Escapes are already resolved here, so \n counts as one character.
        for (const Token& w : t)
            if (w.value.size() > kMaxLayoutValueChars || w.key.size() > kMaxLayoutValueChars)
                return err = QStringLiteral("a text of more than %1 characters").arg(kMaxLayoutValueChars), false;
        // Needs at least one word; parseLayout skips the lines that have none.
        const QString& d = t[0].key;
        // Addresses are checked against maxCols and maxRows, which mean something for this file
        // only once sheetLine has set them.
        if (!sized_ && d != u"sheet") return err = QStringLiteral("the first line after the header must be 'sheet'"), false;
        if (d == u"sheet") return sheetLine(t, err);
        if (d == u"format") return formatLine(s_.sheetFormat(), t, 1, err);
        if (d == u"print") return printLine(t, err);
        if (d == u"col" || d == u"row") return colRowLine(t, d == u"col", err);
        if (d == u"cell" || d == u"cells") return cellLine(t, err);
        if (d == u"span") return spanLine(t, err);
        return err = QStringLiteral("unknown line '%1'").arg(d), false;
    }

private:
    // `from` skips the statement's name and, where there is one, its address. A word without a
    // value goes straight to `other` with `known` still false, so `other` has to cope with it:
    // cellLine tests hasValue, while colRowLine relies on empty text failing as a number or flag.
    bool formatLine(CellFormat& f, const QList<Token>& t, qsizetype from, QString& err, const std::function<bool(const Token&)>& other = {}) {
        for (qsizetype i = from; i < t.size(); ++i) {
            bool known = false;
            if (t[i].hasValue && formatAttribute(f, t[i], known)) continue;
            if (!known && other && other(t[i])) continue;
            return err = QStringLiteral("bad attribute '%1'").arg(t[i].key), false;
        }
        return true;
    }

    bool sheetLine(const QList<Token>& t, QString& err) {
        if (sized_) return err = QStringLiteral("a second 'sheet' line"), false;
        int cols = -1;
        int rows = -1;
        // A first pass looks only for the size, because the sheet must be reset to it before the
        // other attributes are set. This lets the words of the line stand in any order.
        for (qsizetype i = 1; i < t.size(); ++i)
            if (t[i].key == u"cols" && !toInt(t[i].value, cols, 0, kMaxCols)) return err = QStringLiteral("bad cols"), false;
            else if (t[i].key == u"rows" && !toInt(t[i].value, rows, 0, kMaxRows)) return err = QStringLiteral("bad rows"), false;
        if (cols < 0 || rows < 0) return err = QStringLiteral("'sheet' needs cols and rows"), false;
        // The 1 added to each number counts the headings, and the product is taken in 64 bits.
        // With cols=19, rows=199999 gives 20 x 200000 = 4,000,000 cells and passes; rows=200000
        // gives 4,000,020 and is refused.
        if (qint64{cols + 1} * (rows + 1) > kMaxCells)
            return err = QStringLiteral("a sheet of %1 x %2 cells is too large (at most %3 cells)").arg(cols).arg(rows).arg(kMaxCells), false;
        s_.reset(cols, rows);
        sized_ = true;
        for (qsizetype i = 1; i < t.size(); ++i) {
            const QString& k = t[i].key;
            const QString& v = t[i].value;
            double d = 0;
            bool b = false;
            bool ok = true;
            if (k == u"cols" || k == u"rows") continue;
            // In these conditions the setter runs only if the value was read, and the comma keeps
            // the result true. setHeadersVisible takes both flags at once, so each heading word
            // passes the present state of the other; colheaders and rowheaders then do not undo
            // each other in either order.
            if (k == u"colwidth") ok = toDouble(v, d, 0, 1000) && (s_.setDefaultColWidth(d), true);
            else if (k == u"rowheight") ok = toDouble(v, d, 0, 2000) && (s_.setDefaultRowHeight(d), true);
            else if (k == u"colheaders") ok = toBool(v, b) && (s_.setHeadersVisible(b, s_.rowHeadersVisible()), true);
            else if (k == u"rowheaders") ok = toBool(v, b) && (s_.setHeadersVisible(s_.colHeadersVisible(), b), true);
            else if (k == u"grid") ok = toBool(v, b) && (s_.setGridShown(b), true);
            else if (k == u"blockselect") ok = toBool(v, b) && (s_.setBlockSelection(b), true);
            else if (k == u"mode") {
                OperationMode m{};
                ok = kModes.find(v, m) && (s_.setOperationMode(m), true);
            } else if (k == u"enter") {
                EnterAction a{};
                ok = kEnters.find(v, a) && (s_.setEnterAction(a), true);
            } else {
                ok = false;
            }
            if (!ok) return err = QStringLiteral("bad sheet attribute '%1'").arg(k), false;
        }
        return true;
    }

    bool printLine(const QList<Token>& t, QString& err) {
        PrintSettings& p = s_.print();
        for (qsizetype i = 1; i < t.size(); ++i) {
            const QString& k = t[i].key;
            const QString& v = t[i].value;
            bool ok = true;
            // Maps each yes/no word to the field it sets, in the sheet's own print settings. A new
            // flag needs an entry here and a word in writeLayout.
            const std::pair<const char*, bool*> bools[] = {{"border", &p.border},   {"colheaders", &p.colHeaders},
                                                           {"rowheaders", &p.rowHeaders}, {"grid", &p.gridLines},
                                                           {"colour", &p.colour},   {"shadows", &p.shadows},
                                                           {"usedatamax", &p.useDataMax}, {"landscape", &p.landscape}};
            bool matched = false;
            for (const auto& [n, target] : bools)
                if (k == QLatin1String(n)) matched = true, ok = toBool(v, *target);
            // Left empty on purpose: the flag was stored in the loop above, and this branch keeps
            // the word from reaching the final else, which would refuse it.
            if (matched) {
            } else if (k == u"header") {
                p.header = v;
            } else if (k == u"footer") {
                p.footer = v;
            } else if (k == u"margins") {
                // Exactly four numbers, in the order left, top, right, bottom. They are twips,
                // 1440 to the inch, so 1440,720,1440,720 leaves an inch at the sides and half an
                // inch above and below.
                const QStringList m = v.split(u',');
                ok = m.size() == 4 && toInt(m[0], p.marginLeft, 0, 20000) && toInt(m[1], p.marginTop, 0, 20000) &&
                     toInt(m[2], p.marginRight, 0, 20000) && toInt(m[3], p.marginBottom, 0, 20000);
            } else {
                ok = false;
            }
            if (!ok) return err = QStringLiteral("bad print attribute '%1'").arg(k), false;
        }
        return true;
    }

    // Counts the cells, columns or rows a statement addresses (or a span covers) against what the whole file may
    // address.
    bool spend(qint64 count, QString& err) {
        // Callers must spend before they touch the cells, or the work would be done before it is
        // refused. On a sheet of the largest size two statements for the whole sheet just fit, and
        // a further one of a single cell fails.
        addressed_ += count;
        if (addressed_ <= kMaxAddressed) return true;
        return err = QStringLiteral("the statements address more than %1 cells in all").arg(kMaxAddressed), false;
    }

    // The words of a line are read once, then given to every column or row of its range.
    bool colRowLine(const QList<Token>& t, bool col, QString& err) {
        int a = 0;
        int b = 0;
        if (t.size() < 2 || t[1].hasValue || !toRange(t[1].key, col ? s_.maxCols() : s_.maxRows(), a, b))
            return err = QStringLiteral("bad %1 number").arg(col ? QStringLiteral("column") : QStringLiteral("row")), false;
        CellFormat f;
        // -1 means that the word was not given, as 0 is a valid size and "no" a valid answer for
        // hidden.
        double size = -1;
        int hidden = -1;
        const bool ok = formatLine(f, t, 2, err, [&](const Token& tk) {
            bool h = false;
            // The name depends on the statement, so height in a col line is reported as a bad
            // attribute.
            if (tk.key == (col ? u"width" : u"height")) return toDouble(tk.value, size, 0, 2000);
            if (tk.key == u"hidden" && toBool(tk.value, h)) return hidden = h, true;
            return false;
        });
        // The order keeps the message from formatLine when the words were wrong. Columns 2-5 cost
        // 4, whatever the number of attributes.
        if (!ok || !spend(qint64{b} - a + 1, err)) return false;
        if (!f.isEmpty()) col ? s_.applyColFormat(a, b, f) : s_.applyRowFormat(a, b, f);
        for (int i = a; i <= b && (size >= 0 || hidden >= 0); ++i) {
            if (size >= 0) col ? s_.setColWidth(i, size) : s_.setRowHeight(i, size);
            if (hidden >= 0) col ? s_.setColHidden(i, hidden == 1) : s_.setRowHidden(i, hidden == 1);
        }
        return true;
    }

    bool cellLine(const QList<Token>& t, QString& err) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        if (t.size() < 2 || t[1].hasValue || !toBlock(t[1].key, s_, c1, r1, c2, r2))
            return err = QStringLiteral("bad cell address"), false;
        CellFormat f;
        // An optional tells text="", which sets empty text in the block, from a line without a
        // text word, which leaves the texts alone.
        std::optional<QString> text;
        const bool ok = formatLine(f, t, 2, err, [&](const Token& tk) {
            if (tk.key != u"text" || !tk.hasValue) return false;
            text = tk.value;
            return true;
        });
        // Both corners belong to the block: 0,0:2,1 is 3 x 2 = 6 cells.
        const qint64 cells = (qint64{c2} - c1 + 1) * (qint64{r2} - r1 + 1);
        if (!ok || !spend(cells, err)) return false;
        // The same text counts once for each cell it goes into: 1000 characters over 8000 cells
        // come to 8,000,000 and still pass. This must stand before the loop that sets the texts.
        if (text && (texts_ += cells * text->size()) > kMaxLayoutTextChars)
            return err = QStringLiteral("the texts set come to more than %1 characters in all").arg(kMaxLayoutTextChars), false;
        if (text)
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c) s_.setText(c, r, *text);
        if (!f.isEmpty()) s_.applyFormat(c1, r1, c2, r2, f);
        return true;
    }

    bool spanLine(const QList<Token>& t, QString& err) {
        int c = 0, r = 0, c2 = 0, r2 = 0;
        // A span takes no attributes, and one of a single cell is refused.
        if (t.size() != 2 || t[1].hasValue || !toBlock(t[1].key, s_, c, r, c2, r2) || (c == c2 && r == r2))
            return err = QStringLiteral("bad span (c1,r1:c2,r2)"), false;
        if (++spans_ > kMaxLayoutSpans) return err = QStringLiteral("more than %1 spans").arg(kMaxLayoutSpans), false;
        // the cells a span covers are looked up by the view and the print as the cells of any other statement
        if (!spend((qint64{c2} - c + 1) * (qint64{r2} - r + 1), err)) return false;
        // Turns the inclusive corners into counts: 1,1:3,2 becomes 3 columns and 2 rows from
        // column 1, row 1.
        s_.addSpan(c, r, c2 - c + 1, r2 - r + 1);
        return true;
    }

public:
    bool sized() const { return sized_; }

private:
    Sheet& s_;
    bool sized_ = false;
    qint64 addressed_ = 0;
    qint64 texts_ = 0;  // characters set into cells, each cell counted
    int spans_ = 0;     // span statements
};

}  // namespace

// Builds the design in a local sheet and moves it to `out` at the very end, so that each error
// return leaves the caller's sheet as it was.
LayoutError parseLayout(const QByteArray& bytes, Sheet& out) {
    if (bytes.size() > kMaxBytes) return {0, QStringLiteral("a layout file of more than %1 bytes").arg(kMaxBytes)};
    QString content = QString::fromUtf8(bytes);
    // Makes CRLF files read like LF files. A carriage return inside a text survives because quote
    // writes it as the escape \r.
    content.remove(u'\r');
    const QStringList lines = content.split(u'\n');
    Sheet sheet;
    Parser parser(sheet);
    bool header = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<Token> tokens;
        QString err;
        if (!splitLayoutLine(lines[i], tokens, err)) return {static_cast<int>(i + 1), err};
        // Blank and comment lines are skipped, before the header too, but they still count towards
        // the reported line number.
        if (tokens.isEmpty()) continue;
        if (!header) {
            if (tokens.size() != 2 || tokens[0].key != kMagic || tokens[1].key != u"1")
                return {static_cast<int>(i + 1), QStringLiteral("not a layout file (expected 'qel-sheet 1')")};
            header = true;
            continue;
        }
        if (!parser.line(tokens, err)) return {static_cast<int>(i + 1), err};
    }
    if (!header) return {0, QStringLiteral("empty layout file")};
    if (!parser.sized()) return {0, QStringLiteral("no 'sheet' line")};
    out = std::move(sheet);
    // An empty message is what failed() takes as success, so each error return needs a text.
    return {};
}

bool loadLayoutFile(Sheet& sheet, const QString& path, LayoutError* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = {0, QStringLiteral("cannot read %1").arg(path)};
        return false;
    }
    // Checked before reading, so that a huge file is not pulled into memory; parseLayout checks
    // the bytes actually read.
    if (f.size() > kMaxBytes) {
        if (error) *error = {0, QStringLiteral("%1 is too large for a layout file").arg(path)};
        return false;
    }
    const LayoutError e = parseLayout(f.readAll(), sheet);
    // Also written on success, which clears a message left from an earlier load.
    if (error) *error = e;
    return !e.failed();
}

QByteArray writeLayout(const Sheet& s) {
    QStringList out{QStringLiteral("qel-sheet 1")};
    const PrintSettings& p = s.print();
    out << QStringLiteral("sheet cols=%1 rows=%2 colwidth=%3 rowheight=%4 colheaders=%5 rowheaders=%6 grid=%7 mode=%8 enter=%9 blockselect=%10")
               .arg(s.maxCols())
               .arg(s.maxRows())
               .arg(s.defaultColWidth())
               .arg(s.defaultRowHeight())
               .arg(flag(s.colHeadersVisible()), flag(s.rowHeadersVisible()), flag(s.gridShown()), kModes.name(s.operationMode()),
                    kEnters.name(s.enterAction()), flag(s.blockSelection()));
    CellFormat sheetDiff = s.sheetFormat();
    // Written even when no attribute is set; the reader accepts the bare word format.
    out << (QStringList{QStringLiteral("format")} + formatWords(sheetDiff)).join(u' ');
    // The header and footer are filled in last and by one call. A text such as "Page %1" therefore
    // stays as it is, where a later arg call would take its %1 for a place to fill.
    out << QStringLiteral("print border=%1 colheaders=%2 rowheaders=%3 grid=%4 colour=%5 shadows=%6 usedatamax=%7 landscape=%8 "
                          "margins=%9,%10,%11,%12 header=%13 footer=%14")
               .arg(flag(p.border), flag(p.colHeaders), flag(p.rowHeaders), flag(p.gridLines), flag(p.colour), flag(p.shadows),
                    flag(p.useDataMax), flag(p.landscape))
               .arg(p.marginLeft)
               .arg(p.marginTop)
               .arg(p.marginRight)
               .arg(p.marginBottom)
               .arg(quote(p.header), quote(p.footer));
    // Starts at 0 to include the heading column. A column gets a line only if it differs from the
    // default width, is hidden or has format words; the colwidth in the sheet line stands for the
    // rest.
    for (int c = 0; c <= s.maxCols(); ++c) {
        QStringList w;
        if (s.colWidth(c) != s.defaultColWidth()) w << QStringLiteral("width=%1").arg(s.colWidth(c));
        if (s.colHidden(c)) w << QStringLiteral("hidden=yes");
        if (const CellFormat* f = s.colFormatIf(c)) w << formatWords(*f);
        if (!w.isEmpty()) out << (QStringList{QStringLiteral("col %1").arg(c)} + w).join(u' ');
    }
    for (int r = 0; r <= s.maxRows(); ++r) {
        QStringList w;
        if (s.rowHeight(r) != s.defaultRowHeight()) w << QStringLiteral("height=%1").arg(s.rowHeight(r));
        if (s.rowHidden(r)) w << QStringLiteral("hidden=yes");
        if (const CellFormat* f = s.rowFormatIf(r)) w << formatWords(*f);
        if (!w.isEmpty()) out << (QStringList{QStringLiteral("row %1").arg(r)} + w).join(u' ');
    }
    for (int r = 0; r <= s.maxRows(); ++r)
        for (int c = 0; c <= s.maxCols(); ++c) {
            QStringList w;
            // Joined with + rather than passed through arg, so a percent sign in a cell's text is
            // not taken as a place marker.
            if (!s.text(c, r).isEmpty()) w << QStringLiteral("text=") + quote(s.text(c, r));
            if (const CellFormat* f = s.ownFormat(c, r)) w << formatWords(*f);
            if (!w.isEmpty()) out << (QStringList{QStringLiteral("cell %1,%2").arg(c).arg(r)} + w).join(u' ');
        }
    // The inverse of spanLine: 3 columns and 2 rows from 1,1 are written as 1,1:3,2.
    for (const Span& sp : s.spans())
        out << QStringLiteral("span %1,%2:%3,%4").arg(sp.col).arg(sp.row).arg(sp.col + sp.cols - 1).arg(sp.row + sp.rows - 1);
    return (out.join(u'\n') + u'\n').toUtf8();
}

}  // namespace qel::sheet
