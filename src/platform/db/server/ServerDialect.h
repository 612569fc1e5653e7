#pragma once
// The statements of the program as the database server reads them. The program writes them once, in the SQL both
// engines share; what the server reads otherwise is rewritten here:
// - a parameter `?` becomes `$1`, `$2`, ...;
// - a quoted name ("Key") is folded to lower case as the server folds unquoted ones, so that Key, key and "Key"
//   name one column as they do in a SQLite file;
// - LIKE becomes ILIKE: ASCII letters match without regard to case, as SQLite's LIKE matches them; a column
//   LIKE a parameter is compared as text and also gets the range of values its pattern's fixed beginning allows
//   (`c >= lo AND c < hi`), which the server's index of the column answers (it answers no ILIKE itself); where
//   no such pattern holds an ASCII letter, the case cannot matter and the server runs the statement with LIKE,
//   which reads a row faster;
// - each ORDER BY item sorts Nulls as SQLite does, before every value ascending and after them descending.
// Texts in quotes and comments stay as they are.
#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <vector>

namespace qel::db::server {

// A column LIKE a parameter: the range of the pattern's fixed beginning goes in two parameters after the
// statement's own.
struct LikeRange {
    int pattern = 0;  // the pattern's parameter, from 0
    QChar escape;     // the pattern's escape character; none when null
};

struct ServerStatement {
    QByteArray sql;
    QByteArray exactSql;  // the same with LIKE for the ranged ILIKEs; empty when there are none
    int parameters = 0;  // how many `?` the statement holds
    std::vector<LikeRange> likes;
};

ServerStatement serverStatement(const QString& sql);

// The statement the server runs for these values of the statement's own parameters.
const QByteArray& serverSql(const ServerStatement& s, const QVariantList& params);

// The values the server is given: the statement's own, then the two bounds of each of its LIKE ranges.
QVariantList serverParameters(const ServerStatement& s, const QVariantList& params);

// The values a column may hold to match a LIKE pattern (ASCII letters without regard to case): from `low` (Null:
// no lower bound) up to before `high` (Null: none). Only the ASCII characters of the pattern's fixed beginning
// count, so the range holds whatever the server's lower-casing does with other characters.
struct LikeBounds {
    QVariant low;
    QVariant high;
};
LikeBounds likeBounds(const QVariant& pattern, QChar escape);

}  // namespace qel::db::server
