#include "core/upgrade/SupportingIndexes.h"

#include <vector>

#include "core/setup/SetupValues.h"
#include "platform/db/WriteTransaction.h"

namespace qel {

namespace {

// Each index leads with the fields a query compares for equality, then the order it reads in, then the fields it
// shows, so that the query reads the index alone.
const struct SupportingIndex {
    const char* table;
    const char* name;
    std::vector<const char*> fields;
} kIndexes[] = {
    // numbering and the number check of a save; the rows of one certificate number
    {"Diagnose", "qel_kind_year", {"Sw", "Yy", "No"}},
    // the lists of the kinds kept through the record buffer: every certificate by chart number, a patient's by date
    {"Diagnose", "qel_kind_chart", {"Sw", "tt10", "tt43", "tt2", "Yy", "No"}},
    // the lists by number of the kinds written by field name and by pages (heads by tn1): name tt1, issue date tt41,
    // tt43, tt3, tt2 or tt44 as the kind keeps it (the claims, few, read their rows)
    {"Diagnose", "qel_kind_no", {"Sw", "No", "Yy", "tn1", "tt10", "tt1", "tt41", "tt43", "tt3", "tt2", "tt44"}},
    {"Diagnose", "qel_kind_chart_no", {"Sw", "tt10", "No", "Yy", "tn1", "tt1", "tt41", "tt43", "tt3", "tt2", "tt44"}},
    // numbering, the number check and the list of the per-control certificates; a patient's list
    {"DiagHead", "qel_kind_year", {"DiagIndex_I", "YYYY_T", "No_T", "ChartNo_T", "Ymd_T", "Name_T"}},
    {"DiagHead", "qel_kind_chart", {"DiagIndex_I", "ChartNo_T", "YYYY_T", "No_T", "Ymd_T", "Name_T"}},
};

db::IndexDef definition(const SupportingIndex& i) {
    db::IndexDef def{QString::fromLatin1(i.name), {}, false};
    for (const char* f : i.fields) def.fields.append(QString::fromLatin1(f));
    return def;
}

bool sameFields(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The supporting indexes that tables of the database lack, or hold in an older definition (a table it does not
// have needs none).
db::DbError findMissing(db::Database& database, std::vector<const SupportingIndex*>& missing, std::vector<bool>& outdated) {
    missing.clear();
    outdated.clear();
    for (const SupportingIndex& i : kIndexes) {
        db::DbError e;
        const db::TableInfo* info = database.tableInfo(QString::fromLatin1(i.table), e);
        if (e.number == db::kTableNotFound) continue;
        if (!info) return e;
        const db::IndexDef* found = info->index(QString::fromLatin1(i.name));
        if (found && sameFields(found->fields, definition(i).fields)) continue;
        missing.push_back(&i);
        outdated.push_back(found != nullptr);
    }
    return {};
}

}  // namespace

db::DbError Ensure_Supporting_Indexes() {
    const db::LongerStatements longer(db::kLongTaskStatementMs);  // an index made over a server's whole certificate table
    std::vector<const SupportingIndex*> missing;
    std::vector<bool> outdated;
    db::DbError e;
    {
        db::Database reading = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        if (e || (e = findMissing(reading, missing, outdated)) || missing.empty()) return e;
    }
    return db::writeTransaction(Diagnose_Db_Path, [&](db::Database& database) {
        // another workstation may have made them meanwhile
        db::DbError failed = findMissing(database, missing, outdated);
        for (size_t n = 0; n < missing.size() && !failed; ++n) {
            const QString table = QString::fromLatin1(missing[n]->table);
            if (outdated[n]) failed = database.execute(QStringLiteral("DROP INDEX %1").arg(db::quoteName(table + u'.' + QString::fromLatin1(missing[n]->name))));
            if (!failed) failed = database.createIndex(table, definition(*missing[n]));
        }
        return failed;
    });
}

}  // namespace qel
