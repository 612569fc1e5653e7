#pragma once
// The statements of the program as the database server reads them. The program writes them once, in the SQL both
// engines share; what the server reads otherwise is rewritten here:
// - a parameter `?` becomes `$1`, `$2`, ...;
// - a quoted name ("Key") is folded to lower case as the server folds unquoted ones, so that Key, key and "Key"
//   name one column as they do in a SQLite file;
// - LIKE becomes ILIKE: ASCII letters match without regard to case, as SQLite's LIKE matches them;
// - each ORDER BY item sorts Nulls as SQLite does, before every value ascending and after them descending.
// Texts in quotes and comments stay as they are.
#include <QByteArray>
#include <QString>

namespace qel::db::server {

struct ServerStatement {
    QByteArray sql;
    int parameters = 0;  // how many `?` the statement holds
};

ServerStatement serverStatement(const QString& sql);

}  // namespace qel::db::server
