/*
 * Describes which databases exist, which tables each holds and how those tables are laid out, and
 * supplies a set of sample setup values that point to them. The list in databaseSpecs is the base:
 * databaseSpec searches it by setup code, databaseSetting turns an entry and a month into the name
 * of one database, and demoSetupValues records each entry's base name. tableDef turns a table
 * reference into a definition, read from the schema sheet or, for column 0, from ownTable. An
 * unknown setup code, or a column 0 table that ownTable does not know, ends the program through
 * qFatal.
 */
#include "DatabaseMap.h"

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"

namespace qel::demo {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

const std::vector<DatabaseSpec>& databaseSpecs() {
    // Each table is given as a sheet column and an optional name; an empty name means the sheet's
    // own. ChartDis therefore appears twice under code 30, once under its own name and once as
    // disday. The list is built on the first call and stays unchanged, so references into it
    // remain valid.
    static const std::vector<DatabaseSpec> specs{
        {0, kSetupDbName, Period::Fixed, {{table_col::Setup, {}}}},
        {20, QStringLiteral("C:\\Qel\\db\\Post"), Period::Fixed, {{table_col::Post, {}}}},
        {21, QStringLiteral("C:\\Qel\\db\\Johap"), Period::Fixed, {{table_col::Johap, {}}}},
        {22, QStringLiteral("C:\\Qel\\db\\Dis"), Period::Fixed, {{table_col::Dis, {}}}},
        {23, QStringLiteral("C:\\Qel\\db\\Medi"), Period::Fixed, {{table_col::Medi, {}}}},
        {24, QStringLiteral("C:\\Qel\\db\\Holiday"), Period::Fixed,
         {{table_col::Holiday, {}}, {table_col::Schedule, {}}, {table_col::Ps, {}}}},
        {25, QStringLiteral("C:\\Qel\\db\\Select"), Period::Fixed, {{1, {}}, {3, {}}, {5, {}}, {7, {}}}},
        {26, QStringLiteral("C:\\Qel\\db\\Person"), Period::Fixed, {{table_col::Person, {}}}},
        {27, QStringLiteral("C:\\Qel\\db\\Reserve"), Period::Fixed, {{table_col::Reserve, {}}}},
        {28, QStringLiteral("C:\\Qel\\db\\List"), Period::Yearly, {{table_col::List, {}}}},
        {30, QStringLiteral("C:\\Qel\\db\\Chart"), Period::Monthly,
         {{table_col::ChartDis, {}}, {table_col::ChartDis, QStringLiteral("disday")}, {table_col::Slip, {}},
          {table_col::Present, {}}}},
        {32, QStringLiteral("C:\\Qel\\db\\PicData"), Period::Fixed, {{0, QStringLiteral("capture")}}},
        {44, QStringLiteral("C:\\Qel\\db\\Vaccine"), Period::Fixed, {{table_col::VacSetup, {}}, {table_col::VacList, {}}}},
        {49, QStringLiteral("C:\\Qel\\db\\Diagnose"), Period::Fixed, {{table_col::Diagnose, {}}, {table_col::Sel, {}}}},
    };
    return specs;
}

// Callers need not check the result: a code that is not listed, such as 29, does not return.
const DatabaseSpec& databaseSpec(int setupCode) {
    for (const DatabaseSpec& s : databaseSpecs())
        if (s.setupCode == setupCode) return s;
    qFatal("no database is named by setup code %d", setupCode);
}

// For a day in March 2024, code 28 gives C:\Qel\db\List2024 and code 30 gives C:\Qel\db\Chart2403.
// For a fixed database the month is not read.
QString databaseSetting(const DatabaseSpec& spec, const QDate& month) {
    switch (spec.period) {
        case Period::Yearly:
            return spec.setting + month.toString(QStringLiteral("yyyy"));
        case Period::Monthly:
            return spec.setting + month.toString(QStringLiteral("yyMM"));
        case Period::Fixed:
            break;
    }
    return spec.setting;
}

namespace {

// The match is exact and case-sensitive; any other type text becomes Unknown instead of stopping
// the program.
FieldType fieldType(const FieldSpec& spec) {
    if (spec.type == u"STR") return FieldType::Text;
    if (spec.type == u"INT") return FieldType::Int16;
    if (spec.type == u"LNG") return FieldType::Int32;
    if (spec.type == u"SIN") return FieldType::Single;
    return FieldType::Unknown;
}

// The tables the schema sheet does not define.
TableDef ownTable(const QString& name) {
    // The definition keeps the caller's spelling of the name, since only the comparison ignores
    // case.
    if (name.compare(u"capture", Qt::CaseInsensitive) == 0)
        return {name,
                {{QStringLiteral("code"), FieldType::Text, 15},
                 {QStringLiteral("ymd"), FieldType::Text, 8},
                 {QStringLiteral("picnm"), FieldType::Text, 50},
                 {QStringLiteral("picno"), FieldType::Int16, 2}},
                {IndexDef{QStringLiteral("code"), {QStringLiteral("code")}, false}}};
    // A new column 0 entry in databaseSpecs needs its own branch above, or tableDef stops here.
    qFatal("no definition for table %s", qPrintable(name));
}

}  // namespace

// A name in the reference replaces only the table's name; fields and sheet indexes still come from
// the column, so disday starts out with the layout of ChartDis.
db::TableDef tableDef(const TableRef& ref) {
    if (ref.col == 0) return ownTable(ref.name);
    TableDef def;
    def.name = ref.name.isEmpty() ? tableName(ref.col) : ref.name;
    forEachFieldSpec(ref.col, [&](int, const FieldSpec& spec) {
        def.fields.push_back(FieldDef{spec.name, fieldType(spec), spec.width});
    });
    // indexes: the names of row 5 with their fields of row 6, a name a field; the first one is the key,
    // unique but for the postal codes (one code serves many streets)
    const QStringList names = DbSpread().text(ref.col, schema_row::IndexName).split(u',', Qt::SkipEmptyParts);
    // The two lists are paired by position after empty parts are dropped from each, so an empty
    // part in only one of them would shift the pairs that follow.
    const QStringList fields = DbSpread().text(ref.col, schema_row::IndexFields).split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool unique = i == 0 && ref.col != table_col::Post;
        // When there are fewer fields than names, the index name doubles as its field: names "A,B"
        // with fields "A" would give index B on field B.
        def.indexes.push_back(IndexDef{names[i].trimmed(), {fields.value(i, names[i]).trimmed()}, unique});
    }
    // Tested by name because the column is shared with the plain ChartDis table, which must not
    // get this field. It is added after the sheet's fields and so comes last.
    if (def.name.compare(u"disday", Qt::CaseInsensitive) == 0)
        def.fields.push_back(FieldDef{QStringLiteral("YMD"), FieldType::Text, 8});
    // our own indexes that speed up what the program reads: a patient's visits in date order
    if (ref.col == table_col::List)
        def.indexes.push_back(IndexDef{QStringLiteral("qel_code_ymd"), {QStringLiteral("Code"), QStringLiteral("Ymd")}, false});
    return def;
}

