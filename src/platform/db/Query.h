#pragma once
// A statement with bound parameters, read forward one row at a time.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

#include "platform/db/DbError.h"

namespace qel::db {

class Connection;
class Cursor;

class Query {
public:
    Query() = default;
    Query(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params);
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Steps to the next row; false at the end or on an error (see error()).
    bool next();
    const DbError& error() const { return error_; }

    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString& name) const;  // without regard to case; -1 when absent

    // Values of the current row: null for a Null field, qlonglong, double, QString or QByteArray.
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    // The value as text; a Null gives the empty text.
    QString text(int i) const;
    QString text(const QString& name) const;
    // The engine's own text of the value, UTF-8, valid until the next step (a Null gives the empty text); false
    // when the value is a number with a fraction or a blob, whose text() is not the engine's.
    bool engineText(int i, QByteArrayView& utf8) const;
    // The value as the engine writes it as text (what TRIM or || in a statement read), UTF-8, valid until the
    // next step; a Null gives the empty text.
    QByteArrayView utf8(int i) const;

private:
    std::unique_ptr<Cursor> cursor_;
    DbError error_;
    bool done_ = false;
    // Case-folded column name to the first column of that name, made on the first look-up by name; and each name
    // as it was asked for, so that a name read in every row is folded and found once.
    mutable QHash<QString, int> columnByName_;
    mutable QHash<QString, int> columnAsked_;
    mutable bool columnsNamed_ = false;
};

// `text` to stand for itself in a LIKE pattern written with ESCAPE '\': the wildcards '%' and '_' and the
// backslash itself each get a backslash before them.
QString likeEscaped(const QString& text);

}  // namespace qel::db
