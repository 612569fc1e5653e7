#pragma once
#include "platform/sheet/Sheet.h"

namespace qel {

// Runs block action `action` (3 clear, 12 clear text) on (col, row) to (col2, row2) of a sheet, then sets its
// row count to maxRows and makes (col3, row3) the active cell.
void Spread_Block_Action(sheet::Sheet& sheet, long col, long row, long col2, long row2, int action, long maxRows,
                         long col3, long row3);

}  // namespace qel
