#include "PersonValues.h"

#include "core/text/Age.h"

namespace qel::cert {

QString birthOfNumber(const QString& id) {
    const QString century = centuryOfNumber(id);
    if (century.isEmpty() || id.size() < 6) return {};
    const QString birth = century + id.left(6);
    return QDate::fromString(birth, QStringLiteral("yyyyMMdd")).isValid() ? birth : QString();
}

int wholeYears(const QDate& birth, const QDate& at) {
    if (!birth.isValid() || !at.isValid() || at < birth) return -1;
    int years = at.year() - birth.year();
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day())) --years;
    return years;
}

QString ageText(const QString& birthDigits, const QString& atDate) {
    const int years = wholeYears(parseDateText(birthDigits), parseDateText(atDate));
    return years < 0 ? QString() : QString::number(years);
}

}  // namespace qel::cert
