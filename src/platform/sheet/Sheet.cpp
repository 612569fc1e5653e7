/*
 * Keeps a grid of texts and looks in flat vectors that include heading row 0 and heading column 0,
 * and tells observers what changed. Setting the size, inserting and deleting rows go through
 * resize(), which keeps cells, row and column vectors and spans in step. Looks are shared
 * pointers, copied or replaced before a change so that other holders keep theirs. Changes to texts
 * and cell looks, where reported, go through changed(), which a Batch holds back and merges into
 * one block; structure() reports at once, even inside a Batch.
 */
#include "platform/sheet/Sheet.h"

#include <algorithm>

#include "platform/text/VbText.h"

namespace qel::sheet {

namespace {

// A look of its own to change: made when there is none, copied when others share it.
CellFormat& own(std::shared_ptr<CellFormat>& f) {
    if (!f)
        f = std::make_shared<CellFormat>();
    else if (f.use_count() > 1)
        f = std::make_shared<CellFormat>(*f);
    return *f;
}

// One change of look given to many cells, rows or columns in turn: those that shared a look before share the
// changed one, so the change is worked out once for each run of them.
template <class Edit>
class LookChange {
public:
    explicit LookChange(Edit& edit) : edit_(edit) {}
    void operator()(std::shared_ptr<CellFormat>& f) {
        // Compared by pointer with the previous look only: for looks A, A, B, A the edit runs
        // three times. before_ keeps its look alive, so no other look can take over that address
        // meanwhile. first_ is needed because a null first look would equal the initial null
        // before_.
        if (first_ || f != before_) {
            first_ = false;
            before_ = f;
            CellFormat next = f ? *f : CellFormat{};
            edit_(next);
            // A result that sets nothing goes back to null, and one equal to the old look keeps
            // the old object, so cells outside the block still share it.
            if (next.isEmpty())
                after_.reset();
            else if (f && next == *f)
                after_ = f;
            else
                after_ = std::make_shared<CellFormat>(std::move(next));
        }
        f = after_;
    }

private:
    // Held by reference, so the edit must outlive this object.
    Edit& edit_;
    bool first_ = true;
    std::shared_ptr<CellFormat> before_;
    std::shared_ptr<CellFormat> after_;
};

// Cuts a span at the edge of a sheet of `cols` x `rows`; false when no span is left (one cell or none).
bool fitSpan(Span& s, int cols, int rows) {
    // On a sheet of 10 columns a span at column 9 that is 5 wide is cut to 10 - 9 + 1 = 2. A span
    // that starts past the edge comes out below 1 and is rejected by the test at the end.
    s.cols = std::min(s.cols, cols - s.col + 1);
    s.rows = std::min(s.rows, rows - s.row + 1);
    return s.col >= 0 && s.row >= 0 && s.cols >= 1 && s.rows >= 1 && (s.cols > 1 || s.rows > 1);
}

template <class T>
void resizeTo(std::vector<T>& v, int n, const T& fill) {
    // One entry more than the count, since index 0 belongs to the heading.
    v.resize(static_cast<size_t>(n + 1), fill);
}

}  // namespace

Sheet::Sheet(int maxCols, int maxRows) : sheetFormat_(defaultSheetFormat()) {
    // cells_ is still empty here, so even a 0 x 0 sheet gets past the early return of resize() and
    // receives its one heading cell.
    resize(std::max(0, maxCols), std::max(0, maxRows));
}

Sheet::Sheet(const Sheet& o) { *this = o; }

// Everything but the observers, copied from `o` or moved out of it.
template <class S>
void Sheet::assignFrom(S&& o) {
    // Each forward gives up just the member named on its line, so later lines may still read `o`.
    // A copy shares its looks with `o` until one side changes them.
    cols_ = o.cols_;
    rows_ = o.rows_;
    cells_ = std::forward<S>(o).cells_;
    colFormats_ = std::forward<S>(o).colFormats_;
    rowFormats_ = std::forward<S>(o).rowFormats_;
    sheetFormat_ = o.sheetFormat_;
    defaultColWidth_ = o.defaultColWidth_;
    defaultRowHeight_ = o.defaultRowHeight_;
    colWidths_ = std::forward<S>(o).colWidths_;
    rowHeights_ = std::forward<S>(o).rowHeights_;
    colHidden_ = std::forward<S>(o).colHidden_;
    rowHidden_ = std::forward<S>(o).rowHidden_;
    colHeadersVisible_ = o.colHeadersVisible_;
    rowHeadersVisible_ = o.rowHeadersVisible_;
    gridShown_ = o.gridShown_;
    spans_ = std::forward<S>(o).spans_;
    activeCol_ = o.activeCol_;
    activeRow_ = o.activeRow_;
    mode_ = o.mode_;
    enterAction_ = o.enterAction_;
    blockSelection_ = o.blockSelection_;
    print_ = o.print_;
}

Sheet& Sheet::operator=(const Sheet& o) {
    if (this == &o) return *this;
    assignFrom(o);
    structure();
    return *this;
}

Sheet& Sheet::operator=(Sheet&& o) {
    if (this == &o) return *this;
    assignFrom(std::move(o));
    // The vectors moved away no longer fit the counts left in `o`; reset() brings them back in
    // step and tells the observers of `o`.
    o.reset(0, 0);
    structure();
    return *this;
}

Sheet::~Sheet() {
    // A copy, so that an observer may remove itself while it is being told.
    const std::vector<SheetObserver*> observers = observers_;
    for (SheetObserver* o : observers) o->sheetDestroyed();
}

void Sheet::resize(int cols, int rows) {
    if (cols == cols_ && rows == rows_ && !cells_.empty()) return;
    if (cols == cols_ && !cells_.empty()) {
        // rows only: the cells are row by row, so the vector grows or shrinks at its end
        cells_.resize(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1));
    } else {
        // The column count is part of every cell's index, so a new one moves the cells: from 2 to
        // 4 columns, cell (1, 2) goes from 2 * 3 + 1 = 7 to 2 * 5 + 1 = 11.
        std::vector<Cell> next(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1));
        if (!cells_.empty()) {
            const int keepCols = std::min(cols, cols_);
            const int keepRows = std::min(rows, rows_);
            for (int r = 0; r <= keepRows; ++r)
                for (int c = 0; c <= keepCols; ++c)
                    next[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(c)] = std::move(cells_[at(c, r)]);
        }
        cells_ = std::move(next);
    }
    // Set only now, because at() above had to find the cells by the old column count; fitSpans()
    // below needs the new counts.
    cols_ = cols;
    rows_ = rows;
    colFormats_.resize(static_cast<size_t>(cols + 1));
    rowFormats_.resize(static_cast<size_t>(rows + 1));
    resizeTo(colWidths_, cols, -1.0);
    resizeTo(rowHeights_, rows, -1.0);
    colHidden_.resize(static_cast<size_t>(cols + 1), false);
    rowHidden_.resize(static_cast<size_t>(rows + 1), false);
    fitSpans();
}

