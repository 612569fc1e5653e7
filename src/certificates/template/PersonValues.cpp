#include "PersonValues.h"

namespace qel::cert {

QString ageText(const QString& birthDigits, const QString& atDate) {
    const int years = wholeYears(parseDateText(birthDigits), parseDateText(atDate));
    return years < 0 ? QString() : QString::number(years);
}

}  // namespace qel::cert
