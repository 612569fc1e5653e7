// The pass over a statement for the server: quoted texts and comments copied as they stand, quoted names folded to
// lower case as the server folds unquoted ones, each `?` numbered `$1`, `$2`, ..., and every token told to the steps
// of LIKE (DialectLikeRange.h) and of ORDER BY (DialectOrderNulls.h).
#include <QString>

#include "platform/db/server/DialectLikeRange.h"
#include "platform/db/server/DialectOrderNulls.h"
#include "platform/db/server/DialectText.h"

namespace qel::db::server::dialect {

// Letters beyond ASCII stay as they are, which QString::toLower() would not ensure. The buffer
// starts uninitialized, so the loop must write every position.
QString asciiLower(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    }
    return out;
}

namespace {

// One pass over one statement. The scan keeps a reference to the caller's text, which must outlive
// it, and both steps write into this object's own out_, so a Scan must not be copied.
class Scan {
public:
    explicit Scan(const QString& sql) : in_(sql) { out_.reserve(sql.size() + 32); }

    // Digits, operators, blanks and letters beyond ASCII reach punctuation() one character at a
    // time, as does a single `-` or `/`. finish() comes last because the count of parameters is
    // known only after the whole text is read.
    ServerStatement run() {
        while (i_ < in_.size()) {
            const QChar c = in_[i_];
            if (c == u'\'') copyQuoted(u'\'', false);
            else if (c == u'"') copyQuoted(u'"', true);
            else if (c == u'-' && peek(1) == u'-') copyComment(QStringLiteral("\n"));
            else if (c == u'/' && peek(1) == u'*') copyComment(QStringLiteral("*/"));
            else if (c == u'?') parameter();
            else if (isWordStart(c)) word();
            else punctuation(c);
        }
        likes_.end();
        orders_.end();
        return likes_.finish(parameters_);
    }

private:
    QChar peek(int ahead) const { return i_ + ahead < in_.size() ? in_[i_ + ahead] : QChar(); }

    // A doubled quote stands for one quote inside the text and does not end it: `'it''s'` is
    // copied as one token. A text without its closing quote runs to the statement's end. The ORDER
    // BY step is told just the quote mark, so that a column named "desc" is not taken for the word
    // DESC.
    void copyQuoted(QChar quote, bool name) {
        const bool escapeText = likes_.beforeQuoted(name);
        const qsizetype start = i_++;
        while (i_ < in_.size()) {
            if (in_[i_] == quote) {
                if (peek(1) == quote) {
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            ++i_;
        }
        const QStringView text = QStringView(in_).mid(start, i_ - start);
        out_ += name ? asciiLower(text) : text.toString();
        orders_.token(name ? QStringLiteral("\"") : QStringLiteral("'"));
        if (escapeText) likes_.escapeText(text);
    }

    void copyComment(const QString& end) {
        likes_.beforeComment();
        const qsizetype found = in_.indexOf(end, i_ + 2);
        const qsizetype stop = found < 0 ? in_.size() : found + end.size();
        out_ += QStringView(in_).mid(i_, stop - i_);
        i_ = stop;
    }

    // The LIKE step counts from 0 and the server from 1: the first `?` is told as 0 and written
    // `$1`.
    void parameter() {
        likes_.parameter(parameters_);
        out_ += u'$' + QString::number(++parameters_);
        ++i_;
        orders_.token(QStringLiteral("?"));
    }

    // A LIKE is not copied here, since like() writes ILIKE in its place. Other words go out as
    // spelled; the upper-case form serves for comparing only.
    void word() {
        const qsizetype start = i_;
        while (i_ < in_.size() && isWordPart(in_[i_])) ++i_;
        const QStringView w = QStringView(in_).mid(start, i_ - start);
        const QString upper = w.toString().toUpper();
        if (likes_.escapeWord(upper)) {
            out_ += w;
            return;
        }
        likes_.beforeWord();
        orders_.beforeWord(upper);
        if (upper == u"LIKE") {
            likes_.like();
            orders_.token(upper);
            return;
        }
        out_ += w;
        orders_.afterWord(upper);
    }

    void punctuation(QChar c) {
        // Told before the character is written, so that NULLS FIRST lands in front of the comma or
        // parenthesis that ends an item.
        likes_.punctuation(c);
        orders_.punctuation(c);
        out_ += c;
        ++i_;
    }

    const QString& in_;
    QString out_;
    qsizetype i_ = 0;
    int parameters_ = 0;
    LikeRanges likes_{out_};
    OrderNulls orders_{out_};
};

}  // namespace

ServerStatement rewrite(const QString& sql) { return Scan(sql).run(); }

}  // namespace qel::db::server::dialect
