#include "BoundRows.h"

#include "core/schema/DbSpread.h"
#include "core/store/RecordStore.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

void keep(const BoundRows& b, sheet::Sheet& grid, int row, const QString& key) {
    if (b.keepKey) b.keepKey(grid, row, key);
    else grid.setText(b.keyCol, row, key);
}

}  // namespace

RowWriteResult writeBoundRow(const BoundRows& b, sheet::Sheet& grid, int row) {
    const QString loaded = text::trimBlanks(b.loadedKey ? b.loadedKey(grid, row) : grid.text(b.keyCol, row));
    const std::optional<QString> made = b.keyOf(grid, row);
    if (!made) return {};
    const QString key = text::trimBlanks(*made);
    RowWriteResult result;
    if (key.isEmpty()) {
        if (loaded.isEmpty()) return {};
        if (const int e = Delete_Record_I(b.table, loaded, b.dbPath, 1)) {
            result.what = RowWrite::Failed;
            result.error = db::DbError::make(e, QString());
            return result;
        }
        keep(b, grid, row, QString());
        result.what = RowWrite::Deleted;
        return result;
    }
    // a row whose key changed where the old record stays writes a new record, as a new row does
    const bool fresh = loaded.isEmpty() || (b.changedKeyKeepsRecord && QString::compare(loaded, key, Qt::CaseInsensitive) != 0);
    // a moved or changed row takes its stored record first, so that the fields the grid does not show go with it
    if (fresh) {
        Clear_Record_Buffer(b.table);
    } else {
        QString readKey = loaded;
        const ReadResult read = Read_Record_B(b.table, readKey, b.dbPath, 1, 0);
        if (read.failed()) {
            result.what = RowWrite::Failed;
            result.error = read.error;
            return result;
        }
    }
    b.toBuffer(grid, row);
    setBufferText(b.table, b.keyField, key);
    const int e = fresh ? Save_Record(b.table, key, b.dbPath, 1, SaveMode::InsertOnly, false, &result.error)
                        : Move_Record_I(b.table, loaded, key, b.dbPath, 1, &result.error);
    if (e) {
        result.what = RowWrite::Failed;
        return result;
    }
    keep(b, grid, row, key);
    result.what = fresh || QString::compare(loaded, key, Qt::CaseInsensitive) == 0 ? RowWrite::Saved : RowWrite::Moved;
    return result;
}

}  // namespace qel::pickers
