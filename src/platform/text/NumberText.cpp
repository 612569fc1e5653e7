/*
 * Rounds to float, then to seven digits: 12345678 gives "1.234568e+07".
 */
#include "platform/text/NumberText.h"

namespace qel::text {

QString singleText(double value) { return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7); }

}  // namespace qel::text