void Sheet::fitSpans() {
    std::vector<Span> kept;
    for (Span s : spans_)
        if (fitSpan(s, cols_, rows_)) kept.push_back(s);
    spans_ = std::move(kept);
}

// Everything stored by row has to turn together, or looks, heights and hidden marks would end up
// on other rows than their texts. Spans are not touched: insertRows() and deleteRows() adjust them
// themselves.
void Sheet::rotateRows(int first, int middle) {
    const auto turn = [&](auto& v, size_t rowSize) {
        // A row one past the last gives the end of the vector, which lets deleteRows() remove the
        // last rows: the rotation then moves nothing.
        const auto rowStart = [&](int row) { return v.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowSize); };
        std::rotate(rowStart(first), rowStart(middle), v.end());
    };
    turn(cells_, static_cast<size_t>(cols_ + 1));
    turn(rowFormats_, 1);
    turn(rowHeights_, 1);
    turn(rowHidden_, 1);
}

void Sheet::setMaxCols(int cols) {
    resize(std::max(0, cols), rows_);
    structure();
}

void Sheet::setMaxRows(int rows) {
    const int before = rows_;
    resize(cols_, std::max(0, rows));
    // Growth has its own, narrower notice, so a view can add rows without rebuilding; an observer
    // that does not override it gets structureChanged(). The same or a smaller count is told as a
    // change of structure.
    if (before >= 0 && rows_ > before)
        for (SheetObserver* o : observers_) o->rowsAppended();
    else
        structure();
}

