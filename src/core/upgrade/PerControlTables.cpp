/*
 * Describes the tables of the certificate database as data; the upgrade step reads these
 * definitions to find and create what is missing. The key fields are defined once and shared, so
 * the tables identify a certificate by the same names, types and widths. Each list is built on the
 * first call and kept for the rest of the run, so callers may hold the returned references.
 */
#include "core/upgrade/PerControlTables.h"

namespace qel {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

const FieldDef kKind{QStringLiteral("DiagIndex_I"), FieldType::Int16, 2};
const FieldDef kChart{QStringLiteral("ChartNo_T"), FieldType::Text, 15};
const FieldDef kYear{QStringLiteral("YYYY_T"), FieldType::Text, 4};
const FieldDef kNo{QStringLiteral("No_T"), FieldType::Text, 4};
const FieldDef kIndex{QStringLiteral("Index_I"), FieldType::Int16, 2};

// The four fields that identify one certificate, in index order; the same four select the rows
// when a certificate is deleted.
const QStringList kKeyFields{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"),
                             QStringLiteral("No_T")};

// A table of one row per control value: the key, the control's index, then its value fields.
TableDef controlTable(const QString& name, std::vector<FieldDef> values, QStringList extraKey = {}) {
    TableDef t{name, {kKind, kChart, kYear, kNo, kIndex}, {}};
    for (FieldDef& f : values) t.fields.push_back(std::move(f));
    // The control's index follows the certificate key, so the rows of one certificate lie together
    // in the index, ordered by control. Fields in extraKey come after it.
    t.indexes.push_back(IndexDef{QStringLiteral("Index_Key"), kKeyFields + QStringList{QStringLiteral("Index_I")} + extraKey, false});
    return t;
}

}  // namespace

const db::TableDef& updateTableDef() {
    // Ymd_T holds the version text, whose eight characters fill the field exactly, and Value_T the
    // note with the date of the upgrade.
    static const TableDef t{QStringLiteral("db_update"),
                            {{QStringLiteral("Ymd_T"), FieldType::Text, 8}, {QStringLiteral("Value_T"), FieldType::Text, 100}},
                            {IndexDef{QStringLiteral("Index_Key"), {QStringLiteral("Ymd_T")}, false}}};
    return t;
}

const std::vector<db::TableDef>& perControlTableDefs() {
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> v;
        // The head is written out by hand because it has one row per certificate, not per control:
        // it has no Index_I, and it carries further indexes by date and by name.
        v.push_back(TableDef{QStringLiteral("DiagHead"),
                             {kKind, kChart, kYear, kNo, {QStringLiteral("Ymd_T"), FieldType::Text, 8},
                              {QStringLiteral("Name_T"), FieldType::Text, 20}},
                             {IndexDef{QStringLiteral("Index_Key"), kKeyFields, false},
                              IndexDef{QStringLiteral("Index_Ymd"), {QStringLiteral("Ymd_T")}, false},
                              IndexDef{QStringLiteral("Index_Name"), {QStringLiteral("Name_T")}, false}}});
        v.push_back(controlTable(QStringLiteral("DiagCheck"), {{QStringLiteral("Value_I"), FieldType::Int16, 2}}));
        v.push_back(controlTable(QStringLiteral("DiagMask"), {{QStringLiteral("Value_T"), FieldType::Text, 20}}));
        v.push_back(controlTable(QStringLiteral("DiagOption"), {{QStringLiteral("Value_I"), FieldType::Int16, 2}}));
        // One control can store many cells here, so row and column extend the index to tell them
        // apart.
        v.push_back(controlTable(QStringLiteral("DiagSpread"),
                                 {{QStringLiteral("Row_I"), FieldType::Int16, 2},
                                  {QStringLiteral("Col_I"), FieldType::Int16, 2},
                                  {QStringLiteral("Value_T"), FieldType::Text, 200}},
                                 {QStringLiteral("Row_I"), QStringLiteral("Col_I")}));
        v.push_back(controlTable(QStringLiteral("DiagText"), {{QStringLiteral("Value_T"), FieldType::Text, 200}}));
        return v;
    }();
    return tables;
}

}  // namespace qel
