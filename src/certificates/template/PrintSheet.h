#pragma once
// Print-time writing on a filled print sheet (a part's preparePrint): a text in its type over a run of cells, for
// the rows a kind appends below a table that grows with the certificate. Qt Core only.
#include <QString>

#include "platform/sheet/Sheet.h"

namespace qel::cert {

// The type of a text written at print time; what is left at its default stays as the design has it.
struct CellLook {
    QString font{};          // the typeface; empty: the cell's own
    double size = 0;         // points
    int bold = -1;           // 1 bold, 0 not, -1 as designed
    int italic = -1;         // likewise
    bool alignLeft = false;  // the text from the cell's left edge
};

// Gives the cell (col, row) its look and joins it with the cells right of it up to column `spanTo` (none where
// `spanTo` is not right of `col`).
void lookAcross(sheet::Sheet& s, int col, int row, const CellLook& look, int spanTo = 0);
// Writes the text into the cell, then gives it its look and span (lookAcross).
void writeAcross(sheet::Sheet& s, int col, int row, const QString& text, const CellLook& look, int spanTo = 0);

}  // namespace qel::cert
