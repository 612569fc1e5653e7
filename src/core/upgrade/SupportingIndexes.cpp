#include "core/upgrade/SupportingIndexes.h"

#include <vector>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"

namespace qel {

namespace {

const struct SupportingIndex {
    const char* table;
    const char* name;
    const char* fields[3];
} kIndexes[] = {
    {"Diagnose", "qel_kind_year", {"Sw", "Yy", "No"}},
    {"Diagnose", "qel_kind_chart", {"Sw", "tt10", "tt43"}},
    {"DiagHead", "qel_kind_year", {"DiagIndex_I", "YYYY_T", "No_T"}},
};

// The supporting indexes that tables of the database lack (a table it does not have needs none).
db::DbError findMissing(db::Database& database, std::vector<const SupportingIndex*>& missing) {
    missing.clear();
    for (const SupportingIndex& i : kIndexes) {
        db::DbError e;
        const db::TableInfo* info = database.tableInfo(QString::fromLatin1(i.table), e);
        if (e.number == db::kTableNotFound) continue;
        if (!info) return e;
        if (!info->index(QString::fromLatin1(i.name))) missing.push_back(&i);
    }
    return {};
}

db::IndexDef definition(const SupportingIndex& i) {
    db::IndexDef def{QString::fromLatin1(i.name), {}, false};
    for (const char* f : i.fields) def.fields.append(QString::fromLatin1(f));
    return def;
}

}  // namespace

db::DbError Ensure_Supporting_Indexes() {
    std::vector<const SupportingIndex*> missing;
    db::DbError e;
    {
        db::Database reading = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        if (e || (e = findMissing(reading, missing)) || missing.empty()) return e;
    }
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    if (e || (e = database.beginTransaction())) return e;
    // another workstation may have made them meanwhile
    if (!(e = findMissing(database, missing)))
        for (const SupportingIndex* i : missing)
            if ((e = database.createIndex(QString::fromLatin1(i->table), definition(*i)))) break;
    if (e) {
        database.rollback();
        return e;
    }
    return database.commit();
}

}  // namespace qel
