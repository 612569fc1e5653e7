#pragma once
// Won amounts as the finder's lists and receipts show them; sums are kept in 64-bit integers, so totals are exact.
#include <QString>

namespace qel::pickers {

// With thousands separators: 1234567 gives "1,234,567", 0 gives "0".
QString groupedAmount(qint64 v);
// As a picture of '#' digits with separators ("###,###,###"): like groupedAmount, but 0 gives an empty text.
QString pictureAmount(qint64 v);
// The whole number a cell holds, separators and blanks ignored; 0 when it holds none.
qint64 amountOf(const QString& cell);

}  // namespace qel::pickers
