#pragma once
// The reservations of the finder's tab "예약현황": listed for a period and edited in place, each grid row bound to
// its record of `reserve` (the key it was loaded or last written with in hidden column 9).
#include <QString>
#include <QStringList>

#include "data/BoundRows.h"
#include "platform/db/Database.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// Columns of the reservations sheet.
namespace reserve_col {
constexpr int Date = 1, Code = 2, Name = 3, Time = 4, Memo = 5, Department = 6, Room = 7, Exam = 8, Key = 9;
}

struct ReservationFilter {
    QString from{}, to{};  // "YYYYMMDD"
    int department = 0, room = 0, exam = 0;  // positions; 0 no filter
};

// Opens the reservation database read-only. False without an error when the clinic keeps none (a blank setting or
// no such file); false with the error when it is there but cannot be opened.
bool openReservations(db::Database& database, db::DbError& error);

// The combo lists of columns 5 (memo) to 8 (examination room).
void giveReservationLists(sheet::Sheet& list, const QStringList& memo);

// Empties the sheet and lists the period's reservations, latest day first, then by time: 1 the day "YYYY-MM-DD",
// 2 chart number, 3 name, 4 time, 5 memo, 6 to 8 the department, room and examination room as list positions,
// 9 the key.
db::DbError listReservations(sheet::Sheet& list, const ReservationFilter& f);

struct ReservationWrite {
    RowWrite what = RowWrite::Nothing;
    QString message;      // a row that is not written and why (OK only); empty when there is nothing to tell
    db::DbError error;    // Failed: the store's error (with no description for a failed delete)
    bool relist = false;  // the list is to be filled again
};

// The write of row `row` after the user changed column `col`: an erased chart number deletes the row's
// reservation; a row with a day "YYYY-MM-DD" and a chart number is stored under the day and chart number (a new
// reservation with number "01", open), moving its record when either changed; a new chart number takes the
// patient's name first. A key another reservation holds is refused (kDuplicateValue). No message: a failed write is
// the window's to tell (tellReservationFailure).
ReservationWrite writeReservation(sheet::Sheet& grid, int col, int row);

// A failed write of a reservation: the store's own message (its description and number), then the reservation
// database's path and " 데이타베이스 확인".
void tellReservationFailure(const ReservationWrite& w);

}  // namespace qel::pickers
