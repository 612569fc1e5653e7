#include "platform/db/ServerDialect.h"

#include <QHash>

#include <algorithm>

#include <vector>

namespace qel::db::server {

namespace {

bool isWordStart(QChar c) { return c == u'_' || (c.unicode() < 128 && c.isLetter()); }
bool isWordPart(QChar c) { return isWordStart(c) || c == u'$' || (c.unicode() < 128 && c.isDigit()); }

QString asciiLower(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    }
    return out;
}

// An ORDER BY list being read: the parenthesis depth it stands at, and what its current item ended with.
struct OrderList {
    int depth = 0;
    QString lastWord;   // upper case
    bool nulls = false; // the item says NULLS itself
    bool empty = true;  // nothing of the item read yet
};

// Where a LIKE being read stands: a column before it, its parameter after it, maybe its ESCAPE text.
enum class LikeStep { None, WantParameter, AfterParameter, WantEscapeText };

// The words before a column that keep `column LIKE ?` a condition of its own.
bool opensCondition(const QString& upperWord) {
    static const QStringList words{QStringLiteral("WHERE"), QStringLiteral("AND"),  QStringLiteral("OR"),
                                   QStringLiteral("NOT"),   QStringLiteral("ON"),   QStringLiteral("HAVING"),
                                   QStringLiteral("WHEN"),  QStringLiteral("THEN"), QStringLiteral("ELSE")};
    return words.contains(upperWord);
}

class Rewriter {
public:
    explicit Rewriter(const QString& sql) : in_(sql) { out_.reserve(sql.size() + 32); }

    ServerStatement run() {
        while (i_ < in_.size()) {
            const QChar c = in_[i_];
            if (c == u'\'') copyQuoted(u'\'', false);
            else if (c == u'"') copyQuoted(u'"', true);
            else if (c == u'-' && peek(1) == u'-') copyUntil(QStringLiteral("\n"));
            else if (c == u'/' && peek(1) == u'*') copyUntil(QStringLiteral("*/"));
            else if (c == u'?') parameter();
            else if (isWordStart(c)) word();
            else punctuation(c);
        }
        if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));
        dropLike();
        while (!orders_.empty()) endOrderList();
        // the bounds' parameters follow the statement's own
        for (auto it = bounds_.rbegin(); it != bounds_.rend(); ++it) {
            const QString number = u'$' + QString::number(parameters_ + it->number);
            out_.insert(it->at, number);
            for (qsizetype& at : caseBlindAt_)
                if (at > it->at) at += number.size();
        }
        ServerStatement s{out_.toUtf8(), {}, parameters_, std::move(likes_)};
        if (!caseBlindAt_.empty()) {
            QString exact = out_;
            for (auto it = caseBlindAt_.rbegin(); it != caseBlindAt_.rend(); ++it) exact.remove(*it, 1);  // ILIKE, LIKE
            s.exactSql = exact.toUtf8();
        }
        return s;
    }

