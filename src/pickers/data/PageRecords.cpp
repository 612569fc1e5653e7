/*
 * Wraps the record store and the write transaction for the editors; the buffer of table t is the
 * shared state that a read fills, setBufferText() changes and a save writes out.
 */
#include "PageRecords.h"

#include "core/schema/DbSpread.h"
#include "core/store/RecordStore.h"
#include "platform/db/WriteTransaction.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

int saveShownFields(int t, const QString& key, const QString& dbPath, const FieldValues& fields, db::DbError* error) {
    QString k = key;
    const ReadResult r = Read_Record_B(t, k, dbPath, 1, 0);
    // A failed read ends here: saving anyway would write a buffer that does not hold the stored
    // record's other fields.
    if (r.failed()) {
        if (error) *error = r.error;
        return r.error.number;
    }
    for (const auto& [field, value] : fields) setBufferText(t, field, value);
    return Save_Record(t, key, dbPath, 1, SaveMode::InsertOrUpdate, true, error);
}

int writeInTransaction(const QString& dbPath, const std::function<db::DbError(db::Database&)>& work, db::DbError* error) {
    const db::DbError e = db::writeTransaction(dbPath, work);
    if (error) *error = e;
    return e.number;
}

// Reads whatever record the buffer of t holds at the moment, so the read must come first.
QString bufferedText(int t, const QString& field) { return text::trimBlanks(bufferText(t, field)); }

bool confirmDelete() { return ui::askYesNo(QStringLiteral("자료를 지웁니다."), QStringLiteral("자료 삭제")); }

}  // namespace qel::pickers
