#pragma once
// The chart system's monthly chart databases.
#include <QString>

namespace qel {

// The setting of the monthly chart database of the month "YYMM": setup code 30, trimmed, followed by the month.
QString chartDbPath(const QString& yymm);

}  // namespace qel
