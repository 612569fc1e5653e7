#pragma once
// The original's colour values (&H00BBGGRR, or a Windows system colour &H800000nn) as Qt colours.
#include <QColor>

namespace qel::print {

QColor toQColor(qint64 value);

}  // namespace qel::print
