/*
 * Turns 64-bit amounts into comma-grouped text and back; a cell that holds no whole number counts
 * as 0.
 */
#include "Amounts.h"

namespace qel::pickers {

QString groupedAmount(qint64 v) {
    QString digits = QString::number(v < 0 ? -v : v);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4, then
    // at 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
    return v < 0 ? u'-' + digits : digits;
}

QString pictureAmount(qint64 v) { return v == 0 ? QString() : groupedAmount(v); }

qint64 amountOf(const QString& cell) {
    QString digits = cell;
    digits.remove(u',').remove(u' ');
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace qel::pickers