private:
    QChar peek(int ahead) const { return i_ + ahead < in_.size() ? in_[i_ + ahead] : QChar(); }

    void seen(const QString& upperWord) {
        if (orders_.empty() || orders_.back().depth != depth_) return;
        OrderList& o = orders_.back();
        o.empty = false;
        o.lastWord = upperWord;
        if (upperWord == u"NULLS") o.nulls = true;
    }

    void copyQuoted(QChar quote, bool name) {
        if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));
        const LikeStep step = like_;
        if (step != LikeStep::WantEscapeText || name) dropLike();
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
        seen(name ? QStringLiteral("\"") : QStringLiteral("'"));
        if (step == LikeStep::WantEscapeText && !name) {
            const QString escape = text.mid(1, text.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
            if (escape.size() <= 1) endLike(escape.isEmpty() ? QChar() : escape[0]);
            else dropLike();
        }
    }

    void copyUntil(const QString& end) {
        if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));  // the range before a comment, not inside it
        const qsizetype found = in_.indexOf(end, i_ + 2);
        const qsizetype stop = found < 0 ? in_.size() : found + end.size();
        out_ += QStringView(in_).mid(i_, stop - i_);
        i_ = stop;
    }

    void parameter() {
        if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));
        if (like_ == LikeStep::WantParameter) {
            likes_.push_back({parameters_, QChar()});
            like_ = LikeStep::AfterParameter;
        } else {
            dropLike();
        }
        out_ += u'$' + QString::number(++parameters_);
        ++i_;
        seen(QStringLiteral("?"));
    }

    void word() {
        const qsizetype start = i_;
        while (i_ < in_.size() && isWordPart(in_[i_])) ++i_;
        const QStringView w = QStringView(in_).mid(start, i_ - start);
        const QString upper = w.toString().toUpper();
        if (like_ == LikeStep::AfterParameter && upper == u"ESCAPE") {
            out_ += w;
            like_ = LikeStep::WantEscapeText;
            return;
        }
        if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));
        dropLike();
        const bool atList = !orders_.empty() && orders_.back().depth == depth_;
        if (atList && (upper == u"LIMIT" || upper == u"OFFSET" || upper == u"FOR" || upper == u"FETCH" || upper == u"UNION")) {
            endOrderList();
            out_ += u' ';
        }
        if (upper == u"LIKE") {
            startLike();
            likeWordAt_ = out_.size();
            out_ += QStringLiteral("ILIKE");
            seen(upper);
            return;
        }
        out_ += w;
        if (upper == u"BY" && lastWord_ == u"ORDER") {
            orders_.push_back(OrderList{depth_, {}, false, true});
            lastWord_.clear();
            return;
        }
        seen(upper);
        lastWord_ = upper;
    }

    void punctuation(QChar c) {
        if (!c.isSpace()) {
            if (like_ == LikeStep::AfterParameter) endLike(QChar(u'\\'));
            dropLike();
        }
        if (c == u'(') {
            seen(QStringLiteral("("));
            ++depth_;
        } else if (c == u')') {
            if (!orders_.empty() && orders_.back().depth == depth_) endOrderList();
            --depth_;
            seen(QStringLiteral(")"));
        } else if (c == u',' && !orders_.empty() && orders_.back().depth == depth_) {
            endItem();
        } else if (c == u';' && !orders_.empty()) {
            while (!orders_.empty()) endOrderList();
        } else if (!c.isSpace()) {
            seen(QString(c));
        }
        if (!c.isSpace()) lastWord_.clear();
        out_ += c;
        ++i_;
    }

    // A LIKE whose left side is a column standing on its own (a name, maybe qualified, after a condition's opening)
    // gets its range once its parameter and ESCAPE text have been read.
    void startLike() {
        qsizetype at = out_.size();
        while (at > 0 && out_[at - 1].isSpace()) --at;
        const qsizetype end = at;
        for (;;) {
            if (at > 0 && out_[at - 1] == u'"') {
                --at;
                while (at > 0 && !(out_[at - 1] == u'"' && (at < 2 || out_[at - 2] != u'"'))) at -= out_[at - 1] == u'"' ? 2 : 1;
                if (at == 0) return;
                --at;
            } else {
                const qsizetype wordEnd = at;
                while (at > 0 && isWordPart(out_[at - 1])) --at;
                if (at == wordEnd || !isWordStart(out_[at])) return;
                if (opensCondition(out_.mid(at, wordEnd - at).toUpper())) return;
            }
            if (at == 0 || out_[at - 1] != u'.') break;
            --at;
        }
        qsizetype before = at;
        while (before > 0 && out_[before - 1].isSpace()) --before;
        if (before > 0 && out_[before - 1] != u'(' && out_[before - 1] != u',') {
            qsizetype wordStart = before;
            while (wordStart > 0 && isWordPart(out_[wordStart - 1])) --wordStart;
            if (!opensCondition(out_.mid(wordStart, before - wordStart).toUpper())) return;
        }
        likeColumnAt_ = at;
        likeColumn_ = out_.mid(at, end - at);
        like_ = LikeStep::WantParameter;
    }

    // A LIKE left without its range: the parameter it had taken is the statement's own only.
    void dropLike() {
        if (like_ == LikeStep::WantEscapeText) likes_.pop_back();
        like_ = LikeStep::None;
    }

    void endLike(QChar escape) {
        like_ = LikeStep::None;
        likes_.back().escape = escape;
        qsizetype blanks = 0;
        while (blanks < out_.size() && out_[out_.size() - 1 - blanks].isSpace()) ++blanks;
        const QString tail = out_.right(blanks);
        out_.chop(blanks);
        // compared as text, the server's estimate of how many rows match is read from the column's statistics (as
        // its own type, it guesses), so that it walks an index in order where most rows match
        out_.insert(likeColumnAt_ + likeColumn_.size(), QStringLiteral("::text"));
        out_.insert(likeColumnAt_, u'(');
        caseBlindAt_.push_back(likeWordAt_ + 1 + 6);
        const int low = 2 * static_cast<int>(likes_.size()) - 1;
        const auto bound = [&](const char* op, int number) {
            out_ += QStringLiteral(" AND (") + likeColumn_ + QString::fromLatin1(op);
            bounds_.push_back({out_.size(), number});
            out_ += QStringLiteral(" OR ");
            bounds_.push_back({out_.size(), number});
            out_ += QStringLiteral(" IS NULL)");
        };
        bound(" >= ", low);
        bound(" < ", low + 1);
        out_ += u')' + tail;
    }

    void endItem() {
        OrderList& o = orders_.back();
        if (!o.empty && !o.nulls) {
            while (out_.endsWith(u' ')) out_.chop(1);  // blanks only: a line break may end a comment
            out_ += o.lastWord == u"DESC" ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        }
        o.empty = true;
        o.nulls = false;
        o.lastWord.clear();
    }

    void endOrderList() {
        endItem();
        orders_.pop_back();
    }

    const QString& in_;
    QString out_;
    qsizetype i_ = 0;
    int depth_ = 0;
    int parameters_ = 0;
    QString lastWord_;  // the word before, for ORDER BY
    std::vector<OrderList> orders_;
    LikeStep like_ = LikeStep::None;
    qsizetype likeColumnAt_ = 0;
    qsizetype likeWordAt_ = 0;
    QString likeColumn_;
    std::vector<qsizetype> caseBlindAt_;  // the I of each ranged ILIKE
    std::vector<LikeRange> likes_;
    struct Bound {
        qsizetype at;  // where its number goes in the statement
        int number;    // counted after the statement's own parameters
    };
    std::vector<Bound> bounds_;
};

}  // namespace

