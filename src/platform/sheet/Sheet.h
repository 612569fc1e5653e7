#pragma once
// The grid model: the stand-in for the original's spreadsheet control. Cells are addressed (column, row) from 1;
// row 0 is the heading row and column 0 the heading column, and both hold texts too. The size is set by the
// program (or a layout file); a cell outside it reads as empty and is not written.
//
// Widths are in the control's character units (1 unit = 105 twips, 1.85 mm), heights in points. A view or a
// printer draws the model; the model tells its observers what changed.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/sheet/CellFormat.h"

namespace qel::sheet {

struct Span {
    int col, row, cols, rows;
    bool contains(int c, int r) const { return c >= col && c < col + cols && r >= row && r < row + rows; }
};

struct SortKey {
    int col;
    bool ascending = true;
};

// What a print of the sheet shows and how the page is set up.
struct PrintSettings {
    bool border = true;       // a frame around the printed area
    bool colHeaders = true;   // the heading row
    bool rowHeaders = true;   // the heading column
    bool gridLines = true;
    bool colour = true;       // colours as on screen (else black on white)
    bool shadows = true;      // headings shaded
    bool useDataMax = true;   // only up to the last cell that holds data (else the whole sheet)
    QString header;           // page header and footer texts with their codes (see PrintText.h)
    QString footer;
    int marginLeft = 720;     // twips
    int marginTop = 720;
    int marginRight = 720;
    int marginBottom = 720;
    bool landscape = false;
    bool operator==(const PrintSettings&) const = default;
};

enum class OperationMode { Normal = 0, ReadOnly = 1, RowMode = 2, SingleSelect = 3 };
// What Enter does after the sheet's own key handler has had it.
enum class EnterAction { None, Down, Right, NextRow };

class SheetObserver {
public:
    virtual ~SheetObserver() = default;
    virtual void cellsChanged(int col1, int row1, int col2, int row2) = 0;
    virtual void structureChanged() = 0;  // size, widths, heights, spans, headings, mode
    virtual void rowsAppended() { structureChanged(); }  // more rows at the end, nothing else changed
    virtual void activeCellChanged() {}
    virtual void sheetDestroyed() {}  // the sheet is going: forget it
};

struct Cell {
    QString text;
    // Null: nothing of its own. Cells given one look together (a block of a layout file, a copied sheet) share
    // it; a cell's look is copied before it changes on its own. Rows and columns keep theirs the same way.
    std::shared_ptr<CellFormat> format;
};

class Sheet {
public:
    // Block actions of the original control, by their numbers.
    enum Action { ActionActiveCell = 0, ActionClear = 3, ActionClearText = 12 };

    Sheet() : Sheet(0, 0) {}
    Sheet(int maxCols, int maxRows);
    Sheet(const Sheet& o);
    // Assigning takes the other sheet's design and texts; the observers stay with each sheet (they are told).
    Sheet& operator=(const Sheet& o);
    Sheet& operator=(Sheet&& o);  // the other sheet is left empty
    ~Sheet();

    // -- size
    int maxCols() const { return cols_; }
    int maxRows() const { return rows_; }
    void setMaxCols(int cols);  // a smaller count drops what lies beyond
    void setMaxRows(int rows);
    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col <= cols_ && row <= rows_; }

    // -- texts
    QString text(int col, int row) const;
    bool setText(int col, int row, const QString& text);  // false outside the sheet
    // The same from UTF-8: compared with the cell's text first, a string made only when it differs.
    bool setUtf8Text(int col, int row, QUtf8StringView text);
    // The number at the start of the text, thousands separators ignored.
    double value(int col, int row) const;
    void setValue(int col, int row, double v);
    // Combo cells: the position of the cell's text in its list (-1 none); setting -1 empties the text.
    int comboIndex(int col, int row) const;
    void setComboIndex(int col, int row, int index);

    // -- formats: the cell's own, its column's, its row's, the sheet's; and what applies in the end
    const CellFormat* ownFormat(int col, int row) const;
    CellFormat* formatOf(int col, int row);  // the cell's own, created on demand; null outside
    // Sets what `over` sets on every cell of the block (within the sheet); cells that looked alike before share
    // their new look, so a large block costs no copy per cell.
    void applyFormat(int col1, int row1, int col2, int row2, const CellFormat& over);
    // The same for the columns (or rows) first to last.
    void applyColFormat(int first, int last, const CellFormat& over) { applyLineFormats(true, first, last, over); }
    void applyRowFormat(int first, int last, const CellFormat& over) { applyLineFormats(false, first, last, over); }
    CellFormat& colFormat(int col);
    CellFormat& rowFormat(int row);
    const CellFormat* colFormatIf(int col) const;
    const CellFormat* rowFormatIf(int row) const;
    CellFormat& sheetFormat() { return sheetFormat_; }
    const CellFormat& sheetFormat() const { return sheetFormat_; }
    CellFormat effective(int col, int row) const;

    qint64 foreColor(int col, int row) const { return effective(col, row).fore; }
    void setForeColor(int col, int row, qint64 colour);
    qint64 backColor(int col, int row) const { return effective(col, row).back; }
    void setBackColor(int col, int row, qint64 colour);
    bool isBold(int col, int row) const { return effective(col, row).bold > 0; }
    void setBold(int col, int row, bool bold);
    void setFont(int col, int row, const QString& name, double size, int bold = -1, int italic = -1);
    CellType cellType(int col, int row) const { return effective(col, row).type; }
    void setCellType(int col, int row, CellType type);
    int maxEditLength(int col, int row) const { return effective(col, row).maxLength; }
    int maxEditChars(int col, int row) const { return effective(col, row).maxChars; }
    void setMaxEditLength(int col, int row, int bytes);
    void setBorder(int col, int row, std::initializer_list<Side> sides, BorderStyle style, qint64 colour = kDefaultColour);

