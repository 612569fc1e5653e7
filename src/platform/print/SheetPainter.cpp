/*
 * Paints a laid-out sheet page by page onto a given QPainter, in device pixels at the setup's dpi.
 * The constructor works out the page bands and merged cells once; paintPage then picks the bands
 * of one page and draws data cells, headings, the outer border, and the header and footer, in that
 * order. Cell positions come from cellRect, fonts and alignment from the cell's format, and the
 * final type size from fitText. Texts drawn can be reported to a list, which is how a caller
 * learns what was cut.
 */
#include "platform/print/SheetPainter.h"

#include <algorithm>

#include "platform/print/CellLook.h"
#include "platform/print/Colours.h"
#include "platform/print/TextFit.h"
#include "platform/sheet/PrintText.h"

namespace qel::print {

using sheet::BorderStyle;
using sheet::CellFormat;
using sheet::CellType;

namespace {

// A check cell: a box at the left of the cell, ticked when the cell holds a number other than 0.
void paintCheck(QPainter& painter, const QRectF& inner, bool checked, const QColor& colour, double thin, double dpi) {
    // Four fifths of the cell's height, at most 3.2 mm: at 300 dpi the limit is 37.8 pixels, so a
    // cell 40 high gets a box of 32.
    const double side = std::min(inner.height() * 0.8, 3.2 / 25.4 * dpi);
    if (side <= 0) return;
    const QRectF box(inner.left(), inner.center().y() - side / 2, side, side);
    painter.setPen(QPen(colour, thin));
    painter.drawRect(box);
    if (!checked) return;
    painter.setPen(QPen(colour, thin * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {box.topLeft() + QPointF(side * 0.2, side * 0.5), box.topLeft() + QPointF(side * 0.42, side * 0.75),
                            box.topLeft() + QPointF(side * 0.8, side * 0.25)};
    painter.drawPolyline(tick, 3);
}

}  // namespace

SheetPainter::SheetPainter(const sheet::Sheet& sheet, const PageSetup& setup)
    : sheet_(sheet),
      setup_(setup),
      pages_(sheet::layoutPages(sheet, setup.pageSize, setup.dpi)),
      spans_(sheet, pages_) {}

// origin is where the band's first data cell starts. With x(5) = 400, x(7) = 600, a band from
// column 5 and origin at 100, column 7 starts at 300. Column 0 and row 0 lie just before origin
// whatever the band. Edges are capped at the end of the printed range, so a merged cell reaching
// past it stops there.
QRectF SheetPainter::cellRect(int col, int row, const Band& cols, const Band& rows, const QPointF& origin) const {
    auto left = [&](int c) { return c == 0 ? origin.x() - (x(1) - x(0)) : origin.x() + x(std::min(c, pages_.lastCol + 1)) - x(cols.first); };
    auto top = [&](int r) { return r == 0 ? origin.y() - (y(1) - y(0)) : origin.y() + y(std::min(r, pages_.lastRow + 1)) - y(rows.first); };
    int c2 = col;
    int r2 = row;
    if (const sheet::Span* s = spans_.at(col, row); s && s->col == col && s->row == row) {
        c2 = col + s->cols - 1;
        r2 = row + s->rows - 1;
    }
    const double l = left(col);
    const double t = top(row);
    // The heading's far edge is origin itself: left(1) would be measured from the band's first
    // column and land too far left on later pages.
    const double rgt = col == 0 ? origin.x() : left(c2 + 1);
    const double btm = row == 0 ? origin.y() : top(r2 + 1);
    return QRectF(QPointF(l, t), QPointF(rgt, btm));
}

void SheetPainter::paintPage(QPainter& painter, int page, std::vector<DrawnText>* drawn) const {
    const sheet::PrintSettings& p = sheet_.print();
    const double d = setup_.dpi;
    // Pages run down first, then across: with 3 row bands and 2 column bands, page 4 (counted from
    // 0) is row band 1, column band 1.
    const Band& rows = pages_.rowPages[static_cast<size_t>(page) % pages_.rowPages.size()];
    const Band& cols = pages_.colPages[static_cast<size_t>(page) / pages_.rowPages.size()];
    // Room for the headings is kept on every page when the printed range starts at 0, as they are
    // repeated there.
    const double headW = pages_.firstCol == 0 ? x(1) - x(0) : 0;
    const double headH = pages_.firstRow == 0 ? y(1) - y(0) : 0;
    const QPointF origin = pages_.printable.topLeft() + QPointF(headW, headH);
    const QRectF dataArea(origin, QPointF(origin.x() + x(cols.last + 1) - x(cols.first), origin.y() + y(rows.last + 1) - y(rows.first)));
    const double pad = 0.4 / 25.4 * d;
    // A thin line is 1.5 pixels at 300 dpi and 6 at 1200, but never under 1.
    const double thin = std::max(1.0, d / 200.0);

    auto paintCell = [&](int c, int r) {
        if (sheet_.colHidden(c) || sheet_.rowHidden(r)) return;
        // Only the top left cell of a merged area paints, over the whole area; the cells it covers
        // are skipped.
        if (const sheet::Span* s = spans_.at(c, r); s && (s->col != c || s->row != r)) return;
        const QRectF rect = cellRect(c, r, cols, rows, origin);
        if (rect.width() <= 0 || rect.height() <= 0) return;
        const CellFormat f = sheet_.effective(c, r);
        const bool heading = c == 0 || r == 0;
        QColor back = p.colour ? toQColor(f.back) : QColor(Qt::white);
        if (heading && p.shadows) back = QColor(224, 224, 224);
        // Pen, font and above all the clip set for this cell must not reach the next one.
        painter.save();
        // White is left to the paper, and a negative colour value gives an invalid colour, which
        // is not filled either.
        if (back.isValid() && back != QColor(Qt::white)) painter.fillRect(rect, back);
        if (p.gridLines || heading) {
            painter.setPen(QPen(QColor(160, 160, 160), thin * 0.5));
            painter.drawRect(rect);
        }
        // The index is the side, in the order of the lines table below: 0 left, 1 top, 2 right, 3
        // bottom. Both must keep the same order.
        for (size_t side = 0; side < 4; ++side) {
            const BorderStyle b = f.border[side];
            if (b == BorderStyle::None || b == BorderStyle::Inherit) continue;
            QPen pen(p.colour ? toQColor(f.borderColour[side]) : QColor(Qt::black), b == BorderStyle::Thick ? thin * 2.5 : thin);
            if (b == BorderStyle::Dotted) pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            const QLineF lines[] = {{rect.topLeft(), rect.bottomLeft()}, {rect.topLeft(), rect.topRight()},
                                    {rect.topRight(), rect.bottomRight()}, {rect.bottomLeft(), rect.bottomRight()}};
            painter.drawLine(lines[side]);
        }
        const QString text = sheet_.text(c, r);
        const QColor ink = p.colour ? toQColor(f.fore) : QColor(Qt::black);
        const Qt::Alignment align = alignmentOf(f, text);
        // the indent keeps a text that far from the side it stands against: the left, or the right for one aligned right
        const double indent = std::min(twipsToDevice(colWidthTwips(std::max(0.0, f.indent)), d), rect.width() / 2);
        // A check box stands at the left whatever the alignment, so its indent is taken from the
        // left too.
        const bool fromRight = f.type != CellType::Check && align.testFlag(Qt::AlignRight);
        const QRectF inner = rect.adjusted(pad + (fromRight ? 0 : indent), 0, -pad - (fromRight ? indent : 0), 0);
        // A heading above or beside check cells still shows its text.
        if (f.type == CellType::Check && !heading) {
            painter.setClipRect(rect);
            paintCheck(painter, inner, sheet_.value(c, r) != 0, ink, thin, d);
        } else if (!text.isEmpty()) {
            int flags = align.toInt();
            if (f.wrap > 0) flags |= Qt::TextWordWrap;
            // The font, flags and vertical shift belong together, so the drawing below has to use
            // all three from this fit. It is measured for the device painted on.
            const TextFit fit = fitText(text, fontOf(f), flags, inner, painter.device());
            painter.setFont(fit.font);
            painter.setPen(ink);
            painter.setClipRect(rect);
            painter.drawText(inner.translated(0, fit.dy), fit.flags, text);
            if (drawn) drawn->push_back({page, c, r, text, inner, fit.font.pointSizeF(), fit.whole});
        }
        painter.restore();
    };

    // Headings come after the data and the corner last, so where edges meet the heading's lines
    // lie on top.
    for (int r = rows.first; r <= rows.last; ++r)
        for (int c = cols.first; c <= cols.last; ++c) paintCell(c, r);
    if (pages_.firstRow == 0)
        for (int c = cols.first; c <= cols.last; ++c) paintCell(c, 0);
    if (pages_.firstCol == 0)
        for (int r = rows.first; r <= rows.last; ++r) paintCell(0, r);
    if (pages_.firstRow == 0 && pages_.firstCol == 0) paintCell(0, 0);

    if (p.border) {
        painter.save();
        painter.setPen(QPen(Qt::black, thin));
        // Stretched back over the headings, which dataArea leaves out.
        painter.drawRect(dataArea.adjusted(-headW, -headH, 0, 0));
        painter.restore();
    }

    auto band = [&](const QString& codes, bool top) {
        if (codes.isEmpty()) return;
        const sheet::PrintText t = sheet::expandPrintText(codes, page + 1, pageCount());
        if (t.isEmpty()) return;
        CellFormat f = sheet_.sheetFormat();
        if (!t.fontName.isEmpty()) f.fontName = t.fontName;
        // The styles come from the header or footer codes alone, while font name and size fall
        // back to the sheet's format when the codes give none.
        f.bold = t.bold;
        f.italic = t.italic;
        f.underline = t.underline;
        if (t.fontSize > 0) f.fontSize = t.fontSize;
        painter.save();
        painter.setFont(fontOf(f));
        painter.setPen(Qt::black);
        const double m = twipsToDevice(top ? p.marginTop : p.marginBottom, d);
        // The strip is the margin itself: a top margin of 1440 twips at 300 dpi gives the topmost
        // 300 pixels of the page.
        const QRectF area(pages_.printable.left(), top ? 0 : setup_.pageSize.height() - m, pages_.printable.width(), m);
        const std::pair<const QString*, int> parts[] = {{&t.left, Qt::AlignLeft}, {&t.center, Qt::AlignHCenter}, {&t.right, Qt::AlignRight}};
        for (const auto& [s, align] : parts) {
            if (s->isEmpty()) continue;
            painter.drawText(area, align | Qt::AlignVCenter, *s);
            // Column and row -1 mark a header or footer text. It is not fitted and is recorded as
            // whole, so it does not show up among the cut texts.
            if (drawn) drawn->push_back({page, -1, -1, *s, area, painter.font().pointSizeF(), true});
        }
        painter.restore();
    };
    band(p.header, true);
    band(p.footer, false);
}

}  // namespace qel::print
