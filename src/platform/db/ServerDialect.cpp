#include "platform/db/ServerDialect.h"

#include <QHash>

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
        while (!orders_.empty()) endOrderList();
        return {out_.toUtf8(), parameters_};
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
    }

    void copyUntil(const QString& end) {
        const qsizetype found = in_.indexOf(end, i_ + 2);
        const qsizetype stop = found < 0 ? in_.size() : found + end.size();
        out_ += QStringView(in_).mid(i_, stop - i_);
        i_ = stop;
    }

    void parameter() {
        out_ += u'$' + QString::number(++parameters_);
        ++i_;
        seen(QStringLiteral("?"));
    }

    void word() {
        const qsizetype start = i_;
        while (i_ < in_.size() && isWordPart(in_[i_])) ++i_;
        const QStringView w = QStringView(in_).mid(start, i_ - start);
        const QString upper = w.toString().toUpper();
        const bool atList = !orders_.empty() && orders_.back().depth == depth_;
        if (atList && (upper == u"LIMIT" || upper == u"OFFSET" || upper == u"FOR" || upper == u"FETCH" || upper == u"UNION")) {
            endOrderList();
            out_ += u' ';
        }
        if (upper == u"LIKE") {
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

}  // namespace qel::db::server
