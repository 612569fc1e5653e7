#pragma once
// The schema sheet: its stored cells define the tables of the chart system's databases, and the column beside
// each table's column is that table's one-record buffer.
//
// Column t (odd, 1 to 79) of a table holds in rows 1 to 6 its database group, table name, field count, index
// count, index names and index fields; from row 7 on one field definition per row ("str,016,Key"): field n
// stands in row 6 + n. Column t + 1 is the record buffer: field n's value stands in row 6 + n.
#include <QString>

#include "platform/sheet/Sheet.h"

namespace qel {

// The schema sheet, loaded from the definitions compiled into the program on first use.
sheet::Sheet& DbSpread();
// Puts the delivered definitions back and empties the buffers (the tests, after changing definitions).
void Reload_DbSpread();
// The same with the definitions of a schema data file (its format is described at the top of dbspread.txt);
// lines it cannot place are passed over.
void Load_DbSpread(const QByteArray& definitions);

// Table columns the program addresses.
namespace table_col {
constexpr int SelectDis = 1;
constexpr int SelectMedi = 3;
constexpr int Setup = 9;
constexpr int Johap = 11;
constexpr int Dis = 13;
constexpr int Medi = 15;
constexpr int Person = 17;
constexpr int List = 19;
constexpr int Post = 23;
constexpr int ChartDis = 33;
constexpr int Slip = 35;
constexpr int Present = 37;
constexpr int Reserve = 59;
constexpr int Holiday = 63;
constexpr int Schedule = 65;
constexpr int Ps = 67;
constexpr int VacSetup = 71;
constexpr int VacList = 73;
constexpr int Diagnose = 77;
constexpr int Sel = 79;
constexpr int First = 1;
constexpr int Last = 79;
}  // namespace table_col

// Rows of a table's column.
namespace schema_row {
constexpr int DbName = 1;
constexpr int TableName = 2;
constexpr int FieldCount = 3;
constexpr int IndexCount = 4;
constexpr int IndexName = 5;
constexpr int IndexFields = 6;
constexpr int FirstField = 7;
}  // namespace schema_row

// One field definition cell, split: type (upper case), width in bytes, name.
struct FieldSpec {
    QString type;
    int width = 0;
    QString name;
    bool isText() const { return type == u"STR"; }
    bool isNumber() const { return type == u"INT" || type == u"SIN" || type == u"LNG"; }
};
FieldSpec parseFieldSpec(const QString& cell);
// The definition of table column t's row r as parseFieldSpec reads it, parsed once while the cell stays as it is;
// null for an empty cell.
const FieldSpec* fieldSpecAt(int t, int r);

// Calls f(row, spec) for each field definition of table column t: rows 7 to field count + 6, ending at the
// first empty definition cell.
template <class F>
void forEachFieldSpec(int t, F&& f);

int fieldCount(int t);
QString tableName(int t);

// The index a record operation uses for table column t and index number q (1-based).
QString indexName(int t, int q);

// The buffer row of a field of table column t, by name without regard to case; 0 when the table has none.
int fieldRow(int t, const QString& name);
// A buffered field's text, by name (the cell as it stands, untrimmed) and by field number.
QString bufferText(int t, const QString& field);
void setBufferText(int t, const QString& field, const QString& value);

// Empties the buffer of table column t: text fields become blanks of their width, numbers 0.
void Clear_Record_Buffer(int t);
// Clear_Record_Buffer for every table column 1, 3, ..., 79.
void Clear_All_Buffers();

// The messages of a definition the scans cannot use.
void reportFieldSpecErrors(const FieldSpec& spec);

template <class F>
void forEachFieldSpec(int t, F&& f) {
    const int last = fieldCount(t) + schema_row::FirstField - 1;
    for (int r = schema_row::FirstField; r <= last; ++r) {
        const FieldSpec* spec = fieldSpecAt(t, r);
        if (!spec) break;
        f(r, *spec);
    }
}

}  // namespace qel
