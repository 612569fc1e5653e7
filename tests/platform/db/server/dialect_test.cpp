// The program's statements as the database server reads them.
#include <gtest/gtest.h>

#include "platform/db/server/ServerDialect.h"

using qel::db::server::serverStatement;

TEST(ServerDialect, StatementsAreRewrittenOnlyWhereTheServerReadsThemOtherwise) {
    const struct {
        const char* in;
        const char* out;
        int parameters;
    } cases[] = {
        // parameters numbered, quoted names folded as the server folds unquoted ones
        {R"(SELECT "Key", Nm FROM Diagnose WHERE "No" = ? AND Sw = ?)", R"(SELECT "key", Nm FROM Diagnose WHERE "no" = $1 AND Sw = $2)", 2},
        // texts and comments stay as they are, with the marks and quotes in them
        {"SELECT 'it''s ? \"X\"' -- ? \"Y\"\n FROM t /* ? */ WHERE n = ?",
         "SELECT 'it''s ? \"X\"' -- ? \"Y\"\n FROM t /* ? */ WHERE n = $1", 1},
        {R"(SELECT "a""B" FROM t)", R"(SELECT "a""b" FROM t)", 0},
        // LIKE matches ASCII letters without regard to case, as in a SQLite file
        {R"(SELECT 1 FROM t WHERE a LIKE ?  ESCAPE '\' AND b NOT like 'x%')",
         R"(SELECT 1 FROM t WHERE (a::text ILIKE $1  ESCAPE '\' AND (a >= $2 OR $2 IS NULL) AND (a < $3 OR $3 IS NULL)) AND b NOT ILIKE 'x%')", 1},
        {"SELECT likely, unlike FROM t", "SELECT likely, unlike FROM t", 0},
        // a column LIKE a parameter gets the range its index answers, numbered after the statement's own parameters
        {R"(SELECT a FROM t WHERE (Sw = ? OR length(k) < ? OR t."Key" like ?) AND x LIKE ? ESCAPE '' AND n = ? ORDER BY a)",
         R"(SELECT a FROM t WHERE (Sw = $1 OR length(k) < $2 OR (t."key"::text ILIKE $3 AND (t."key" >= $6 OR $6 IS NULL) AND )"
         R"((t."key" < $7 OR $7 IS NULL))) AND (x::text ILIKE $4 ESCAPE '' AND (x >= $8 OR $8 IS NULL) AND (x < $9 OR $9 IS NULL)) )"
         R"(AND n = $5 ORDER BY a NULLS FIRST)", 5},
        {"SELECT 1 FROM t WHERE NOT a LIKE ?", "SELECT 1 FROM t WHERE NOT (a::text ILIKE $1 AND (a >= $2 OR $2 IS NULL) AND (a < $3 OR $3 IS NULL))", 1},
        {"SELECT 1 FROM t WHERE a LIKE ? -- ?\n AND b = ?",
         "SELECT 1 FROM t WHERE (a::text ILIKE $1 AND (a >= $3 OR $3 IS NULL) AND (a < $4 OR $4 IS NULL)) -- ?\n AND b = $2", 2},
        // not a column standing on its own, or no parameter: no range
        {"SELECT ? LIKE ?, a || b LIKE ?, lower(a) LIKE ?, a NOT LIKE ?, a LIKE 'x%', a LIKE ? ESCAPE ? FROM t",
         "SELECT $1 ILIKE $2, a || b ILIKE $3, lower(a) ILIKE $4, a NOT ILIKE $5, a ILIKE 'x%', a ILIKE $6 ESCAPE $7 FROM t", 7},
        // Nulls sort first ascending and last descending, item by item, also in a subquery and before LIMIT
        {"SELECT a FROM t ORDER BY YMD DESC, tme", "SELECT a FROM t ORDER BY YMD DESC NULLS LAST, tme NULLS FIRST", 0},
        {"SELECT a FROM t ORDER BY a ASC, lower(b) LIMIT ? OFFSET ?", "SELECT a FROM t ORDER BY a ASC NULLS FIRST, lower(b) NULLS FIRST LIMIT $1 OFFSET $2", 2},
        {"SELECT (SELECT max(a) FROM b ORDER BY a DESC) FROM t ORDER BY 1",
         "SELECT (SELECT max(a) FROM b ORDER BY a DESC NULLS LAST) FROM t ORDER BY 1 NULLS FIRST", 0},
        {"SELECT a FROM t ORDER BY a NULLS LAST", "SELECT a FROM t ORDER BY a NULLS LAST", 0},
        {"SELECT a FROM t WHERE (x, y) >= (?, ?) ORDER BY x, y", "SELECT a FROM t WHERE (x, y) >= ($1, $2) ORDER BY x NULLS FIRST, y NULLS FIRST", 2},
    };
    for (const auto& c : cases) {
        const auto s = serverStatement(QString::fromUtf8(c.in));
        EXPECT_EQ(s.sql.toStdString(), c.out) << c.in;
        EXPECT_EQ(s.parameters, c.parameters) << c.in;
    }
}

