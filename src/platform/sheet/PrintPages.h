#pragma once
// How a sheet falls onto printed pages, worked out without painting: what prints (the data up to its last cell,
// or the whole sheet), the offsets of its columns and rows, and the bands of columns and rows that each page
// holds, pages going down, then across. The sheet painter draws by it; a layout or report file is measured by it
// before it is taken, so that a file whose print would cost far more than a form's never reaches the printer.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

#include "platform/sheet/Sheet.h"

namespace qel::sheet {

// Twips and the sheet's units in a page's units, `dpi` of them an inch.
double twipsToUnits(double twips, double dpi);
double colWidthTwips(double width);    // a character unit is 105 twips
double rowHeightTwips(double height);  // points

struct PageBand {
    int first, last;  // columns or rows of the sheet
};

struct PageLayout {
    QRectF printable;  // the paper within the sheet's margins, in the page's units
    int firstCol = 1, lastCol = 1, firstRow = 1, lastRow = 1;  // 0 first: the headings print
    std::vector<double> colX, rowY;  // offsets in the page's units, index col / row, one more at the end
    std::vector<PageBand> rowPages, colPages;
    qint64 pageCount() const { return static_cast<qint64>(rowPages.size()) * static_cast<qint64>(colPages.size()); }
};

// The pages of the sheet on paper of `paper` (the whole sheet of paper, in units of `dpi` an inch), within the
// sheet's margins. `wholeSheet` prints every column and row whatever the sheet's usedatamax says.
PageLayout layoutPages(const Sheet& sheet, const QSizeF& paper, double dpi, bool wholeSheet = false);

// Which span holds each cell a print draws, looked up at once (the spans of the sheet, the first one added where
// they overlap); worked out once per print over the cells it prints.
class SpanCover {
public:
    SpanCover(const Sheet& sheet, const PageLayout& pages);
    // The span holding the cell; null when none does or the cell does not print.
    const Span* at(int col, int row) const;

private:
    size_t index(int col, int row) const {
        return static_cast<size_t>(row - firstRow_) * static_cast<size_t>(lastCol_ - firstCol_ + 1) + static_cast<size_t>(col - firstCol_);
    }
    const Sheet& sheet_;
    int firstCol_, firstRow_, lastCol_, lastRow_;
    std::vector<int> cover_;  // 1 + the span's place in the sheet's spans, 0 for none; empty without spans
};

// What one print of a sheet costs: its pages, the cells drawn on them (the headings on every page), and of those
// the cells that hold a text with the characters of those texts (the page header and footer on every page).
struct PrintCost {
    qint64 pages = 0;
    qint64 cells = 0;
    qint64 textCells = 0;
    qint64 characters = 0;
};

// The most a print of a layout or report file may cost; a certificate's form costs a few hundredths of it. Each
// bound keeps a print within about a second (a text that must be fitted to its cell is the dearest part).
inline constexpr qint64 kMaxFilePrintPages = 20;
inline constexpr qint64 kMaxFilePrintCells = 100'000;
inline constexpr qint64 kMaxFilePrintTextCells = 5'000;
inline constexpr qint64 kMaxFilePrintCharacters = 100'000;

// The cost of printing the sheet on A4 (upright or across, as the sheet says).
PrintCost printCost(const Sheet& sheet, bool wholeSheet);
// What the cost exceeds, in the words of a refusal; empty when a file's print may cost that much.
QString filePrintCostError(const PrintCost& cost);

}  // namespace qel::sheet