void Sheet::reset(int maxCols, int maxRows) {
    cells_.clear();
    colFormats_.clear();
    rowFormats_.clear();
    colWidths_.clear();
    rowHeights_.clear();
    colHidden_.clear();
    rowHidden_.clear();
    spans_.clear();
    // With the vectors empty and the counts at -1, resize() carries nothing over and fills every
    // width and height with the default mark. Observers and an open Batch are left as they are.
    cols_ = rows_ = -1;
    sheetFormat_ = defaultSheetFormat();
    defaultColWidth_ = 9;
    defaultRowHeight_ = 12.75;
    colHeadersVisible_ = rowHeadersVisible_ = gridShown_ = true;
    activeCol_ = activeRow_ = 1;
    mode_ = OperationMode::Normal;
    enterAction_ = EnterAction::None;
    blockSelection_ = true;
    print_ = PrintSettings{};
    resize(std::max(0, maxCols), std::max(0, maxRows));
    structure();
}

// -- texts

QString Sheet::text(int col, int row) const { return contains(col, row) ? cells_[at(col, row)].text : QString(); }

bool Sheet::setText(int col, int row, const QString& text) {
    if (!contains(col, row)) return false;
    Cell& c = cells_[at(col, row)];
    // An unchanged text counts as success but is not reported, so writing the same values again
    // causes no repaint.
    if (c.text == text) return true;
    c.text = text;
    changed(col, row, col, row);
    return true;
}

bool Sheet::setUtf8Text(int col, int row, QUtf8StringView text) {
    if (!contains(col, row)) return false;
    Cell& c = cells_[at(col, row)];
    // An empty cell is settled by emptiness alone; otherwise the two encodings are compared
    // directly, without building a string.
    if (c.text.isEmpty() ? text.isEmpty() : QAnyStringView::equal(c.text, text)) return true;
    c.text = text.toString();
    changed(col, row, col, row);
    return true;
}

double Sheet::value(int col, int row) const {
    // A text of "1,234.5 kg" is handed on as "1234.5 kg".
    QString t = text(col, row);
    t.remove(u',');
    return text::leadingNumber(t);
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is stored as "0.3". From 1e15 on the
// text takes the exponent form.
void Sheet::setValue(int col, int row, double v) { setText(col, row, QString::number(v, 'g', 15)); }

int Sheet::comboIndex(int col, int row) const {
    const QString t = text(col, row);
    // An empty text is no choice, even if the list has an empty entry. A text missing from the
    // list also gives -1, and of equal entries the first counts.
    return t.isEmpty() ? -1 : static_cast<int>(effective(col, row).items.indexOf(t));
}

void Sheet::setComboIndex(int col, int row, int index) {
    const QStringList items = effective(col, row).items;
    setText(col, row, index >= 0 && index < items.size() ? items[index] : QString());
}

// -- formats

const CellFormat* Sheet::ownFormat(int col, int row) const {
    return contains(col, row) ? cells_[at(col, row)].format.get() : nullptr;
}

// Asking is enough to give the cell a look of its own, and writing through the pointer tells no
// observer. Use it at once: if the sheet is copied in between, both sheets share the look and a
// write would reach both.
CellFormat* Sheet::formatOf(int col, int row) { return contains(col, row) ? &own(cells_[at(col, row)].format) : nullptr; }

template <class Edit>
void Sheet::editFormats(int c1, int r1, int c2, int r2, Edit&& edit) {
    LookChange<Edit> change(edit);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) change(cells_[at(c, r)].format);
}

