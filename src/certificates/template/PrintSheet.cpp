/*
 * Applies type, alignment and span to one cell.
 */
#include "PrintSheet.h"

namespace qel::cert {

void lookAcross(sheet::Sheet& s, int col, int row, const CellLook& look, int spanTo) {
    s.setFont(col, row, look.font, look.size, look.bold, look.italic);
    if (look.alignLeft)
        if (sheet::CellFormat* f = s.formatOf(col, row)) f->hAlign = sheet::HAlign::Left;
    // The span is a count that includes the first cell: columns 2 to 5 give 4. The default 0 adds
    // none.
    if (spanTo > col) s.addSpan(col, row, spanTo - col + 1, 1);
}

void writeAcross(sheet::Sheet& s, int col, int row, const QString& text, const CellLook& look, int spanTo) {
    s.setText(col, row, text);
    lookAcross(s, col, row, look, spanTo);
}

}  // namespace qel::cert
