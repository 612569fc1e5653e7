#pragma once
// The patient's visits of every yearly visit database, in a screen's hidden visit list, and the month strip of
// the "Chart" tab that marks the visit months of this year and the year before.
#include <QString>

#include <functional>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel {

namespace db {
class Database;
}

// The month "YYYYMM" whose chart history the "Chart" tab shows first.
extern QString Chart_Month;

// The yearly visit database of `year`: trimmed setup code 28 followed by the four-digit year and ".mdb".
QString yearlyVisitDatabase(int year);

// Runs `read` on the yearly visit database of each year from `first` to `last`, ascending, List_Db_Path holding
// that year's name (trimmed setup code 28, the year, ".mdb"). A year without its database is passed over, and every
// year is when code 28 is blank. A database that exists but cannot be opened, or a failing `read`, stops with that
// error.
db::DbError forEachVisitYear(int first, int last, const std::function<db::DbError(db::Database&)>& read);

// A visit-list row counts as a visit when its column 1 holds a 10-character date.
bool isVisitRow(const sheet::Sheet& visits, int row);

// Fills the visit list: one row per visit of chartNo, oldest first, from the year of setup code 19 (its first four
// characters read as a number when it has ten, else this year) to this year, years without a database skipped;
// hidden visits (tn4 = 1) left out. Column 1 the date "YYYY-MM-DD", 3 SPrice, 4 DC, 5 MPrice, 6 HPrice, 7 IPrice, 8 Gb1, 9 AsCode, 10
// TPrice, 15 Gb3, 16 tn1, 17 tn2; 20 empty rows after the last visit. A yearly database that cannot be read (other
// than a missing file), a blank setup code 28 or one naming a place outside the data folder stops it with the error.
db::DbError Load_Visit_List(sheet::Sheet& visits, const QString& chartNo);

// Marks the visit months of dateText's year (row 2) and the year before (row 1) in the month strip: dark red
// and bold; column 13 shows the year of a row that has a visit.
void Mark_Visit_Month(sheet::Sheet& months, const sheet::Sheet& visits, const QString& dateText);

// Chart_Month = the month of the latest visit in the list, or of dateText when there is none.
void Set_Chart_Month(const sheet::Sheet& visits, const QString& dateText);

}  // namespace qel
