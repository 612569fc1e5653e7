#pragma once
// The fee search that the fee page, the own-fee page and the fee-collection page share: six modes over the current
// generation of `Medi`, at most 500 rows, written by the row writer of the target grid.
#include <QString>

#include <functional>

#include "PageSearch.h"

namespace qel::pickers {

// The search row: the ticks "복합조건" and own fees only, the code, insurance code, Korean and English name boxes,
// and the positions of the class (list A) and kind (list D) lists.
struct FeeSearch {
    bool composite = false;
    QString code{}, insuranceCode{}, korean{}, english{};
    int feeClass = 0, kind = 0;
    bool ownOnly = false;
};

// The target grids: the fee page's results (27 columns), the own-fee page's (30 columns; never own fees only) and
// the fee collections' (27 columns).
namespace fee_target {
constexpr int Fees = 7;
constexpr int OwnFees = 16;
constexpr int Collections = 11;
}  // namespace fee_target

constexpr int kFeeSearchRows = 500;
// The columns of the own-fee page's result grid: 1 Code, 2 YCode5, 3 Nmk5, 4 Nme5, 5 to 9 the class texts of
// Br1, Br4, Br3, Br2, Br5, 10 Unit, 11 to 13 tt1 to tt3, 14 to 18 PCode1..5, 19 to 23 DCode1..5, 24 Jk5, 25 to 29
// price15..price55, 30 tt4. The other grids show the first 27.
constexpr int kFeeColumns = 30;

// Mode 1 code begins with, 2 insurance code begins with, 3 Korean name contains, 4 English name contains, 5 the
// class, 6 the kind (at "All" every record whose class or kind is not -1). "복합조건" adds the other filled parts
// (the insurance code then as a lower bound). In code order.
db::DbError Search_Fees(int mode, const FeeSearch& s, sheet::Sheet& grid, int target, const Progress& progress = {});

// The fees a condition selects, in code order, at most `cap` (0 no limit): result columns 1 to `columns` of each
// written into the grid's column `place(column)`.
db::DbError fillFeeRows(sheet::Sheet& grid, const Conditions& c, int columns, int cap, const std::function<int(int)>& place,
                        const Progress& progress = {});

}  // namespace qel::pickers
