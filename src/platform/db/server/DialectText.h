#pragma once
// What the steps of a statement's rewrite for the server (ServerDialect.h) share: the characters of a name, and
// ASCII lower case as the server folds unquoted names.
#include <QString>
#include <QStringView>

#include "platform/db/server/ServerDialect.h"

namespace qel::db::server::dialect {

inline bool isWordStart(QChar c) { return c == u'_' || (c.unicode() < 128 && c.isLetter()); }
inline bool isWordPart(QChar c) { return isWordStart(c) || c == u'$' || (c.unicode() < 128 && c.isDigit()); }

QString asciiLower(QStringView s);

// The statement as the server reads it (DialectScan.cpp): read once, token by token, each step told of each token.
ServerStatement rewrite(const QString& sql);

}  // namespace qel::db::server::dialect
