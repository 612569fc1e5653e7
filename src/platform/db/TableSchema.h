#pragma once
// Table definitions as the database layer creates and enforces them.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "platform/db/DbError.h"

namespace qel::db {

enum class FieldType {
    Text,     // text of at most `width` bytes of code page 949
    Int16,    // 16-bit signed integer
    Int32,    // 32-bit signed integer
    Single,   // single-precision floating point
    Unknown,  // a column of a type this layer does not know: stored unchecked
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;  // bytes, for text
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// A table as found in a database: its columns with their enforced types, and its indexes.
struct TableInfo {
    QString name;
    std::vector<FieldDef> columns;
    std::vector<IndexDef> indexes;
    QHash<QString, int> columnByLowerName;

    int column(const QString& field) const { return columnByLowerName.value(field.toLower(), -1); }
    const IndexDef* index(const QString& indexName) const;
};

// The declared column type for a field ("VARCHAR(16)", "SMALLINT", "INTEGER", "REAL") and back.
QString declaredType(const FieldDef& f);
FieldDef fieldFromDeclared(const QString& name, const QString& declared);

// Checks and converts a value for a column of a table: text longer than the field, a number outside its type
// or a text that is no number for a number field fail with the engine's error naming table and field.
// On success `value` holds what is stored (text as text, numbers converted to the column's type).
DbError conformValue(const QString& table, const FieldDef& column, QVariant& value);

// Quotes an identifier for SQL.
QString quoteName(const QString& name);

}  // namespace qel::db
