#pragma once
// How a cell's text fits its cell on paper: at the cell's font when it fits, else at a smaller size on one line
// or wrapped within the cell's height, whichever keeps the larger type, down to a floor. A text that does not fit
// even so is drawn at the floor and marked, so that its cut is told and never passes silently.
//
// One line fits when its glyphs do: a font's line (its ascent and descent, room for accents a form's text may not
// have) can be taller than a row that holds the text itself, notably where another font stands in for the one a
// form names. Such a line keeps its type and is moved just enough for its glyphs to stand inside the cell.
#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace qel::print {

// The smallest type a cell's text is shrunk to, in points.
inline constexpr double kFloorPointSize = 6.0;

struct TextFit {
    QFont font;
    int flags = 0;       // Qt alignment and wrap flags for QPainter::drawText
    bool whole = true;   // false: the text does not fit its cell even at the floor
    double dy = 0;       // device units to move the room down (up when negative) before drawing into it
};

// `flags` carries the cell's alignment (and Qt::TextWordWrap when the cell wraps); measured on `device`.
TextFit fitText(const QString& text, const QFont& font, int flags, const QRectF& room, QPaintDevice* device);

}  // namespace qel::print
