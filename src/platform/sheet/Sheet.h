#pragma once
// The grid model: the stand-in for the original's spreadsheet control. Cells are addressed (column, row)
// from 1; row 0 is the heading row and column 0 the heading column. The sheet grows when a cell beyond its
// size is written.
#include <QString>

#include <vector>

namespace qel::sheet {

struct Cell {
    QString text;
    int maxEditLength = 0;  // bytes of code page 949 an edit may hold; 0 = no limit
};

class Sheet {
public:
    // Block actions of the original control, by their numbers.
    enum Action { ActionActiveCell = 0, ActionClear = 3, ActionClearText = 12 };

    Sheet() = default;
    Sheet(int maxCols, int maxRows);

    int maxCols() const { return cols_; }
    int maxRows() const { return rows_; }
    void setMaxCols(int cols);
    void setMaxRows(int rows);

    // The text of a cell; the empty text outside the sheet.
    QString text(int col, int row) const;
    void setText(int col, int row, const QString& text);

    const Cell* cell(int col, int row) const;
    Cell& cellAt(int col, int row);  // grows the sheet to hold it

    int maxEditLength(int col, int row) const;
    void setMaxEditLength(int col, int row, int bytes);

    int activeCol() const { return activeCol_; }
    int activeRow() const { return activeRow_; }
    void setActiveCell(int col, int row);

    // Runs a block action on (col, row) to (col2, row2); -1 as a column or row means all of them.
    void blockAction(int col, int row, int col2, int row2, int action);

    // Empties every cell (headings included) and keeps the size.
    void clearAll();

private:
    size_t at(int col, int row) const;
    void resize(int cols, int rows);

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;  // (cols_ + 1) * (rows_ + 1), row by row
    int activeCol_ = 1;
    int activeRow_ = 1;
};

}  // namespace qel::sheet