// The date affects only value 19, the first of January of the previous year: any day in 2024 gives
// 2023-01-01.
std::map<int, QString> demoSetupValues(const QDate& today) {
    std::map<int, QString> v{
        {2, QStringLiteral("11223344")},
        {3, QStringLiteral("12345")},
        {4, QStringLiteral("123-45-67890")},
        {5, QStringLiteral("2345")},
        {6, QStringLiteral("한빛의원")},
        {8, QStringLiteral("서울특별시 중구 세종대로 110")},
        {9, QStringLiteral("한빛빌딩 2층")},
        {10, QStringLiteral("02-123-4567")},
        {11, QStringLiteral("김민준")},
        {12, QStringLiteral("01.내과")},
        {13, QStringLiteral("04")},
        {19, QStringLiteral("%1-01-01").arg(today.year() - 1)},
        {40, QStringLiteral("C:\\Qel\\Pic")},
        {80, QStringLiteral("김민준")},
        {81, QStringLiteral("이서연")},
        {90, QStringLiteral("초진 예약")},
        {91, QStringLiteral("재진 예약")},
        {92, QStringLiteral("검사 예약")},
        {100, QStringLiteral("YES")},
        {110, QStringLiteral("YES")},
        {111, QStringLiteral("YES")},
        {132, QStringLiteral("01")},
        {136, QStringLiteral("0")},
        {137, QStringLiteral("0")},
        {139, QStringLiteral("01")},
        {143, QStringLiteral("5")},
        {355, QStringLiteral("02-123-4568")},
        {460, QStringLiteral("PDF")},
        {462, QStringLiteral("PDF")},
    };
    // Stores the base names without year or month, so code 28 gets C:\Qel\db\List; databaseSetting
    // is what adds the digits. The entry with code 0, the setup database, is left out.
    for (const DatabaseSpec& s : databaseSpecs())
        if (s.setupCode > 0) v[s.setupCode] = s.setting;
    return v;
}

}  // namespace qel::demo
