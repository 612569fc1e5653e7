#pragma once
// What the editors of the master-data pages share about their records: a save that reads the stored record first
// and sets only the fields the page shows (the chart program's fields survive), and the question before a delete.
#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "platform/db/DbError.h"

namespace qel::db {
class Database;
}

namespace qel::pickers {

// The editor's status panel: empty, or after a look-up of the code "신규" (not stored) or "수정" (loaded).
inline const QString kStatusNew = QStringLiteral("신규");
inline const QString kStatusEdit = QStringLiteral("수정");

using FieldValues = std::vector<std::pair<QString, QString>>;

// Saves `fields` (name, value) into the record of `key` of table column t through index 1: the stored record is
// read into the buffer first, so its other fields keep their values; a key not stored starts from the empty record.
// 0 or the error number (also given in `error`); a failed write is shown as the record store shows it.
int saveShownFields(int t, const QString& key, const QString& dbPath, const FieldValues& fields,
                    db::DbError* error = nullptr);

// Runs `work` on the database opened for writing, in one transaction: committed when the work succeeds, rolled back
// when it fails. 0 or the error number (also given in `error`); no message.
int writeInTransaction(const QString& dbPath, const std::function<db::DbError(db::Database&)>& work, db::DbError* error = nullptr);


// A buffered field's text, trimmed.
QString bufferedText(int t, const QString& field);

// "자료를 지웁니다." titled "자료 삭제": true for Yes.
bool confirmDelete();

}  // namespace qel::pickers
