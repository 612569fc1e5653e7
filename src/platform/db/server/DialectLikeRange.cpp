#include "platform/db/server/DialectLikeRange.h"

#include <QStringList>

#include "platform/db/server/DialectText.h"

namespace qel::db::server::dialect {

namespace {

// The words before a column that keep `column LIKE ?` a condition of its own.
bool opensCondition(const QString& upperWord) {
    static const QStringList words{QStringLiteral("WHERE"), QStringLiteral("AND"),  QStringLiteral("OR"),
                                   QStringLiteral("NOT"),   QStringLiteral("ON"),   QStringLiteral("HAVING"),
                                   QStringLiteral("WHEN"),  QStringLiteral("THEN"), QStringLiteral("ELSE")};
    return words.contains(upperWord);
}

}  // namespace

bool LikeRanges::beforeQuoted(bool name) {
    endPending();
    const Step step = step_;
    if (step != Step::WantEscapeText || name) dropLike();
    return step == Step::WantEscapeText && !name;
}

void LikeRanges::escapeText(QStringView quoted) {
    const QString escape = quoted.mid(1, quoted.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
    if (escape.size() <= 1) endLike(escape.isEmpty() ? QChar() : escape[0]);
    else dropLike();
}

void LikeRanges::beforeComment() { endPending(); }  // the range before a comment, not inside it

void LikeRanges::parameter(int number) {
    endPending();
    if (step_ == Step::WantParameter) {
        likes_.push_back({number, QChar()});
        step_ = Step::AfterParameter;
    } else {
        dropLike();
    }
}

bool LikeRanges::escapeWord(const QString& upper) {
    if (step_ != Step::AfterParameter || upper != u"ESCAPE") return false;
    step_ = Step::WantEscapeText;
    return true;
}

void LikeRanges::beforeWord() {
    endPending();
    dropLike();
}

void LikeRanges::like() {
    startLike();
    wordAt_ = out_.size();
    out_ += QStringLiteral("ILIKE");
}

void LikeRanges::punctuation(QChar c) {
    if (c.isSpace()) return;
    endPending();
    dropLike();
}

void LikeRanges::end() {
    endPending();
    dropLike();
}

ServerStatement LikeRanges::finish(int parameters) {
    // the bounds' parameters follow the statement's own
    for (auto it = bounds_.rbegin(); it != bounds_.rend(); ++it) {
        const QString number = u'$' + QString::number(parameters + it->number);
        out_.insert(it->at, number);
        for (qsizetype& at : caseBlindAt_)
            if (at > it->at) at += number.size();
    }
    ServerStatement s{out_.toUtf8(), {}, parameters, std::move(likes_)};
    if (!caseBlindAt_.empty()) {
        QString exact = out_;
        for (auto it = caseBlindAt_.rbegin(); it != caseBlindAt_.rend(); ++it) exact.remove(*it, 1);  // ILIKE, LIKE
        s.exactSql = exact.toUtf8();
    }
    return s;
}

// A LIKE whose left side is a column standing on its own (a name, maybe qualified, after a condition's opening)
// gets its range once its parameter and ESCAPE text have been read.
void LikeRanges::startLike() {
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
    columnAt_ = at;
    column_ = out_.mid(at, end - at);
    step_ = Step::WantParameter;
}

// A LIKE left without its range: the parameter it had taken is the statement's own only.
void LikeRanges::dropLike() {
    if (step_ == Step::WantEscapeText) likes_.pop_back();
    step_ = Step::None;
}

void LikeRanges::endLike(QChar escape) {
    step_ = Step::None;
    likes_.back().escape = escape;
    qsizetype blanks = 0;
    while (blanks < out_.size() && out_[out_.size() - 1 - blanks].isSpace()) ++blanks;
    const QString tail = out_.right(blanks);
    out_.chop(blanks);
    // compared as text, the server's estimate of how many rows match is read from the column's statistics (as
    // its own type, it guesses), so that it walks an index in order where most rows match
    out_.insert(columnAt_ + column_.size(), QStringLiteral("::text"));
    out_.insert(columnAt_, u'(');
    caseBlindAt_.push_back(wordAt_ + 1 + 6);
    const int low = 2 * static_cast<int>(likes_.size()) - 1;
    const auto bound = [&](const char* op, int number) {
        out_ += QStringLiteral(" AND (") + column_ + QString::fromLatin1(op);
        bounds_.push_back({out_.size(), number});
        out_ += QStringLiteral(" OR ");
        bounds_.push_back({out_.size(), number});
        out_ += QStringLiteral(" IS NULL)");
    };
    bound(" >= ", low);
    bound(" < ", low + 1);
    out_ += u')' + tail;
}

}  // namespace qel::db::server::dialect
