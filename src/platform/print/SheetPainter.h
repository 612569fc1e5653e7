#pragma once
// Paints a sheet onto pages (a printer or a PDF) as the form it holds: cell sizes in the sheet's units, its
// fonts, borders, spans and colours, the print options of the sheet, pages down then across, the page header
// and footer.
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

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
double twipsToDevice(double twips, double dpi);
double colWidthTwips(double width);   // a character unit is 105 twips
double rowHeightTwips(double height); // points

class SheetPainter {
public:
    SheetPainter(const sheet::Sheet& sheet, const PageSetup& setup);

    int pageCount() const { return static_cast<int>(rowPages_.size() * colPages_.size()); }
    // Paints page `page` (0-based) with `painter`; appends the texts it drew to `drawn` when given.
    void paintPage(QPainter& painter, int page, std::vector<DrawnText>* drawn = nullptr) const;

private:
    struct Band {
        int first, last;  // cells of the sheet
    };
    void paginate();
    QRectF cellRect(int col, int row, const Band& cols, const Band& rows, const QPointF& origin) const;
    double x(int col) const { return colX_[static_cast<size_t>(col)]; }
    double y(int row) const { return rowY_[static_cast<size_t>(row)]; }

    const sheet::Sheet& sheet_;
    PageSetup setup_;
    QRectF printable_;
    int firstCol_, lastCol_, firstRow_, lastRow_;
    std::vector<double> colX_, rowY_;  // cumulative offsets in device units, index = col/row (+1 at the end)
    std::vector<Band> rowPages_, colPages_;
};

}  // namespace qel::print
