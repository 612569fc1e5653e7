#include "platform/sheet/Sheet.h"

#include <algorithm>

namespace qel::sheet {

Sheet::Sheet(int maxCols, int maxRows) { resize(std::max(0, maxCols), std::max(0, maxRows)); }

size_t Sheet::at(int col, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_ + 1) + static_cast<size_t>(col);
}

void Sheet::resize(int cols, int rows) {
    if (cols == cols_ && rows == rows_ && !cells_.empty()) return;
    std::vector<Cell> next(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1));
    const int keepCols = std::min(cols, cols_);
    const int keepRows = std::min(rows, rows_);
    if (!cells_.empty()) {
        for (int r = 0; r <= keepRows; ++r)
            for (int c = 0; c <= keepCols; ++c)
                next[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(c)] =
                    std::move(cells_[at(c, r)]);
    }
    cells_ = std::move(next);
    cols_ = cols;
    rows_ = rows;
}

void Sheet::setMaxCols(int cols) { resize(std::max(0, cols), rows_); }
void Sheet::setMaxRows(int rows) { resize(cols_, std::max(0, rows)); }

const Cell* Sheet::cell(int col, int row) const {
    if (col < 0 || row < 0 || col > cols_ || row > rows_ || cells_.empty()) return nullptr;
    return &cells_[at(col, row)];
}

Cell& Sheet::cellAt(int col, int row) {
    col = std::max(0, col);
    row = std::max(0, row);
    if (col > cols_ || row > rows_ || cells_.empty()) resize(std::max(col, cols_), std::max(row, rows_));
    return cells_[at(col, row)];
}

QString Sheet::text(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->text : QString();
}

void Sheet::setText(int col, int row, const QString& text) { cellAt(col, row).text = text; }

int Sheet::maxEditLength(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->maxEditLength : 0;
}

void Sheet::setMaxEditLength(int col, int row, int bytes) { cellAt(col, row).maxEditLength = std::max(0, bytes); }

void Sheet::setActiveCell(int col, int row) {
    activeCol_ = col;
    activeRow_ = row;
}

void Sheet::blockAction(int col, int row, int col2, int row2, int action) {
    if (action != ActionClear && action != ActionClearText) return;
    const int c1 = col < 0 ? 1 : col;
    const int c2 = col2 < 0 ? cols_ : std::min(col2, cols_);
    const int r1 = row < 0 ? 1 : row;
    const int r2 = row2 < 0 ? rows_ : std::min(row2, rows_);
    for (int r = std::max(0, std::min(r1, r2)); r <= std::max(r1, r2) && r <= rows_; ++r)
        for (int c = std::max(0, std::min(c1, c2)); c <= std::max(c1, c2) && c <= cols_; ++c) {
            Cell& cell = cells_[at(c, r)];
            if (action == ActionClear)
                cell = Cell{};
            else
                cell.text.clear();
        }
}

qint64 Sheet::foreColor(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->foreColor : kDefaultColour;
}
void Sheet::setForeColor(int col, int row, qint64 colour) { cellAt(col, row).foreColor = colour; }
qint64 Sheet::backColor(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->backColor : kDefaultColour;
}
void Sheet::setBackColor(int col, int row, qint64 colour) { cellAt(col, row).backColor = colour; }
bool Sheet::isBold(int col, int row) const {
    const Cell* c = cell(col, row);
    return c && c->bold > 0;
}
void Sheet::setBold(int col, int row, bool bold) { cellAt(col, row).bold = bold ? 1 : 0; }

void Sheet::sortRows(int col1, int row1, int col2, int row2, const std::vector<SortKey>& keys) {
    const int r1 = std::max(1, std::min(row1, row2));
    const int r2 = std::min(rows_, std::max(row1, row2));
    const int c1 = std::max(0, std::min(col1, col2));
    const int c2 = std::min(cols_, std::max(col1, col2));
    if (r2 - r1 < 1 || keys.empty()) return;
    std::vector<int> order(static_cast<size_t>(r2 - r1 + 1));
    for (size_t i = 0; i < order.size(); ++i) order[i] = r1 + static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& k : keys) {
            const int c = QString::compare(text(k.col, a), text(k.col, b));
            if (c != 0) return k.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<Cell> moved;
    moved.reserve(order.size() * static_cast<size_t>(c2 - c1 + 1));
    for (int r : order)
        for (int c = c1; c <= c2; ++c) moved.push_back(cells_[at(c, r)]);
    size_t i = 0;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) cells_[at(c, r)] = std::move(moved[i++]);
}

void Sheet::clearAll() {
    for (Cell& c : cells_) c = Cell{};
}

}  // namespace qel::sheet