TEST(ServerDialect, RangedLikesWhosePatternsHoldNoASCIILetterRunAsLike) {
    using qel::db::server::serverSql;
    const auto s = serverStatement(QStringLiteral("SELECT a FROM t WHERE a LIKE ? AND n = ? AND b LIKE ? ESCAPE '!' AND c LIKE 'x%'"));
    const std::string exact = "SELECT a FROM t WHERE (a::text LIKE $1 AND (a >= $4 OR $4 IS NULL) AND (a < $5 OR $5 IS NULL)) AND n = $2 "
                              "AND (b::text LIKE $3 ESCAPE '!' AND (b >= $6 OR $6 IS NULL) AND (b < $7 OR $7 IS NULL)) AND c ILIKE 'x%'";
    const struct {
        QVariantList params;
        bool exact;
    } cases[] = {
        {{QStringLiteral("%환자12%"), 7, QStringLiteral("12!%%")}, true},
        {{QStringLiteral("%환자12%"), QStringLiteral("Kim"), QVariant()}, true},  // only the patterns count
        {{QStringLiteral("%환자a%"), 7, QStringLiteral("12%")}, false},
        {{QStringLiteral("%"), 7, QStringLiteral("Z%")}, false},
    };
    for (const auto& c : cases) {
        const std::string sql = serverSql(s, c.params).toStdString();
        EXPECT_EQ(sql, c.exact ? exact : s.sql.toStdString());
    }
    // an escape character that is a letter would be lower-cased with the pattern
    const auto letter = serverStatement(QStringLiteral("SELECT a FROM t WHERE a LIKE ? ESCAPE 'e'"));
    EXPECT_EQ(serverSql(letter, {QStringLiteral("12e%")}), letter.sql);
    const auto none = serverStatement(QStringLiteral("SELECT a FROM t WHERE a = ?"));
    EXPECT_TRUE(none.exactSql.isEmpty());
    EXPECT_EQ(serverSql(none, {QStringLiteral("1")}), none.sql);
}

TEST(ServerDialect, ALikeRangeTakesItsBoundsFromThePatternsParameter) {
    using qel::db::server::likeBounds;
    const auto s = serverStatement(QStringLiteral("SELECT a FROM t WHERE a LIKE ? AND n = ? AND b LIKE ? ESCAPE '!'"));
    ASSERT_EQ(s.likes.size(), 2u);
    EXPECT_EQ(s.likes[0].pattern, 0);
    EXPECT_EQ(s.likes[0].escape, QChar(u'\\'));  // the server's own, where the statement names none
    EXPECT_EQ(s.likes[1].pattern, 2);
    EXPECT_EQ(s.likes[1].escape, QChar(u'!'));
    EXPECT_EQ(qel::db::server::serverParameters(s, {QStringLiteral("Ab%"), 7, QStringLiteral("!%x%")}),
              (QVariantList{QStringLiteral("Ab%"), 7, QStringLiteral("!%x%"), QStringLiteral("Ab"), QStringLiteral("ac"),
                            QStringLiteral("%x"), QStringLiteral("%y")}));

    const struct {
        const char16_t* pattern;
        char16_t escape;
        const char16_t* low;  // nullptr: no bound
        const char16_t* high;
    } cases[] = {
        {u"A01%", u'\\', u"A01", u"a02"},   {u"F1%", u'\\', u"F1", u"f2"},    {u"Kim_", u'\\', u"Kim", u"kin"},
        {u"Z%", u'\\', u"Z", u"{"},         {u"a@%", u'\\', u"a@", u"aA"},    // "aA" compares as "aa", still above
        {u"a\\%b%", u'\\', u"a%b", u"a%c"}, {u"a\\_%", u'\\', u"a_", u"a`"}, {u"a\\%", 0, u"a\\", u"a]"},
        {u"A가%", u'\\', u"A", u"b"},       // only the ASCII beginning counts
        {u"가%", u'\\', nullptr, nullptr},  {u"%abc%", u'\\', nullptr, nullptr}, {u"ab\\", u'\\', nullptr, nullptr},
        {u"", u'\\', nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto b = likeBounds(QString::fromUtf16(c.pattern), c.escape ? QChar(c.escape) : QChar());
        const QString what = QString::fromUtf16(c.pattern);
        EXPECT_EQ(b.low, c.low ? QVariant(QString::fromUtf16(c.low)) : QVariant()) << what.toStdString();
        EXPECT_EQ(b.high, c.high ? QVariant(QString::fromUtf16(c.high)) : QVariant()) << what.toStdString();
    }
    EXPECT_TRUE(likeBounds(QVariant(), u'\\').low.isNull());
}
