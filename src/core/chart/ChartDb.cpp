/*
 * Joins setup text and month without a separator, reading the setting anew at each call.
 */
#include "core/chart/ChartDb.h"

#include "core/setup/SetupValues.h"
#include "platform/text/VbText.h"

namespace qel {

QString chartDbPath(const QString& yymm) { return text::trimBlanks(Setup_Value[30]) + yymm; }

}  // namespace qel
