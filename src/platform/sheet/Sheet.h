#pragma once
// The grid model: the stand-in for the original's spreadsheet control. Cells are addressed (column, row)
// from 1; row 0 is the heading row and column 0 the heading column. The sheet grows when a cell beyond its
// size is written.
#include <QString>

#include <vector>

namespace qel::sheet {

// Colours are the original's values: &H00BBGGRR, or a system colour (&H800000nn); kDefaultColour is the sheet's.
constexpr qint64 kDefaultColour = -1;
constexpr qint64 kButtonShadow = 0x80000010;

struct Cell {
    QString text;
    int maxEditLength = 0;  // bytes of code page 949 an edit may hold; 0 = no limit
    qint64 foreColor = kDefaultColour;
    qint64 backColor = kDefaultColour;
    signed char bold = -1;  // -1: as the sheet's font
};

struct SortKey {
    int col;
    bool ascending = true;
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

    qint64 foreColor(int col, int row) const;
    void setForeColor(int col, int row, qint64 colour);
    qint64 backColor(int col, int row) const;
    void setBackColor(int col, int row, qint64 colour);
    bool isBold(int col, int row) const;
    void setBold(int col, int row, bool bold);

    // Runs a block action on (col, row) to (col2, row2); -1 as a column or row means all of them.
    void blockAction(int col, int row, int col2, int row2, int action);

    // Sorts the rows row1 to row2 of the block col1 to col2 by the keys in turn, comparing texts (a stable
    // sort: rows that compare equal keep their order). Cells move with their texts and looks.
    void sortRows(int col1, int row1, int col2, int row2, const std::vector<SortKey>& keys);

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
