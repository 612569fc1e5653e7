#include "platform/db/server/ServerDialect.h"

#include <QHash>

#include <algorithm>

#include "platform/db/server/DialectText.h"

namespace qel::db::server {

ServerStatement serverStatement(const QString& sql) {
    // the program runs few distinct statements, many times each
    thread_local QHash<QString, ServerStatement> cache;
    if (const auto it = cache.constFind(sql); it != cache.constEnd()) return *it;
    ServerStatement s = dialect::rewrite(sql);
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
    QString high = dialect::asciiLower(fixed);
    high.back() = QChar(static_cast<char16_t>(high.back().unicode() + 1));
    return {fixed, high};
}

}  // namespace qel::db::server
