#pragma once
// How a cell's format looks, the same on screen and on paper: its font and where its text sits.
#include <QFont>
#include <QString>

#include "platform/sheet/CellFormat.h"

namespace qel::print {

// The format's font; NanumGothic and 9 points where the format names none.
QFont fontOf(const sheet::CellFormat& f);
// The program's own font, the one a cell that names none has: the windows and their texts are sized for it.
QFont programFont();
// Where `text` sits in a cell of format `f`: the general alignment puts a number, and any text of a number cell,
// to the right and the rest to the left.
Qt::Alignment alignmentOf(const sheet::CellFormat& f, const QString& text);

}  // namespace qel::print