void Sheet::applyFormat(int col1, int row1, int col2, int row2, const CellFormat& over) {
    // The block is cut to the sheet, headings included; if nothing remains, no look changes and
    // nobody is told.
    const int c1 = std::max(col1, 0);
    const int r1 = std::max(row1, 0);
    const int c2 = std::min(col2, cols_);
    const int r2 = std::min(row2, rows_);
    if (c1 > c2 || r1 > r2) return;
    editFormats(c1, r1, c2, r2, [&over](CellFormat& f) { f.apply(over); });
    changed(c1, r1, c2, r2);
}

void Sheet::applyLineFormats(bool cols, int first, int last, const CellFormat& over) {
    auto& formats = cols ? colFormats_ : rowFormats_;
    const int a = std::max(first, 0);
    const int b = std::min(last, cols ? cols_ : rows_);
    if (a > b) return;
    auto edit = [&over](CellFormat& f) { f.apply(over); };
    LookChange<decltype(edit)> change(edit);
    for (int i = a; i <= b; ++i) change(formats[static_cast<size_t>(i)]);
    // A column or row look can show in all its cells, so this goes out as a change of structure
    // and not as a block of cells.
    structure();
}

// An index outside the sheet is moved to the nearest edge, so the caller then edits that column's
// look. Changes through the reference are not reported.
CellFormat& Sheet::colFormat(int col) { return own(colFormats_.at(static_cast<size_t>(std::clamp(col, 0, cols_)))); }

CellFormat& Sheet::rowFormat(int row) { return own(rowFormats_.at(static_cast<size_t>(std::clamp(row, 0, rows_)))); }

const CellFormat* Sheet::colFormatIf(int col) const {
    return col >= 0 && col <= cols_ ? colFormats_[static_cast<size_t>(col)].get() : nullptr;
}

const CellFormat* Sheet::rowFormatIf(int row) const {
    return row >= 0 && row <= rows_ ? rowFormats_[static_cast<size_t>(row)].get() : nullptr;
}

CellFormat Sheet::effective(int col, int row) const {
    // Later layers win where they set something: with one back colour on the column and another on
    // the row, the row's shows unless the cell sets its own. Outside the sheet the layers that do
    // not exist are skipped.
    CellFormat f = sheetFormat_;
    if (const CellFormat* c = colFormatIf(col)) f.apply(*c);
    if (const CellFormat* r = rowFormatIf(row)) f.apply(*r);
    if (const CellFormat* o = ownFormat(col, row)) f.apply(*o);
    return f;
}

void Sheet::setForeColor(int col, int row, qint64 colour) {
    if (CellFormat* f = formatOf(col, row)) {
        f->fore = colour;
        changed(col, row, col, row);
    }
}

void Sheet::setBackColor(int col, int row, qint64 colour) {
    if (CellFormat* f = formatOf(col, row)) {
        f->back = colour;
        changed(col, row, col, row);
    }
}

void Sheet::setBold(int col, int row, bool bold) {
    if (CellFormat* f = formatOf(col, row)) {
        f->bold = bold ? 1 : 0;
        changed(col, row, col, row);
    }
}

void Sheet::setFont(int col, int row, const QString& name, double size, int bold, int italic) {
    if (CellFormat* f = formatOf(col, row)) {
        // An empty name, a size of 0 or a negative flag leaves that part of the look as it was.
        if (!name.isEmpty()) f->fontName = name;
        if (size > 0) f->fontSize = size;
        if (bold >= 0) f->bold = bold ? 1 : 0;
        if (italic >= 0) f->italic = italic ? 1 : 0;
        changed(col, row, col, row);
    }
}

