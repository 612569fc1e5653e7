/*
 * Measures in one pass what a page would cost to lay out, without building a document.
 * Scanner::run() splits the page into markup and characters: tags move a stack of open elements,
 * which gives the depths, and characters feed the text and run counts. pageTooCostly() then names
 * a broken limit, or returns an empty string when all hold. The scan stops at the first excess, so
 * the counts of a refused page are partial.
 */
#include "notice/PageShape.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace qel::notice {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':';
}

// Elements that hold nothing and need no end tag.
bool isVoid(const QString& name) {
    // These names are never pushed on the stack of open elements; otherwise 300 br tags in a row
    // would count as a depth of 300.
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("basefont"), QStringLiteral("br"),
        QStringLiteral("col"),   QStringLiteral("embed"),  QStringLiteral("frame"),    QStringLiteral("hr"),
        QStringLiteral("img"),   QStringLiteral("input"),  QStringLiteral("isindex"),  QStringLiteral("keygen"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

// Elements that begin or end a line (blocks, cells, line breaks, pictures): text on either side is apart. Text
// around any other tag (b, font, span, a, one the layout does not know) runs on.
bool breaksText(const QString& name) {
    // A name missing here lets the run go on: "ab" and "cd" with a b tag between them make one run
    // of four, with a br tag two runs of two.
    static const QSet<QString> names{
        QStringLiteral("address"), QStringLiteral("blockquote"), QStringLiteral("body"),   QStringLiteral("br"),
        QStringLiteral("caption"), QStringLiteral("center"),     QStringLiteral("dd"),     QStringLiteral("div"),
        QStringLiteral("dl"),      QStringLiteral("dt"),         QStringLiteral("h1"),     QStringLiteral("h2"),
        QStringLiteral("h3"),      QStringLiteral("h4"),         QStringLiteral("h5"),     QStringLiteral("h6"),
        QStringLiteral("head"),    QStringLiteral("hr"),         QStringLiteral("html"),   QStringLiteral("img"),
        QStringLiteral("li"),      QStringLiteral("ol"),         QStringLiteral("p"),      QStringLiteral("pre"),
        QStringLiteral("table"),   QStringLiteral("tbody"),      QStringLiteral("td"),     QStringLiteral("tfoot"),
        QStringLiteral("th"),      QStringLiteral("thead"),      QStringLiteral("title"),  QStringLiteral("tr"),
        QStringLiteral("ul")};
    return names.contains(name);
}

// Whether a line may break before and after the character: a blank (not a no-break space), or a Hangul syllable
// or a CJK ideograph, between which lines break without a blank.
bool breaksAround(QChar c) {
    const char16_t u = c.unicode();
    // Tested first because isSpace() is true for the no-break space as well.
    if (u == 0x00A0) return false;
    return c.isSpace() || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x4E00 && u <= 0x9FFF);
}

// Keeps a reference to the page, which must outlive it, and counts up from zero in its members, so
// each page needs a new Scanner.
class Scanner {
public:
    explicit Scanner(const QString& html) : h_(html), n_(html.size()) {}

    PageShape run() {
        qsizetype i = 0;
        // Each step adds at most one element or one character, so a count passes its limit by one
        // at most.
        while (i < n_ && !exceeded()) {
            const QChar c = h_[i];
            if (c == u'<' && i + 1 < n_) {
                // A '<' that begins no markup, as in "a < b", gives back i and is counted below as
                // a plain character, as is one at the very end of the page.
                const qsizetype next = markup(i);
                if (next > i) {
                    i = next;
                    continue;
                }
            }
            if (c == u'&') {  // an entity is one character of the text
                const qsizetype semicolon = h_.indexOf(u';', i);
                // For "&nbsp;" the semicolon is 5 places on, so six characters are passed and one
                // is counted. A '&' with no semicolon within 12 places moves on by one. Either way
                // the character lengthens the run, whatever the entity stands for.
                i = semicolon > i && semicolon - i <= 12 ? semicolon + 1 : i + 1;
                textChar(false);
                continue;
            }
            textChar(breaksAround(c));
            ++i;
        }
        return shape_;
    }

private:
    // Reads the tag, comment or declaration at `i`; the index after it, or `i` when the '<' begins none.
    qsizetype markup(qsizetype i) {
        const QChar next = h_[i + 1];
        if (next == u'!') {
            // Comments are taken apart from other declarations because a '>' inside one does not
            // end it. Tags within it count for nothing, and one left open takes the rest of the
            // page.
            if (QStringView(h_).mid(i, 4) == u"<!--") {
                const qsizetype end = h_.indexOf(QLatin1String("-->"), i + 4);
                return end < 0 ? n_ : end + 3;
            }
            return after(u'>', i);
        }
        if (next == u'?') return after(u'>', i);
        // Without a letter after the slash this falls through to the letter test below, and the
        // '<' becomes text.
        if (next == u'/' && i + 2 < n_ && isAsciiLetter(h_[i + 2])) {
            qsizetype j = i + 2;
            const QString name = readName(j);
            endTag(name);
            return after(u'>', j);
        }
        if (!isAsciiLetter(next)) return i;
        qsizetype j = i + 1;
        const QString name = readName(j);
        bool selfClosing = false;
        j = tagEnd(j, selfClosing);
        startTag(name, selfClosing);
        if (name == u"script" || name == u"style") {  // their contents are no part of the page's text
            const qsizetype end = h_.indexOf(QStringLiteral("</") + name, j, Qt::CaseInsensitive);
            // Gives the index of the end tag itself, not the one after it, so that the main loop
            // reads it next and endTag() takes the element off the stack again.
            return end < 0 ? n_ : end;
        }
        return j;
    }

    qsizetype after(QChar c, qsizetype from) const {
        const qsizetype at = h_.indexOf(c, from);
        return at < 0 ? n_ : at + 1;
    }

    QString readName(qsizetype& j) const {
        const qsizetype from = j;
        while (j < n_ && isNameChar(h_[j])) ++j;
        return h_.mid(from, j - from).toLower();
    }

    // The index after the tag's '>' (a '>' inside a quoted value does not end it).
    qsizetype tagEnd(qsizetype j, bool& selfClosing) const {
        // The latest character that is neither blank nor part of a quoted value. A slash followed
        // by blanks and '>' thus still closes the element, while a quoted address that ends in a
        // slash does not, since last is reset after the value.
        QChar last;
        while (j < n_) {
            const QChar c = h_[j];
            if (c == u'>') {
                selfClosing = last == u'/';
                return j + 1;
            }
            if (c == u'=') {
                qsizetype k = j + 1;
                while (k < n_ && h_[k].isSpace()) ++k;
                // A quote opens a value only after '=' and blanks; a stray one elsewhere in the
                // tag is passed like any other character. A value never closed takes the rest of
                // the page.
                if (k < n_ && (h_[k] == u'"' || h_[k] == u'\'')) {
                    const qsizetype close = h_.indexOf(h_[k], k + 1);
                    if (close < 0) return n_;
                    j = close + 1;
                    last = QChar();
                    continue;
                }
            }
            if (!c.isSpace()) last = c;
            ++j;
        }
        return n_;
    }

    // The position of the innermost open element of that name, -1 when none is open.
    qsizetype lastOpen(QStringView name) const {
        for (qsizetype k = static_cast<qsizetype>(open_.size()) - 1; k >= 0; --k)
            if (open_[static_cast<size_t>(k)] == name) return k;
        return -1;
    }

    // Closes the innermost elements until only `size` are open. Elements leave the stack nowhere
    // else, which keeps tables_ equal to the number of open tables.
    void popTo(qsizetype size) {
        for (size_t k = static_cast<size_t>(size); k < open_.size(); ++k)
            if (open_[k] == u"table") --tables_;
        open_.resize(static_cast<size_t>(size));
    }

    // Applies the end tags that HTML lets a page omit before it pushes the element, so that
    // omitted tags do not look like nesting: 200 unclosed li elements in one ul reach a depth of
    // 2, not 201.
    void startTag(const QString& name, bool selfClosing) {
        ++shape_.elements;
        if (breaksText(name)) run_ = 0;
        const bool sameKindCloses = name == u"p" || name == u"li" || name == u"option" || name == u"dt" || name == u"dd";
        // Only the innermost open element is looked at, so an li of an inner list leaves the li
        // around that list open.
        if (sameKindCloses && !open_.empty() && open_.back() == name) popTo(static_cast<qsizetype>(open_.size()) - 1);
        // Rows and sections count only when they lie above this position; a cell of an inner table
        // must not close the row of the outer one.
        const qsizetype table = lastOpen(u"table");
        if (name == u"td" || name == u"th") {
            // With table, tr and td open at 0, 1 and 2, a new td pops to size 2, and the old cell
            // goes while its row stays.
            if (const qsizetype row = lastOpen(u"tr"); row > table) popTo(row + 1);
        } else if (name == u"tr") {
            const qsizetype section = std::max({lastOpen(u"tbody"), lastOpen(u"thead"), lastOpen(u"tfoot")});
            // With table, tbody, tr and td open, a new tr finds the section at 1 above the table
            // at 0 and pops to size 2, dropping the old row and its cell. Outside any table or
            // section, within is -1 and nothing is closed.
            if (const qsizetype within = section > table ? section : table; within >= 0) popTo(within + 1);
        } else if (name == u"tbody" || name == u"thead" || name == u"tfoot") {
            if (table >= 0) popTo(table + 1);
        }
        // Such an element has been counted in elements above but adds no depth.
        if (selfClosing || isVoid(name)) return;
        open_.push_back(name);
        shape_.depth = std::max(shape_.depth, static_cast<int>(open_.size()));
        if (name == u"table") shape_.tableDepth = std::max(shape_.tableDepth, ++tables_);
    }

    void endTag(const QString& name) {
        if (breaksText(name)) run_ = 0;
        // Closes everything left open inside the element too: with div, b and i open, the end tag
        // of the div removes all three. An end tag that matches nothing open is ignored.
        if (const qsizetype at = lastOpen(name); at >= 0) popTo(at);
    }

    void textChar(bool breaks) {
        // Every character counts as text, also one that breaks the run: "abc de" gives a text of 6
        // and a longest run of 3.
        ++shape_.text;
        if (breaks) {
            run_ = 0;
            return;
        }
        shape_.run = std::max(shape_.run, ++run_);
    }

    // Once the page exceeds a limit the rest need not be read (and the open elements stay few).
    bool exceeded() const {
        const PageShape& s = shape_;
        return s.depth > kMaxPageDepth || s.tableDepth > kMaxPageTableDepth || s.elements > kMaxPageElements ||
               s.text > kMaxPageText || s.run > kMaxPageRun;
    }

    const QString& h_;
    const qsizetype n_;
    std::vector<QString> open_;
    int tables_ = 0;
    qsizetype run_ = 0;
    PageShape shape_;
};

}  // namespace

PageShape pageShape(const QString& html) { return Scanner(html).run(); }

// Tests the same limits as Scanner::exceeded(), and the two must stay in step: a limit added only
// there would stop the scan and let a half-measured page pass. A page that just meets a limit is
// accepted.
QString pageTooCostly(const PageShape& s) {
    if (s.depth > kMaxPageDepth) return QStringLiteral("elements nested more than %1 deep").arg(kMaxPageDepth);
    if (s.tableDepth > kMaxPageTableDepth)
        return QStringLiteral("tables nested more than %1 deep").arg(kMaxPageTableDepth);
    if (s.elements > kMaxPageElements) return QStringLiteral("more than %1 elements").arg(kMaxPageElements);
    if (s.text > kMaxPageText) return QStringLiteral("more than %1 characters of text").arg(kMaxPageText);
    if (s.run > kMaxPageRun)
        return QStringLiteral("a run of more than %1 characters without a line break").arg(kMaxPageRun);
    return {};
}

}  // namespace qel::notice
