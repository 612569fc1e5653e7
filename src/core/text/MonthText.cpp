/*
 * Joins characters 1 to 4 and 6 to 7: "2024-03-15" gives "202403".
 */
#include "core/text/MonthText.h"

namespace qel {

QString monthOfDate(QStringView date) { return date.left(4).toString() + date.mid(5, 2).toString(); }

}  // namespace qel
