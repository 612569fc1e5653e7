#pragma once
// The finder's tab "대기자": the period's visits on the waiting list of every yearly visit database, and, when setup
// code 100 is "YES", the open reservations of the period.
#include <QString>

#include "FinderLists.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

struct WaitingFilter {
    QString from{}, to{};  // "YYYYMMDD"
    int status = 1;    // 0 every status but 0 and 9, 1 to 4 that status, 5 finished (9)
    int patientClass = kAllClasses;
    int extended = kAllExtended;
    int department = 0, room = 0, doctor = 0;  // 0 no filter
};

// Empties the sheet and lists from row 1: 1 chart number, 2 name, 3 registration number (a reservation's memo),
// 4 time, 5 status, 6 class, 7 extended class, 8 department, 9 room, 10 doctor, 11 the day as stored. Visits come
// year by year, each year by doctor (descending) and time; with the reservations every row is sorted so. A database
// that is there but cannot be read stops the listing with its error.
db::DbError listWaiting(sheet::Sheet& list, const WaitingFilter& f);

}  // namespace qel::pickers
