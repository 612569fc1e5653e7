#pragma once
// The rewrite step of LIKE: ILIKE, which matches ASCII letters without regard to case as SQLite's LIKE does; a
// column standing on its own LIKE a parameter is compared as text and gets the range of values its pattern's fixed
// beginning allows (`c >= lo AND c < hi`, two parameters after the statement's own), which the column's index
// answers; the statement is also kept with LIKE for patterns that hold no ASCII letter. Told of every token of the
// statement before it is written.
#include <QString>
#include <QStringView>

#include <vector>

#include "platform/db/server/ServerDialect.h"

namespace qel::db::server::dialect {

class LikeRanges {
public:
    explicit LikeRanges(QString& out) : out_(out) {}

    // A quoted text or name; true when it is the ESCAPE text of a ranged LIKE, to be given to escapeText() once written.
    bool beforeQuoted(bool name);
    void escapeText(QStringView quoted);
    void beforeComment();
    // The statement's parameter `number` (from 0).
    void parameter(int number);
    // ESCAPE after a ranged LIKE's parameter: true, and the caller writes the word as it stands.
    bool escapeWord(const QString& upper);
    void beforeWord();
    // LIKE itself, written as ILIKE.
    void like();
    void punctuation(QChar c);
    // The statement's end, and then the statement as the server reads it, its ranges numbered after `parameters`.
    void end();
    ServerStatement finish(int parameters);

private:
    // Where a LIKE being read stands: a column before it, its parameter after it, maybe its ESCAPE text.
    enum class Step { None, WantParameter, AfterParameter, WantEscapeText };

    void endPending() {
        if (step_ == Step::AfterParameter) endLike(QChar(u'\\'));
    }
    void startLike();
    void dropLike();
    void endLike(QChar escape);

    QString& out_;
    Step step_ = Step::None;
    qsizetype columnAt_ = 0;
    qsizetype wordAt_ = 0;
    QString column_;
    std::vector<qsizetype> caseBlindAt_;  // the I of each ranged ILIKE
    std::vector<LikeRange> likes_;
    struct Bound {
        qsizetype at;  // where its number goes in the statement
        int number;    // counted after the statement's own parameters
    };
    std::vector<Bound> bounds_;
};

}  // namespace qel::db::server::dialect
