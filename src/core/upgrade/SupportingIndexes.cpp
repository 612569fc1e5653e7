#include "core/upgrade/SupportingIndexes.h"

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"

namespace qel {

namespace {

const struct {
    const char* table;
    const char* sql;
} kIndexes[] = {
    {"Diagnose", "CREATE INDEX IF NOT EXISTS \"Diagnose.qel_kind_year\" ON Diagnose (Sw, Yy, \"No\")"},
    {"Diagnose", "CREATE INDEX IF NOT EXISTS \"Diagnose.qel_kind_chart\" ON Diagnose (Sw, tt10, tt43)"},
    {"DiagHead", "CREATE INDEX IF NOT EXISTS \"DiagHead.qel_kind_year\" ON DiagHead (DiagIndex_I, YYYY_T, No_T)"},
};

}  // namespace

db::DbError Ensure_Supporting_Indexes() {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    if (e) return e;
    for (const auto& i : kIndexes) {
        bool exists = false;
        if ((e = database.tableExists(QString::fromLatin1(i.table), exists))) return e;
        if (exists && (e = database.execute(QString::fromLatin1(i.sql)))) return e;
    }
    return {};
}

}  // namespace qel