ServerStatement serverStatement(const QString& sql) {
    // the program runs few distinct statements, many times each
    thread_local QHash<QString, ServerStatement> cache;
    if (const auto it = cache.constFind(sql); it != cache.constEnd()) return *it;
    ServerStatement s = Rewriter(sql).run();
    if (cache.size() > 2000) cache.clear();
    cache.insert(sql, s);
    return s;
}

QVariantList serverParameters(const ServerStatement& s, const QVariantList& params) {
    if (s.likes.empty()) return params;
    QVariantList all = params;
    for (const LikeRange& like : s.likes) {
        const LikeBounds b = likeBounds(params.value(like.pattern), like.escape);
        all << b.low << b.high;
    }
    return all;
}

const QByteArray& serverSql(const ServerStatement& s, const QVariantList& params) {
    if (s.exactSql.isEmpty()) return s.sql;
    const auto asciiLetter = [](QChar c) { return c.unicode() < 128 && c.isLetter(); };
    for (const LikeRange& like : s.likes) {
        if (asciiLetter(like.escape)) return s.sql;
        const QString p = params.value(like.pattern).toString();
        if (std::any_of(p.begin(), p.end(), asciiLetter)) return s.sql;
    }
    return s.exactSql;
}

LikeBounds likeBounds(const QVariant& pattern, QChar escape) {
    if (pattern.isNull()) return {};
    const QString p = pattern.toString();
    QString fixed;
    for (qsizetype i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == u'%' || c == u'_') break;
        if (!escape.isNull() && c == escape) {
            if (++i == p.size()) return {};  // the server refuses such a pattern
            c = p[i];
        }
        if (c.unicode() >= 128) break;
        fixed += c;
    }
    if (fixed.isEmpty()) return {};
    // just above every text that begins with the fixed part in lower case, as the server compares them: its last
    // character one up (an upper-case letter so made still compares above, as its lower case)
    QString high = asciiLower(fixed);
    high.back() = QChar(static_cast<char16_t>(high.back().unicode() + 1));
    return {fixed, high};
}

}  // namespace qel::db::server
