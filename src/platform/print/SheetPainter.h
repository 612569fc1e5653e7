#pragma once
// Paints a sheet onto pages (a printer or a PDF) as the form it holds: cell sizes in the sheet's units, its
// fonts, borders, spans and colours, the print options of the sheet, pages down then across, the page header
// and footer.
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include "platform/sheet/PrintPages.h"
#include "platform/sheet/Sheet.h"

namespace qel::print {

// A text the painter drew (for the tests, and for a record of what was printed).
struct DrawnText {
    int page;
    int col, row;  // -1 for the header and footer
    QString text;
    QRectF rect;   // device units
    double pointSize = 0;  // the type it was drawn at (a text too long for its cell is made smaller or wrapped)
    bool whole = true;     // false: it did not fit its cell even at the smallest type, and was cut
};

struct PageSetup {
    QSizeF pageSize;  // the whole page, device units
    double dpi = 1200;
};

// Twips and the sheet's units in device units.
inline double twipsToDevice(double twips, double dpi) { return sheet::twipsToUnits(twips, dpi); }
using sheet::colWidthTwips;
using sheet::rowHeightTwips;

class SheetPainter {
public:
    SheetPainter(const sheet::Sheet& sheet, const PageSetup& setup);

    int pageCount() const { return static_cast<int>(pages_.pageCount()); }
    // Paints page `page` (0-based) with `painter`; appends the texts it drew to `drawn` when given.
    void paintPage(QPainter& painter, int page, std::vector<DrawnText>* drawn = nullptr) const;

private:
    using Band = sheet::PageBand;
    QRectF cellRect(int col, int row, const Band& cols, const Band& rows, const QPointF& origin) const;
    double x(int col) const { return pages_.colX[static_cast<size_t>(col)]; }
    double y(int row) const { return pages_.rowY[static_cast<size_t>(row)]; }

    const sheet::Sheet& sheet_;
    PageSetup setup_;
    sheet::PageLayout pages_;  // in device units
    sheet::SpanCover spans_;
};

}  // namespace qel::print
