/*
 * Turns cell positions into window rectangles by adding up the sizes of the columns or rows before
 * them, hidden ones counting as nothing.
 */
#include "BoardCells.h"

#include <cmath>

#include "core/layout/DiagLayout.h"

namespace qel::cert {

BoardCells::BoardCells(const BoardSpec& board) : origin_(board.rect.topLeft()) { Load_Screen_Design(design_, board.design); }

int BoardCells::left(int col) const {
    double units = 0;
    for (int c = 1; c < col; ++c) units += design_.colHidden(c) ? 0 : design_.colWidth(c);
    // Rounded once, on the sum: three columns of 8.5 give 2677.5, so 2678, where rounding each
    // would give 2679.
    return origin_.x() + static_cast<int>(std::lround(units * 105));
}

int BoardCells::top(int row) const {
    double points = 0;
    for (int r = 1; r < row; ++r) points += design_.rowHidden(r) ? 0 : design_.rowHeight(r);
    return origin_.y() + static_cast<int>(std::lround(points * 20));
}

QRect BoardCells::rect(int col1, int row1, int col2, int row2) const {
    const int x = left(col1), y = top(row1);
    // Sizes are differences of edges, so neighbouring blocks meet without gaps.
    return {x, y, left(col2 + 1) - x, top(row2 + 1) - y};
}

QRect BoardCells::inside(int col1, int row1, int col2, int row2, int inset) const {
    return rect(col1, row1, col2, row2).adjusted(inset, inset, -inset, -inset);
}

}  // namespace qel::cert
