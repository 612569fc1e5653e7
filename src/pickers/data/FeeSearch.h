#pragma once
// The fee search that the fee page, the own-fee page and the fee-collection page share: six modes over the current
// generation of `Medi`, at most 500 rows, written by the row writer of the target grid.
#include <QString>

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

// Mode 1 code begins with, 2 insurance code begins with, 3 Korean name contains, 4 English name contains, 5 the
// class, 6 the kind (at "All" every record whose class or kind is not -1). "복합조건" adds the other filled parts
// (the insurance code then as a lower bound). In code order.
db::DbError Search_Fees(int mode, const FeeSearch& s, sheet::Sheet& grid, int target, const Progress& progress = {});

}  // namespace qel::pickers
