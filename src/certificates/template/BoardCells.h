#pragma once
// Where the cells of a kind's board lie in the window, so that the kind's table lays its controls over them: the
// board's design gives the column widths (units of 105 twips) and row heights (points of 20 twips), the board's
// rect its place. A design with whole units and rows of whole pixels (multiples of 0.75 pt) places the controls on
// the cells to the pixel.
#include <QRect>

#include "KindControls.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

class BoardCells {
public:
    explicit BoardCells(const BoardSpec& board);

    // The block of cells (col1, row1) to (col2, row2), in twips of the window.
    QRect rect(int col1, int row1, int col2, int row2) const;
    QRect rect(int col, int row) const { return rect(col, row, col, row); }
    // A block's rect narrowed by `inset` twips at each side: a box inside its cell's lines.
    QRect inside(int col1, int row1, int col2, int row2, int inset = 15) const;

private:
    int left(int col) const;
    int top(int row) const;

    sheet::Sheet design_;
    QPoint origin_;
};

}  // namespace qel::cert
