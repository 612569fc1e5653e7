/*
 * Works out how a sheet falls onto printed pages and what printing it would cost. layoutPages
 * picks the columns and rows to print, adds up their edges in device units and cuts them into page
 * bands. SpanCover takes that range and records which span holds each cell. printCost uses both on
 * A4 paper to count pages, cells, texts and characters, and filePrintCostError compares the counts
 * with the limits.
 */
#include "platform/sheet/PrintPages.h"

#include <algorithm>

namespace qel::sheet {

// There are 1440 twips to the inch, so 720 twips at 96 dpi are 48 units.
double twipsToUnits(double twips, double dpi) { return twips * dpi / 1440.0; }
// A width of 10 is 1050 twips, or 70 units at 96 dpi.
double colWidthTwips(double width) { return width * 105.0; }
double rowHeightTwips(double height) { return height * 20.0; }

namespace {

// Splits `from` to `to` into bands that each fill at most `room` (a band holds one item at least).
template <class Size>
std::vector<PageBand> bands(int from, int to, double room, Size size) {
    std::vector<PageBand> out;
    int start = from;
    double used = 0;
    for (int i = from; i <= to; ++i) {
        const double s = size(i);
        // The test on `start` lets the first item into a band even if it is larger than the room,
        // so no band is empty and the loop moves on. With room for 100 and sizes 40, 50 and 30,
        // the first two share a band and the third starts a new one.
        if (i > start && used + s > room) {
            out.push_back({start, i - 1});
            start = i;
            used = 0;
        }
        used += s;
    }
    // The last band is still open after the loop. `from` must not exceed `to`; layoutPages sees to
    // that by raising the last column and row to at least 1.
    out.push_back({start, to});
    return out;
}

// A4 in twips (210 x 297 mm).
constexpr QSizeF kA4Twips{11906, 16838};

}  // namespace

PageLayout layoutPages(const Sheet& sheet, const QSizeF& paper, double dpi, bool wholeSheet) {
    const PrintSettings& p = sheet.print();
    PageLayout l;
    l.firstCol = p.rowHeaders ? 0 : 1;
    l.firstRow = p.colHeaders ? 0 : 1;
    if (p.useDataMax && !wholeSheet) {
        l.lastCol = sheet.lastColWithData();
        l.lastRow = sheet.lastRowWithData();
        for (const Span& s : sheet.spans())
            if (!sheet.text(s.col, s.row).isEmpty()) {
                // A span with text may reach past the last cell with data; the range grows to take
                // in the whole span but stops at the edge of the sheet.
                l.lastCol = std::max(l.lastCol, std::min(sheet.maxCols(), s.col + s.cols - 1));
                l.lastRow = std::max(l.lastRow, std::min(sheet.maxRows(), s.row + s.rows - 1));
            }
    } else {
        l.lastCol = sheet.maxCols();
        l.lastRow = sheet.maxRows();
    }
    // nothing to print (no data, or a sheet without cells) still prints one page of one blank cell
    l.lastCol = std::max(1, l.lastCol);
    l.lastRow = std::max(1, l.lastRow);
    // Holds the left edge of each column from 0 and, as one more entry, the right edge of the
    // last. A hidden column has equal edges and so takes no room.
    l.colX.assign(static_cast<size_t>(l.lastCol + 2), 0);
    for (int c = 0; c <= l.lastCol; ++c)
        l.colX[static_cast<size_t>(c + 1)] =
            l.colX[static_cast<size_t>(c)] + (sheet.colHidden(c) ? 0 : twipsToUnits(colWidthTwips(sheet.colWidth(c)), dpi));
    l.rowY.assign(static_cast<size_t>(l.lastRow + 2), 0);
    for (int r = 0; r <= l.lastRow; ++r)
        l.rowY[static_cast<size_t>(r + 1)] =
            l.rowY[static_cast<size_t>(r)] + (sheet.rowHidden(r) ? 0 : twipsToUnits(rowHeightTwips(sheet.rowHeight(r)), dpi));
    const auto x = [&](int c) { return l.colX[static_cast<size_t>(c)]; };
    const auto y = [&](int r) { return l.rowY[static_cast<size_t>(r)]; };
    l.printable = QRectF(twipsToUnits(p.marginLeft, dpi), twipsToUnits(p.marginTop, dpi),
                         paper.width() - twipsToUnits(p.marginLeft + p.marginRight, dpi),
                         paper.height() - twipsToUnits(p.marginTop + p.marginBottom, dpi));
    // Headings repeat on each page, so their size is taken off the room before the bands are cut,
    // and the bands start at 1.
    const double headW = l.firstCol == 0 ? x(1) - x(0) : 0;
    const double headH = l.firstRow == 0 ? y(1) - y(0) : 0;
    l.colPages = bands(1, l.lastCol, l.printable.width() - headW, [&](int c) { return x(c + 1) - x(c); });
    l.rowPages = bands(1, l.lastRow, l.printable.height() - headH, [&](int r) { return y(r + 1) - y(r); });
    return l;
}

SpanCover::SpanCover(const Sheet& sheet, const PageLayout& pages)
    : sheet_(sheet), firstCol_(pages.firstCol), firstRow_(pages.firstRow), lastCol_(pages.lastCol), lastRow_(pages.lastRow) {
    if (sheet.spans().empty()) return;
    // One entry for each cell in the printed range: 0 for no span, otherwise the span's index plus
    // 1. Without spans the table stays empty, and at() relies on that.
    cover_.assign(static_cast<size_t>(lastCol_ - firstCol_ + 1) * static_cast<size_t>(lastRow_ - firstRow_ + 1), 0);
    const std::vector<Span>& spans = sheet.spans();
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        // Clipped to the printed range, as the index is valid only inside it.
        const int c1 = std::max(s.col, firstCol_), c2 = std::min(s.col + s.cols - 1, lastCol_);
        const int r1 = std::max(s.row, firstRow_), r2 = std::min(s.row + s.rows - 1, lastRow_);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (int& at = cover_[index(c, r)]; at == 0) at = static_cast<int>(i) + 1;  // the first span holds
    }
}