void Sheet::setCellType(int col, int row, CellType type) {
    if (CellFormat* f = formatOf(col, row)) {
        f->type = type;
        changed(col, row, col, row);
    }
}

void Sheet::setMaxEditLength(int col, int row, int bytes) {
    // Negative lengths become 0. No notice goes out for this setting.
    if (CellFormat* f = formatOf(col, row)) f->maxLength = std::max(0, bytes);
}

void Sheet::setBorder(int col, int row, std::initializer_list<Side> sides, BorderStyle style, qint64 colour) {
    CellFormat* f = formatOf(col, row);
    if (!f) return;
    for (Side s : sides) {
        f->border[static_cast<size_t>(s)] = style;
        f->borderColour[static_cast<size_t>(s)] = colour;
    }
    changed(col, row, col, row);
}

// -- geometry

void Sheet::setDefaultColWidth(double w) {
    defaultColWidth_ = std::max(0.0, w);
    structure();
}

void Sheet::setDefaultRowHeight(double h) {
    defaultRowHeight_ = std::max(0.0, h);
    structure();
}

double Sheet::colWidth(int col) const {
    if (col < 0 || col > cols_) return defaultColWidth_;
    const double w = colWidths_[static_cast<size_t>(col)];
    // A negative entry means the column was never given a width, so it follows later changes of
    // the default.
    return w < 0 ? defaultColWidth_ : w;
}

void Sheet::setColWidth(int col, double width) {
    if (col < 0 || col > cols_) return;
    // Cut at 0 because a negative entry would be read as "use the default".
    colWidths_[static_cast<size_t>(col)] = std::max(0.0, width);
    structure();
}

double Sheet::rowHeight(int row) const {
    if (row < 0 || row > rows_) return defaultRowHeight_;
    const double h = rowHeights_[static_cast<size_t>(row)];
    return h < 0 ? defaultRowHeight_ : h;
}

void Sheet::setRowHeight(int row, double height) {
    if (row < 0 || row > rows_) return;
    // Cut at 0 for the same reason as a column's width.
    rowHeights_[static_cast<size_t>(row)] = std::max(0.0, height);
    structure();
}

bool Sheet::colHidden(int col) const { return col >= 0 && col <= cols_ && colHidden_[static_cast<size_t>(col)]; }
bool Sheet::rowHidden(int row) const { return row >= 0 && row <= rows_ && rowHidden_[static_cast<size_t>(row)]; }

void Sheet::setColHidden(int col, bool hidden) {
    if (col < 0 || col > cols_) return;
    colHidden_[static_cast<size_t>(col)] = hidden;
    structure();
}

void Sheet::setRowHidden(int row, bool hidden) {
    if (row < 0 || row > rows_) return;
    rowHidden_[static_cast<size_t>(row)] = hidden;
    structure();
}

void Sheet::setHeadersVisible(bool colHeaders, bool rowHeaders) {
    colHeadersVisible_ = colHeaders;
    rowHeadersVisible_ = rowHeaders;
    structure();
}

void Sheet::setGridShown(bool shown) {
    gridShown_ = shown;
    structure();
}

// -- spans

void Sheet::addSpan(int col, int row, int cols, int rows) {
    Span span{col, row, cols, rows};
    // A span that comes down to one cell is refused here, before an existing span at the same
    // corner is removed.
    if (!contains(col, row) || !fitSpan(span, cols_, rows_)) return;
    // Only a span with the same top left cell is replaced; others may overlap the new one, and
    // spanAt() then returns the one added first.
    std::erase_if(spans_, [&](const Span& s) { return s.col == col && s.row == row; });
    spans_.push_back(span);
    structure();
}

