#pragma once
// Grid rows bound to records: each row of a grid edited in place shows one record of a table, and keeps the key it
// was loaded (or last written) with in a hidden column. A change of the row writes its record at once: a row whose
// key was emptied deletes the record it showed; a row whose key changed moves that record to the new key in one
// transaction (or, where the binding keeps it, leaves it and adds a record under the new key), refused when the new
// key is taken; a new row adds its record, refused when the key is taken. After each write the hidden column holds
// the key written, so a second change acts on the same record.
#include <QString>

#include <functional>
#include <optional>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

struct BoundRows {
    int table = 0;      // the table's column of the schema sheet
    QString dbPath;     // its database
    QString keyField;   // the field the key is stored in (read and written through index 1)
    int keyCol = 0;     // the grid's hidden column of the loaded key
    // A grid that keeps the loaded key in columns of its own (a code and a group as loaded) reads and sets it through
    // these two in place of keyCol.
    std::function<QString(const sheet::Sheet& grid, int row)> loadedKey;
    std::function<void(sheet::Sheet& grid, int row, const QString& key)> keepKey;
    // The key the row's cells make now: nothing while the row is not complete (nothing is written), an empty key
    // when the row was emptied (the record it showed is deleted).
    std::function<std::optional<QString>(const sheet::Sheet& grid, int row)> keyOf;
    // The row's shown fields into the table's buffer, which holds the stored record (or the empty one) already.
    std::function<void(const sheet::Sheet& grid, int row)> toBuffer;
    // A changed key leaves the record the row showed where it is and adds a new one (from the empty record) under
    // the new key, in place of moving it.
    bool changedKeyKeepsRecord = false;
};

enum class RowWrite { Nothing, Saved, Moved, Deleted, Failed };

struct RowWriteResult {
    RowWrite what = RowWrite::Nothing;
    db::DbError error;  // Failed: why (a taken key is kDuplicateValue)
};

// Writes row `row` of `grid` as the binding says; no message (the page tells a failure in its own words).
RowWriteResult writeBoundRow(const BoundRows& b, sheet::Sheet& grid, int row);

}  // namespace qel::pickers
