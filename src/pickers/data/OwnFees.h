#pragma once
// The clinic's own fees: records of `Medi` under a code of the clinic's choosing, made from a base fee, with tn1 = 1
// and the base fee's code in tt4. The page keeps them in a work list, one a row: 1 the own code, 2 the base code,
// 3 YCode5, 4 Nmk5, 5 Nme5, 6 to 10 the class texts of Br1 (list A), Br4 (D), Br3 (C), Br2 (B), Br5 (E), 11 Unit,
// 12 to 14 tt1 to tt3, 15 to 19 PCode1..5, 20 to 24 DCode1..5, 25 Jk5 "YYYYMMDD", 26 to 30 price15..price55, 31 the
// mark of a row the user changed ("1").
#include <QString>

#include "FeeClasses.h"
#include "PageSearch.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

namespace own_col {
constexpr int Own = 1, Base = 2, Insurance = 3, Korean = 4, English = 5, FirstClass = 6, Unit = 11, ClaimFrom = 12,
              FirstFeeCode = 15, FirstDiseaseCode = 20, Date = 25, FirstPrice = 26, Changed = 31;
}
inline const QString kChangedMark = QStringLiteral("1");

// Adds the fee of a result row (the own-fee page's search grid) to the work list as a new last row: its own code
// the fee's code until the user types another, its base the fee itself, or an own fee's base. False when the row
// has no code or the fee is the base of a row already.
bool addToWorkList(const sheet::Sheet& results, int row, sheet::Sheet& work);

// Every own fee into the work list, in code order (at least 10 rows).
db::DbError reloadOwnFees(sheet::Sheet& work, const Progress& progress = {});

// Saves a work-list row as its own fee: the base fee as stored, with the row's current generation (row 5), classes,
// unit, claim settings and related codes. Refused when the own code is the base code or names a stored fee that is
// not an own fee. `why` tells what kept a row from being saved.
struct OwnFeeSave {
    bool saved = false;
    QString why;
};
OwnFeeSave saveOwnFee(const sheet::Sheet& work, int row);

// Saves every changed row with an own code and tells how many were saved and which were not (nothing when the list
// has no rows).
QString saveWorkList(const sheet::Sheet& work, const Progress& progress = {});

// Deletes the stored own fee of a code, in one transaction; a stored fee that is not an own fee is never deleted.
enum class OwnFeeDelete { Deleted, NotStored, NotOwnFee, Failed };
OwnFeeDelete deleteOwnFee(const QString& code, db::DbError* error = nullptr);

// The class position a work-list text gives in its list: its entry's position, else the entry whose printed number
// it names ("7" or "7.협약재료대" of list D is 5); 0 when empty, -1 when it names no entry.
int classPosition(FeeList list, const QString& text);

}  // namespace qel::pickers
