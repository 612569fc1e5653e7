#pragma once
// Which databases a clinic's data folder holds, which tables each one has, and their definitions, taken from
// the schema sheet.
#include <QDate>
#include <QString>

#include <map>
#include <vector>

#include "platform/db/TableSchema.h"

namespace qel::demo {

// A table of a database: a schema column (its definitions and name) or a table of its own.
struct TableRef {
    int col = 0;        // schema column; 0 for a table defined here
    QString name;       // a name other than the schema's (disday), or the own table's name
};

enum class Period { Fixed, Yearly, Monthly };

struct DatabaseSpec {
    int setupCode;   // the setup code that names it (0: the settings database)
    QString setting; // the path the setup code holds (without the year or month)
    Period period;
    std::vector<TableRef> tables;
};

// Every database of the data folder, with its tables.
const std::vector<DatabaseSpec>& databaseSpecs();
const DatabaseSpec& databaseSpec(int setupCode);

// The path of a database for a year or month: code 28 adds "YYYY", code 30 "YYMM".
QString databaseSetting(const DatabaseSpec& spec, const QDate& month = {});

// The definition of a table: fields and indexes from the schema sheet (or our own for the tables the sheet
// does not define).
db::TableDef tableDef(const TableRef& ref);

// The settings of the demo clinic, setup code to text.
std::map<int, QString> demoSetupValues(const QDate& today);

}  // namespace qel::demo
