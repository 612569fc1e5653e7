#pragma once
// What the patient block takes of a resident registration number: the birth date with the century of the seventh
// digit (1, 2, 5, 6: 19xx; 3, 4, 7, 8: 20xx; 9, 0: 18xx), and ages in whole years from a birth date, never from a
// number made up of one.
#include <QDate>
#include <QString>

#include "core/text/Age.h"

namespace qel::cert {

// birthOfNumber ("YYYYMMDD" of a registration number) and wholeYears (whole years between two dates), as the
// patient block and the kinds use them.
using qel::birthOfNumber;
using qel::wholeYears;

// The whole years as a box shows them: empty when they cannot be told.
QString ageText(const QString& birthDigits, const QString& atDate);

// A number laid into a picture ("######-#######"): each run of the picture's "#" takes as many characters of the
// number as it has places, trimmed, and every other character of the picture stands as it is, also where the number
// has ended ("750320-1123455"; a number of five characters "75032-", none "-"). Characters past the picture's places
// are left out.
QString numberInPicture(const QString& number, const QString& picture);

}  // namespace qel::cert