const Span* SpanCover::at(int col, int row) const {
    if (cover_.empty() || col < firstCol_ || col > lastCol_ || row < firstRow_ || row > lastRow_) return nullptr;
    const int i = cover_[index(col, row)];
    return i > 0 ? &sheet_.spans()[static_cast<size_t>(i - 1)] : nullptr;
}

PrintCost printCost(const Sheet& sheet, bool wholeSheet) {
    const QSizeF paper = sheet.print().landscape ? kA4Twips.transposed() : kA4Twips;
    // At 1440 dpi one unit is one twip, which matches the paper size given in twips.
    const PageLayout l = layoutPages(sheet, paper, 1440, wholeSheet);
    PrintCost cost;
    cost.pages = l.pageCount();
    // With 10 columns, 100 rows, both headings, and two pages one below the other, the cells are
    // 1000 + 10 x 2 + 100 x 1 + 2 = 1122.
    const qint64 rowPages = static_cast<qint64>(l.rowPages.size());
    const qint64 colPages = static_cast<qint64>(l.colPages.size());
    // every data cell prints once; the heading row on each page of its columns, the heading column on each page of
    // its rows
    cost.cells = qint64{l.lastCol} * l.lastRow + (l.firstRow == 0 ? qint64{l.lastCol} * rowPages : 0) +
                 (l.firstCol == 0 ? qint64{l.lastRow} * colPages : 0) + (l.firstRow == 0 && l.firstCol == 0 ? cost.pages : 0);
    if (!filePrintCostError(cost).isEmpty()) return cost;  // the texts of a print refused anyway are not counted
    const SpanCover cover(sheet, l);
    for (int r = l.firstRow; r <= l.lastRow; ++r) {
        if (sheet.rowHidden(r)) continue;
        for (int c = l.firstCol; c <= l.lastCol; ++c) {
            if (sheet.colHidden(c)) continue;
            // A span's text is printed from its top left cell, so its other cells are passed over.
            if (const Span* s = cover.at(c, r); s && (s->col != c || s->row != r)) continue;
            const qsizetype n = sheet.text(c, r).size();
            if (n == 0) continue;
            // A heading cell is drawn again on each page across or down, and the corner cell on
            // all of them.
            const qint64 times = (r == 0 ? rowPages : 1) * (c == 0 ? colPages : 1);
            cost.textCells += times;
            cost.characters += times * n;
        }
    }
    cost.characters += cost.pages * (sheet.print().header.size() + sheet.print().footer.size());
    return cost;
}

// Limits are tested in a fixed order and the first one exceeded gives the message; empty text
// means that the print is within them all. printCost also calls this with just the pages and cells
// counted.
QString filePrintCostError(const PrintCost& cost) {
    if (cost.pages > kMaxFilePrintPages)
        return QStringLiteral("its print takes %1 pages (at most %2)").arg(cost.pages).arg(kMaxFilePrintPages);
    if (cost.cells > kMaxFilePrintCells)
        return QStringLiteral("its print draws %1 cells (at most %2)").arg(cost.cells).arg(kMaxFilePrintCells);
    if (cost.textCells > kMaxFilePrintTextCells)
        return QStringLiteral("its print draws %1 texts (at most %2)").arg(cost.textCells).arg(kMaxFilePrintTextCells);
    if (cost.characters > kMaxFilePrintCharacters)
        return QStringLiteral("its print draws %1 characters (at most %2)").arg(cost.characters).arg(kMaxFilePrintCharacters);
    return {};
}

}  // namespace qel::sheet
