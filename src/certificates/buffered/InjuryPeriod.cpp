/*
 * Checks, rewords and reloads the text of a treatment period, handled as one string with fixed
 * positions: year at 0, month at 6, day at 10. periodPicture sets these positions, periodAccepted
 * reads them, and periodAsLoaded restores them in a stored text that lost its leading blanks.
 */
#include "InjuryPeriod.h"

#include <QDate>

#include <algorithm>

#include "platform/text/VbText.h"

namespace qel::cert::injury {

namespace {

// Indexed by Wording, so that 1 - w in withWording is the other wording; a third entry would break
// that.
const QString kWording[] = {QStringLiteral("수상일로부터"), QStringLiteral("진단일로부터")};
constexpr int kYearPositions = 4;

int numberAt(const QString& text, qsizetype at) { return static_cast<int>(text::leadingNumber(QStringView(text).mid(at, 2))); }

}  // namespace

QString periodPicture(Wording w) {
    return QStringLiteral("nnnn년 99월 99일") + QString(10, u' ') + kWording[w] + QStringLiteral(" 9999일");
}

QString withWording(const QString& text, Wording w) {
    QString out = text;
    return out.replace(kWording[1 - w], kWording[w]);
}

bool periodAccepted(const QString& text) {
    const int month = numberAt(text, 6), day = numberAt(text, 10);
    if (month > 12 || day > 31) return false;
    if (month == 0 || day == 0) return true;  // not typed: nothing to tell the day by
    // the year counts only when its four positions are typed whole; without one February has its 29th
    const QStringView year = QStringView(text).left(kYearPositions);
    const bool wholeYear = year.size() == kYearPositions && std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); });
    const int y = wholeYear ? year.toInt() : 0;
    // 2000 is a leap year, so 02월 29일 passes without a year; a typed 0000 takes it too, as QDate
    // has no year 0.
    return day <= QDate(y > 0 ? y : 2000, month, 1).daysInMonth();
}

Wording storedWording(const QString& stored) {
    return stored.contains(QStringLiteral("수상일")) ? FromInjury : FromDiagnosis;
}

QString periodAsLoaded(const QString& stored) {
    const QString s = text::trimBlanks(stored);
    if (s.isEmpty()) return {};
    const qsizetype k = s.indexOf(u'년');
    if (k < 0) return QString(kYearPositions, u' ') + s;
    const QString year = s.left(std::min<qsizetype>(k, kYearPositions));
    // "24년 03월 05일" gets two blanks before it, which brings the month back to position 6.
    return QString(kYearPositions - year.size(), u' ') + year + s.mid(k);
}

}  // namespace qel::cert::injury