void Sheet::clearSpans() {
    spans_.clear();
    structure();
}

const Span* Sheet::spanAt(int col, int row) const {
    // The pointer returned leads into spans_, so it holds only until the spans or the size change.
    for (const Span& s : spans_)
        if (s.contains(col, row)) return &s;
    return nullptr;
}

// -- state

void Sheet::setActiveCell(int col, int row) {
    activeCol_ = col;
    activeRow_ = row;
    for (SheetObserver* o : observers_) o->activeCellChanged();
}

void Sheet::setOperationMode(OperationMode mode) {
    mode_ = mode;
    structure();
}

// -- operations

void Sheet::blockAction(int col, int row, int col2, int row2, int action) {
    if (action == ActionActiveCell) {
        setActiveCell(col, row);
        return;
    }
    if (action != ActionClear && action != ActionClearText) return;
    // A negative first column or row starts at 1, so "all" leaves the headings alone; they are
    // cleared only when 0 is passed explicitly.
    int c1 = col < 0 ? 1 : col;
    int c2 = col2 < 0 ? cols_ : col2;
    int r1 = row < 0 ? 1 : row;
    int r2 = row2 < 0 ? rows_ : row2;
    // a block whose first corner lies past its last is empty: "rows 1 to the last" of a sheet without rows clears
    // nothing, never its heading row
    c1 = std::max(c1, 0);
    r1 = std::max(r1, 0);
    c2 = std::min(c2, cols_);
    r2 = std::min(r2, rows_);
    if (c1 > c2 || r1 > r2) return;
    // Emptied directly and not through setText(), so the whole block is reported once at the end.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) cells_[at(c, r)].text.clear();
    if (action == ActionClear) {
        // These values mean "not set", so the row, column or sheet look shows through again. A
        // look left with nothing set is dropped by LookChange.
        editFormats(c1, r1, c2, r2, [](CellFormat& f) {
            f.fore = f.back = kDefaultColour;
            f.fontName.clear();
            f.fontSize = 0;
            f.bold = f.italic = f.underline = -1;
        });
    }
    changed(c1, r1, c2, r2);
}

void Sheet::sortRows(int col1, int row1, int col2, int row2, const std::vector<SortKey>& keys) {
    // The corners may come in either order, and row 0 never takes part.
    const int r1 = std::max(1, std::min(row1, row2));
    const int r2 = std::min(rows_, std::max(row1, row2));
    const int c1 = std::max(0, std::min(col1, col2));
    const int c2 = std::min(cols_, std::max(col1, col2));
    if (r2 - r1 < 1 || keys.empty()) return;
    std::vector<int> order(static_cast<size_t>(r2 - r1 + 1));
    // Row numbers are sorted instead of cells: texts c, a, b in rows 3 to 5 give the order 4, 5,
    // 3.
    for (size_t i = 0; i < order.size(); ++i) order[i] = r1 + static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& k : keys) {
            // Texts are compared character by character, so "10" comes before "9". A key column
            // may lie outside the block; one outside the sheet reads as empty everywhere and
            // decides nothing.
            const int c = QString::compare(text(k.col, a), text(k.col, b));
            if (c != 0) return k.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    // The cells go through a second vector because a target row may still be needed as a source.
    // Row heights, row looks and spans stay where they are.
    std::vector<Cell> moved;
    moved.reserve(order.size() * static_cast<size_t>(c2 - c1 + 1));
    for (int r : order)
        for (int c = c1; c <= c2; ++c) moved.push_back(std::move(cells_[at(c, r)]));
    size_t i = 0;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) cells_[at(c, r)] = std::move(moved[i++]);
    changed(c1, r1, c2, r2);
}

