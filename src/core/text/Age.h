#pragma once
// Ages from a resident registration number: 13 digits, the birth date YYMMDD in characters 1 to 6, sex and
// century in character 7 (1, 2, 5, 6: 19xx; 3, 4, 7, 8: 20xx; 9, 0: 18xx; odd male, even female).
#include <QDate>
#include <QString>

namespace qel {

// The century digits ("18", "19", "20") that character 7 of a number gives; empty when it has none.
QString centuryOfNumber(const QString& juminNo);
// "남" for an odd seventh digit, "여" for an even one, empty when there is none.
QString sexOfNumber(const QString& juminNo);
// "YYYYMMDD" of a registration number; empty when its seventh character is no digit or the date is none.
QString birthOfNumber(const QString& id);

// Whole years at `at` of someone born on `birth`; -1 when either is no date or `at` lies before the birth.
int wholeYears(const QDate& birth, const QDate& at);

// A date text in any of the forms the program writes ("YYYYMMDD", "YYYY-MM-DD", "YYYY/MM/DD", "YYYY.MM.DD").
QDate parseDateText(const QString& text);

// Age at HDate as years, a point and two-digit months ("15.02"), or "계산불능". HDate is rewritten in place to
// "YYYYMMDD" (today when empty); sex receives "남", "여" or the empty text.
QString Nai_Calc_T(QString& HDate, const QString& JuminNo, QString& sex);

// Age at a date as years, a point and months without leading zeros ("29.11"), or "계산불능". The identity text is
// a registration number or its first six digits.
QString Age_Calc_T(const QString& date, const QString& id);

}  // namespace qel
