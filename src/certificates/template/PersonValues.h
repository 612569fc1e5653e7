#pragma once
// What the patient block takes of a resident registration number: the birth date with the century of the seventh
// digit (1, 2, 5, 6: 19xx; 3, 4, 7, 8: 20xx; 9, 0: 18xx), and ages in whole years from a birth date, never from a
// number made up of one.
#include <QDate>
#include <QString>

namespace qel::cert {

// "YYYYMMDD" of a registration number; empty when its seventh character is no digit or the date is none.
QString birthOfNumber(const QString& id);

// Whole years at `at` of someone born on `birth`; -1 when either is no date or `at` lies before the birth.
int wholeYears(const QDate& birth, const QDate& at);

// The whole years as a box shows them: empty when they cannot be told.
QString ageText(const QString& birthDigits, const QString& atDate);

}  // namespace qel::cert
