#pragma once
// The phrase book: the clinic's short codes and their phrases (table `sel` of the certificate database), shown
// in a screen's phrase-book sheet: column 1 code, 2 group ("*" for a group head), 3 phrase, 4 and 5 the code and
// group the row is stored under.
#include <QString>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel {

// Fills the sheet from `sel`, sorted by code, with 50 empty rows below; a group head's phrase in dark red.
db::DbError Load_Sel_List(sheet::Sheet& sel);

// Stores an edited row at once: a phrase edit updates its record, a changed code or group moves the record to
// the new key (in one transaction; a key another phrase already has is refused), an emptied code or group
// deletes it. Failures are shown. A row with both a code and a group adds a row to the sheet, stored or not.
void Save_Sel_Row(sheet::Sheet& sel, int col, int row);

// A line of short codes separated by blanks becomes their phrases joined by ","; a line with any word that is
// not a code of the sheet comes back trimmed.
QString Expand_Sel_Code_T(const sheet::Sheet& sel, const QString& text);

}  // namespace qel
