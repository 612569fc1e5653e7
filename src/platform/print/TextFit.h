#pragma once
// How a cell's text fits its cell on paper: at the cell's font when it fits, else at a smaller size on one line
// or wrapped within the cell's height, whichever keeps the larger type, down to a floor. A text that does not fit
// even so is drawn at the floor and marked, so that its cut is told and never passes silently.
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
};

// `flags` carries the cell's alignment (and Qt::TextWordWrap when the cell wraps); measured on `device`.
TextFit fitText(const QString& text, const QFont& font, int flags, const QRectF& room, QPaintDevice* device);

}  // namespace qel::print
