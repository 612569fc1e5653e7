// The program's statements as the database server reads them.
#include <gtest/gtest.h>

#include "platform/db/ServerDialect.h"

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
        {R"(SELECT 1 FROM t WHERE a LIKE ? ESCAPE '\' AND b NOT like 'x%')", R"(SELECT 1 FROM t WHERE a ILIKE $1 ESCAPE '\' AND b NOT ILIKE 'x%')", 1},
        {"SELECT likely, unlike FROM t", "SELECT likely, unlike FROM t", 0},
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
