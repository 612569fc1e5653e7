// The schema data file: any text loads into the schema sheet; the record buffers, the field and index look-ups
// and the table definitions made from it work on what it holds; a table created from a definition reads back
// as that definition.
#include "DatabaseMap.h"
#include "FuzzCheck.h"
#include "core/schema/DbSpread.h"
#include "core/store/RecordStore.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"
#include "platform/widgets/Messages.h"

namespace qel::fuzz {

namespace {

const QString kDatabase = QStringLiteral("C:\\Qel\\fuzz");
constexpr int kLookedUp = 12;

void prepare() {
    paths::setDataRoot(scratchFolder());
    db::DbError e;
    db::Database::create(kDatabase, e);
}

// Creates the table of a definition (inside the input's transaction, which is rolled back) and compares what the
// file holds.
QString createdAsDefined(db::Database& database, const db::TableDef& def) {
    QString failure;
    if (!database.createTable(def)) {
        db::DbError e;
        const db::TableInfo* info = database.tableInfo(def.name, e);
        if (!info) {
            failure = QStringLiteral("table '%1' was created and is not found: %2").arg(def.name, e.description);
        } else if (info->columns.size() != def.fields.size()) {
            failure = QStringLiteral("table '%1' has %2 columns for %3 fields").arg(def.name).arg(info->columns.size()).arg(def.fields.size());
        } else {
            for (size_t i = 0; i < def.fields.size() && failure.isEmpty(); ++i) {
                const db::FieldDef& want = def.fields[i];
                const db::FieldDef& got = info->columns[i];
                if (got.name != want.name || got.type != want.type || (want.type == db::FieldType::Text && got.width != want.width))
                    failure = QStringLiteral("field '%1' of '%2' reads back as '%3'").arg(want.name, def.name, got.name);
            }
        }
    }
    return failure;
}

QString checkTables(db::Database& database) {
    for (int t = table_col::First; t <= table_col::Last; t += 2) {
        tableName(t);
        for (int q = 1; q <= 4; ++q) indexName(t, q);
        QString failure;
        // each look-up by name reads the definitions anew: the first fields stand for the rest
        forEachFieldSpec(t, [&](int r, const FieldSpec& spec) {
            if (spec.name.isEmpty() || !failure.isEmpty() || r >= schema_row::FirstField + kLookedUp) return;
            const int found = fieldRow(t, spec.name);
            if (found < schema_row::FirstField || found > r)
                failure = QStringLiteral("field '%1' of column %2 in row %3 is found in row %4").arg(spec.name).arg(t).arg(r).arg(found);
            setBufferText(t, spec.name, bufferText(t, spec.name));
        });
        if (!failure.isEmpty()) return failure;
        Record_To_Buffer(t);
        Buffer_To_Record(t);
        const db::TableDef def = demo::tableDef({t, {}});
        if (!def.fields.empty() && !(failure = createdAsDefined(database, def)).isEmpty()) return failure;
    }
    return {};
}

QString run(const QByteArray& input) {
    ui::ScriptedMessages messages;  // the scans' own words on a definition they cannot use are no fault
    Load_DbSpread(input);
    db::DbError e;
    db::Database database = db::Database::open(kDatabase, db::OpenMode::ReadWrite, e);
    if (e) return QStringLiteral("the scratch database: ") + e.description;
    // nothing of it is kept: no journal on disk, no waiting for the disk
    database.execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    database.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    if (database.beginTransaction()) return QStringLiteral("no transaction");
    const QString failure = checkTables(database);
    database.rollback();
    return failure;
}

const Registration kSchema({"schema", prepare, run});

}  // namespace

}  // namespace qel::fuzz
