#pragma once
// The clinic's own fees: records of `Medi` under a code of the clinic's choosing, made from a base fee, with tn1 = 1
// and the base fee's code in tt4. The page keeps them in a work list, one a row: 1 the own code, 2 the base code,
// 3 YCode5, 4 Nmk5, 5 Nme5, 6 to 10 the class texts of Br1 (list A), Br4 (D), Br3 (C), Br2 (B), Br5 (E), 11 Unit,
// 12 to 14 tt1 to tt3, 15 to 19 PCode1..5, 20 to 24 DCode1..5, 25 Jk5 "YYYYMMDD", 26 to 30 price15..price55, 31 the
// mark of a row the user changed ("1").
#include <QString>

#include <array>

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

// Whether "저장하기" saves a work-list row: it has an own code and the user changed it.
bool ownFeeRowMarked(const sheet::Sheet& work, int row);

// A marked row as the fee editor takes it over its base fee: the own and the base code, the classes (Br1 to Br5),
// the unit and the claim settings. `refusal` tells why the row is not to be saved: its own code is its base code,
// names a stored fee that is not an own fee, or it has a class its list lacks; empty when nothing keeps it (a row
// without a base, or whose base is not stored, is left by the editor's look-up).
struct OwnFeeRow {
    QString own, base, refusal;
    std::array<int, 5> classes{};
    QString unit, claimFrom, claimWeek, claimMonth;
};
OwnFeeRow readOwnFeeRow(const sheet::Sheet& work, int row);

// The row's current generation (date, names, insurance code and prices into row 5) and its related fee and disease
// codes into the fee editor's two grids.
void putOwnFeeRow(const sheet::Sheet& work, int row, sheet::Sheet& prices, sheet::Sheet& rules);

// Deletes the stored own fee of a code, in one transaction; a stored fee that is not an own fee is never deleted.
enum class OwnFeeDelete { Deleted, NotStored, NotOwnFee, Failed };
OwnFeeDelete deleteOwnFee(const QString& code, db::DbError* error = nullptr);

// The class position a work-list text gives in its list: its entry's position, else the entry whose printed number
// it names ("7" or "7.협약재료대" of list D is 5); 0 when empty, -1 when it names no entry.
int classPosition(FeeList list, const QString& text);

}  // namespace qel::pickers
