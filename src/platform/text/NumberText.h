#pragma once
// The text of a number stored in a single-precision field, as the original shows it.
#include <QString>

namespace qel::text {

// The value rounded to single precision, in at most seven significant digits ("1.5", "0.1", "0.3333333").
QString singleText(double value);

}  // namespace qel::text
