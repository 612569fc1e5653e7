#pragma once
// The clinic's holidays (`holiday` of the holiday database), edited in place in a grid: 1 the date "YYYY-MM-DD",
// 2 the name, 3 the stored key "YYYYMMDD" (hidden). A row is bound to its record: an erased date deletes it, a
// changed date saves a holiday under the new date and leaves the record of the old one until its date is erased.
#include <QString>

#include "BoundRows.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

namespace holiday_col {
constexpr int Date = 1, Name = 2, Key = 3;
}

// The day "YYYYMMDD" of a typed date ("YYYY-MM-DD" or "YYYYMMDD"); empty when it is no real date.
QString holidayDay(const QString& typed);

// Load_Holiday_Grid: every holiday in date order, one a row from row 1, and 35 empty rows after them; a record whose
// key is no date keeps its row empty.
db::DbError loadHolidays(sheet::Sheet& grid);

// The binding of the grid's rows to their records. A row whose date is not a date is not complete: it writes nothing;
// a day another holiday holds is refused.
BoundRows holidayRows();

}  // namespace qel::pickers
