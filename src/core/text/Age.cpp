/*
 * Reads the birth date, century and sex out of a resident number: six digits yyMMdd, then a digit
 * that stands for century and sex. Both age functions find the birth through birthDateOf and
 * answer kNoAge when there is none or it lies after the reference date. They count months
 * differently, so their results are not interchangeable.
 */
#include "core/text/Age.h"

#include "platform/text/VbText.h"

namespace qel {

namespace {

const QString kNoAge = QStringLiteral("계산불능");

int seventhDigit(const QString& n) {
    // The number must come without a hyphen: in "900101-1" the seventh character is the hyphen,
    // which gives -1 and so neither century nor sex.
    if (n.size() < 7 || !n[6].isDigit()) return -1;
    return n[6].digitValue();
}

// The birth date of the first six digits in a century, or an invalid date.
QDate birthIn(const QString& century, const QString& id) {
    return QDate::fromString(century + id.left(6), QStringLiteral("yyyyMMdd"));
}

// The birth date of a number: its century from character 7, or, without one, the later of the two centuries
// that does not put the birth after `at`.
QDate birthDateOf(const QString& id, const QDate& at) {
    const QString century = centuryOfNumber(id);
    if (!century.isEmpty()) return birthIn(century, id);
    // At a date in 2024, "150301" gives 2015, while "900101" would be 2090, after that date, and
    // so falls back to 1990.
    const QDate in20 = birthIn(QStringLiteral("20"), id);
    if (in20.isValid() && in20 <= at) return in20;
    return birthIn(QStringLiteral("19"), id);
}

}  // namespace

QString centuryOfNumber(const QString& juminNo) {
    switch (seventhDigit(juminNo)) {
        case 1:
        case 2:
        case 5:
        case 6:
            return QStringLiteral("19");
        case 3:
        case 4:
        case 7:
        case 8:
            return QStringLiteral("20");
        case 9:
        case 0:
            return QStringLiteral("18");
        default:
            return {};
    }
}

QString sexOfNumber(const QString& juminNo) {
    const int d = seventhDigit(juminNo);
    if (d < 0) return {};
    // Odd digits are male and even ones female, in each century.
    return d % 2 == 1 ? QStringLiteral("남") : QStringLiteral("여");
}

// Does not guess a century as birthDateOf does: without a usable seventh digit the result is
// empty.
QString birthOfNumber(const QString& id) {
    const QString century = centuryOfNumber(id);
    if (century.isEmpty() || id.size() < 6) return {};
    const QString birth = century + id.left(6);
    return QDate::fromString(birth, QStringLiteral("yyyyMMdd")).isValid() ? birth : QString();
}

int wholeYears(const QDate& birth, const QDate& at) {
    if (!birth.isValid() || !at.isValid() || at < birth) return -1;
    int years = at.year() - birth.year();
    // A birthday not yet reached takes a year off: born 2000-02-29, the age on 2023-02-28 is 22.
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day())) --years;
    return years;
}

QDate parseDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() == 8) return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    // Both separators must be the same and month and day have two digits: "2024-03-10" is read,
    // "2024/03-10" and "2024-3-10" are not.
    if (t.size() == 10 && (t[4] == u'-' || t[4] == u'/' || t[4] == u'.') && t[7] == t[4]) {
        QString digits = t;
        digits.remove(t[4]);
        return QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    }
    return {};
}

QString Nai_Calc_T(QString& HDate, const QString& JuminNo, QString& sex) {
    // The caller's date is rewritten as yyyyMMdd, which the toInt() below depends on; a blank one
    // becomes today, and an unreadable one stays and ends in kNoAge.
    if (HDate.size() != 8) {
        const QDate d = parseDateText(HDate);
        if (d.isValid()) HDate = d.toString(QStringLiteral("yyyyMMdd"));
        else if (HDate.trimmed().isEmpty()) HDate = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    }
    const QString id = text::trimBlanks(JuminNo);
    // Set before the checks, so the caller gets the sex even when no age can be worked out.
    sex = sexOfNumber(id);
    const QDate at = parseDateText(HDate);
    if (!at.isValid()) return kNoAge;
    const QDate birth = birthDateOf(id, at);
    if (!birth.isValid() || birth > at) return kNoAge;
    // Counts calendar months without looking at the day: from 1990-01-20 to 2024-03-10 it is 410,
    // which gives "34.02".
    const int months = (at.year() - birth.year()) * 12 + (at.month() - birth.month());
    // The difference of two yyyyMMdd numbers divided by 10000 gives full years: 20240310 -
    // 19900320 = 339990, so 33.
    const int years = (HDate.toInt() - birth.toString(QStringLiteral("yyyyMMdd")).toInt()) / 10000;
    if (months / 12 == years) return QString::number(years) + u'.' + QStringLiteral("%1").arg(months % 12, 2, 10, QChar(u'0'));
    // Reached when the birthday falls later in the reference month: 408 months make 34 years but
    // only 33 are full, so the answer is "33.11".
    return QString::number(years) + QStringLiteral(".11");
}

QString Age_Calc_T(const QString& date, const QString& id) {
    const QDate at = parseDateText(date);
    const QString n = text::trimBlanks(id);
    if (n.size() < 6 || !at.isValid()) return kNoAge;
    const QDate birth = birthDateOf(n, at);
    if (!birth.isValid() || birth > at) return kNoAge;
    int years = at.year() - birth.year();
    int months = at.month() - birth.month();
    // Only full months count here: from 1990-01-20 to 2024-03-10 the result is "34.1", with the
    // month not padded to two digits.
    if (at.day() - birth.day() < 0) --months;
    // Borrows a year: from 1990-03-20 to 2024-03-10 the months are -1, which becomes 11 and
    // "33.11".
    if (months < 0) {
        months += 12;
        --years;
    }
    return QString::number(years) + u'.' + QString::number(months);
}

}  // namespace qel