void Sheet::insertRows(int row, int count) {
    // One past the last row is allowed and appends.
    if (count < 1 || row < 1 || row > rows_ + 1) return;
    // Kept because resize() changes rows_. With 5 rows and 2 inserted before row 3, the new rows 6
    // and 7 turn to 3 and 4, and the old rows 3 to 5 become 5 to 7.
    const int oldRows = rows_;
    resize(cols_, rows_ + count);  // the new rows come last
    rotateRows(row, oldRows + 1);  // and are turned to `row`
    for (Span& s : spans_) {
        // A span at or below the new rows moves down, and one that crosses them grows: rows 2 to 4
        // become 2 to 6 when two rows go in before row 3. A span that ends just above stays as it
        // is.
        if (s.row >= row) s.row += count;
        else if (s.row + s.rows > row) s.rows += count;
    }
    structure();
}

void Sheet::deleteRows(int row, int count) {
    if (count < 1 || row < 1 || row > rows_) return;
    count = std::min(count, rows_ - row + 1);
    // where the line above row `r` is once the rows are gone: spans keep the rows that stay
    const auto lineAbove = [&](int r) { return r <= row ? r : r <= row + count ? row : r - count; };
    for (Span& s : spans_) {
        const int top = lineAbove(s.row);
        s.rows = lineAbove(s.row + s.rows) - top;
        s.row = top;
    }
    rotateRows(row, row + count);  // the deleted rows go last
    resize(cols_, rows_ - count);  // and are dropped, with the spans left of one cell or none
    structure();
}

int Sheet::lastRowWithData() const {
    // Searched from the bottom, so the first text found decides. Headings do not count, but a text
    // of blanks does.
    for (int r = rows_; r >= 1; --r)
        for (int c = 1; c <= cols_; ++c)
            if (!cells_[at(c, r)].text.isEmpty()) return r;
    return 0;
}

int Sheet::lastColWithData() const {
    int last = 0;
    // Each row is searched from the right and only beyond the best column so far: once a row has
    // reached column 5, later rows look at column 6 and up.
    for (int r = 1; r <= rows_; ++r)
        for (int c = cols_; c > last; --c)
            if (!cells_[at(c, r)].text.isEmpty()) {
                last = c;
                break;
            }
    return last;
}

// -- observers

void Sheet::addObserver(SheetObserver* o) {
    // Adding an observer twice has no effect. The sheet does not own its observers, so one that
    // goes away first has to be removed.
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Sheet::removeObserver(SheetObserver* o) { std::erase(observers_, o); }

void Sheet::changed(int c1, int r1, int c2, int r2) {
    if (batch_ > 0) {  // told once, when the batch ends
        int* p = pending_;
        // Worked out before the block is overwritten. Two single cells (2, 2) and (5, 7) merge
        // into the block (2, 2) to (5, 7), so observers may be told of cells that did not change.
        const bool none = p[2] < p[0];
        p[0] = none ? c1 : std::min(p[0], c1);
        p[1] = none ? r1 : std::min(p[1], r1);
        p[2] = none ? c2 : std::max(p[2], c2);
        p[3] = none ? r2 : std::max(p[3], r2);
        return;
    }
    for (SheetObserver* o : observers_) o->cellsChanged(c1, r1, c2, r2);
}

void Sheet::endBatch() {
    // The count has to reach 0 before changed() is called below, or the block would be collected
    // again instead of sent.
    if (--batch_ > 0 || pending_[2] < pending_[0]) return;
    // the block as far as the sheet still holds it
    const int c2 = std::min(pending_[2], cols_), r2 = std::min(pending_[3], rows_);
    const int c1 = pending_[0], r1 = pending_[1];
    // Emptied before the observers are told, so a Batch that one of them opens in reply starts
    // with no block.
    pending_[0] = pending_[1] = 0;
    pending_[2] = pending_[3] = -1;
    if (c1 <= c2 && r1 <= r2) changed(c1, r1, c2, r2);
}

void Sheet::structure() {
    for (SheetObserver* o : observers_) o->structureChanged();
}

}  // namespace qel::sheet
