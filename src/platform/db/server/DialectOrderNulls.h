#pragma once
// The rewrite step of ORDER BY: each item sorts Nulls as SQLite does, first ascending and last descending, unless
// it says NULLS itself. Told of every token of the statement before (or, for a word, also after) it is written.
#include <QString>

#include <vector>

namespace qel::db::server::dialect {

class OrderNulls {
public:
    explicit OrderNulls(QString& out) : out_(out) {}

    // A token that stands in the current item: a word in upper case, a quote, `?` or a punctuation mark.
    void token(const QString& upper);
    // A word, before and after it is written (LIMIT and the like end the list; ORDER BY opens one).
    void beforeWord(const QString& upper);
    void afterWord(const QString& upper);
    // A punctuation mark or blank, before it is written: parentheses, the items' commas, the statement's end.
    void punctuation(QChar c);
    // The statement's end.
    void end();

private:
    // An ORDER BY list being read: the parenthesis depth it stands at, and what its current item ended with.
    struct OrderList {
        int depth = 0;
        QString lastWord;    // upper case
        bool nulls = false;  // the item says NULLS itself
        bool empty = true;   // nothing of the item read yet
    };

    bool atList() const { return !orders_.empty() && orders_.back().depth == depth_; }
    void endItem();
    void endList();

    QString& out_;
    int depth_ = 0;
    QString lastWord_;  // the word before, for ORDER BY
    std::vector<OrderList> orders_;
};

}  // namespace qel::db::server::dialect
