/*
 * Adds the missing NULLS FIRST or NULLS LAST to ORDER BY items while the statement is being
 * written. Open lists form a stack, each bound to its parenthesis depth, so the commas and words
 * of a nested call do not touch the outer item. An item is completed before the token that ends it
 * is written: `ORDER BY a DESC, b` becomes `ORDER BY a DESC NULLS LAST, b NULLS FIRST`.
 */
#include "platform/db/server/DialectOrderNulls.h"

namespace qel::db::server::dialect {

void OrderNulls::token(const QString& upper) {
    if (!atList()) return;
    OrderList& o = orders_.back();
    o.empty = false;
    o.lastWord = upper;
    if (upper == u"NULLS") o.nulls = true;
}

void OrderNulls::beforeWord(const QString& upper) {
    if (atList() && (upper == u"LIMIT" || upper == u"OFFSET" || upper == u"FOR" || upper == u"FETCH" || upper == u"UNION")) {
        endList();
        // endItem() may have chopped the blank before this word; without a new one `FIRST` and
        // `LIMIT` would run together.
        out_ += u' ';
    }
}

void OrderNulls::afterWord(const QString& upper) {
    if (upper == u"BY" && lastWord_ == u"ORDER") {
        orders_.push_back(OrderList{depth_, {}, false, true});
        lastWord_.clear();
        return;
    }
    token(upper);
    lastWord_ = upper;
}

void OrderNulls::punctuation(QChar c) {
    if (c == u'(') {
        token(QStringLiteral("("));
        ++depth_;
    } else if (c == u')') {
        if (atList()) endList();
        --depth_;
        token(QStringLiteral(")"));
    } else if (c == u',' && atList()) {
        endItem();
    } else if (c == u';' && !orders_.empty()) {
        end();
    } else if (!c.isSpace()) {
        token(QString(c));
    }
    if (!c.isSpace()) lastWord_.clear();
}

void OrderNulls::end() {
    while (!orders_.empty()) endList();
}

void OrderNulls::endItem() {
    OrderList& o = orders_.back();
    if (!o.empty && !o.nulls) {
        while (out_.endsWith(u' ')) out_.chop(1);  // blanks only: a line break may end a comment
        out_ += o.lastWord == u"DESC" ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    o.empty = true;
    o.nulls = false;
    o.lastWord.clear();
}

void OrderNulls::endList() {
    endItem();
    orders_.pop_back();
}

}  // namespace qel::db::server::dialect
