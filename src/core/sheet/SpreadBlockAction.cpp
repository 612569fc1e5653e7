/*
 * Lets the block action finish before the row count and the active cell change, so the action
 * still works on the rows the sheet had before the call.
 */
#include "core/sheet/SpreadBlockAction.h"

namespace qel {

void Spread_Block_Action(sheet::Sheet& sheet, long col, long row, long col2, long row2, int action, long maxRows,
                         long col3, long row3) {
    sheet.blockAction(static_cast<int>(col), static_cast<int>(row), static_cast<int>(col2), static_cast<int>(row2),
                      action);
    sheet.setMaxRows(static_cast<int>(maxRows));
    sheet.setActiveCell(static_cast<int>(col3), static_cast<int>(row3));
}

}  // namespace qel