    // -- geometry
    double defaultColWidth() const { return defaultColWidth_; }
    double defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultColWidth(double w);
    void setDefaultRowHeight(double h);
    double colWidth(int col) const;
    void setColWidth(int col, double width);
    double rowHeight(int row) const;
    void setRowHeight(int row, double height);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool colHeadersVisible() const { return colHeadersVisible_; }
    bool rowHeadersVisible() const { return rowHeadersVisible_; }
    void setHeadersVisible(bool colHeaders, bool rowHeaders);
    bool gridShown() const { return gridShown_; }
    void setGridShown(bool shown);

    // -- spans: a cell that covers others to its right and below; a span lies within the sheet (cut at its edge)
    // and covers more than one cell
    void addSpan(int col, int row, int cols, int rows);
    void clearSpans();
    const std::vector<Span>& spans() const { return spans_; }
    const Span* spanAt(int col, int row) const;

    // -- interaction state
    int activeCol() const { return activeCol_; }
    int activeRow() const { return activeRow_; }
    void setActiveCell(int col, int row);
    OperationMode operationMode() const { return mode_; }
    void setOperationMode(OperationMode mode);
    EnterAction enterAction() const { return enterAction_; }
    void setEnterAction(EnterAction a) { enterAction_ = a; }
    bool blockSelection() const { return blockSelection_; }  // the user may select a block
    void setBlockSelection(bool on) { blockSelection_ = on; }

    // -- printing
    PrintSettings& print() { return print_; }
    const PrintSettings& print() const { return print_; }

    // -- operations
    // Runs a block action on (col, row) to (col2, row2); -1 as a column or row means all of them; a block whose
    // first corner lies past its second is empty. Clear (3)
    // empties the texts and the looks set on the cells (colours, fonts); clear text (12) only the texts. The
    // cells' design (type, borders, lists) stays either way.
    void blockAction(int col, int row, int col2, int row2, int action);
    // Sorts the rows row1 to row2 of the block col1 to col2 by the keys in turn, comparing texts (stable: rows
    // that compare equal keep their order; an empty text comes first ascending). Cells keep their looks.
    void sortRows(int col1, int row1, int col2, int row2, const std::vector<SortKey>& keys);
    // Inserts `count` empty rows before `row`; the sheet grows by them.
    void insertRows(int row, int count);
    void deleteRows(int row, int count);
    // The last row that holds a text in any column (0 when none).
    int lastRowWithData() const;
    int lastColWithData() const;
    // Empties the whole design: texts, formats, widths, heights, spans, headings; keeps the observers.
    void reset(int maxCols, int maxRows);

    // -- observers
    void addObserver(SheetObserver* o);
    void removeObserver(SheetObserver* o);
    // While a scope of this lives, the cells changed reach the observers once, as one block, when the last such scope
    // of the sheet ends (a list of thousands of rows filled at once tells its view once).
    class Batch {
    public:
        explicit Batch(Sheet& s) : s_(s) { ++s_.batch_; }
        ~Batch() { s_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Sheet& s_;
    };

private:
    size_t at(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(cols_ + 1) + static_cast<size_t>(col);
    }
    template <class S>
    void assignFrom(S&& o);
    void resize(int cols, int rows);  // spans are fitted to the new size
    void fitSpans();
    // Turns the rows from `first` to the last so that row `middle` comes to `first` (those before it go last).
    void rotateRows(int first, int middle);
    void changed(int c1, int r1, int c2, int r2);
    // Runs `edit` on the looks of the cells of a block, once for each run of cells that share a look.
    template <class Edit>
    void editFormats(int c1, int r1, int c2, int r2, Edit&& edit);
    void applyLineFormats(bool cols, int first, int last, const CellFormat& over);
    void structure();
    void endBatch();

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;  // (cols_ + 1) * (rows_ + 1), row by row
    std::vector<std::shared_ptr<CellFormat>> colFormats_;  // shared as the cells' looks are
    std::vector<std::shared_ptr<CellFormat>> rowFormats_;
    CellFormat sheetFormat_;
    double defaultColWidth_ = 9;
    double defaultRowHeight_ = 12.75;
    std::vector<double> colWidths_;   // < 0: default
    std::vector<double> rowHeights_;
    std::vector<bool> colHidden_;
    std::vector<bool> rowHidden_;
    bool colHeadersVisible_ = true;
    bool rowHeadersVisible_ = true;
    bool gridShown_ = true;
    std::vector<Span> spans_;
    int activeCol_ = 1;
    int activeRow_ = 1;
    OperationMode mode_ = OperationMode::Normal;
    EnterAction enterAction_ = EnterAction::None;
    bool blockSelection_ = true;
    PrintSettings print_;
    std::vector<SheetObserver*> observers_;
    int batch_ = 0;               // Batch scopes alive
    int pending_[4]{0, 0, -1, -1};  // the block changed meanwhile (col1, row1, col2, row2); col2 < col1: none
};

}  // namespace qel::sheet
