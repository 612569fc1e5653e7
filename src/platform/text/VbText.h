#pragma once
// The original's text primitives: blank trimming and the leading-number reading of numeric text.
#include <QString>
#include <QStringView>

namespace qel::text {

// Removes ASCII blanks (not tabs or line breaks) at both ends, as the original's Trim does.
QString trimBlanks(QStringView s);
QString trimBlanksLeft(QStringView s);
QString trimBlanksRight(QStringView s);

// The number at the start of a text: blanks, tabs and line feeds are skipped, then an optional sign, digits,
// a decimal point and an exponent are read as far as they go; 0 when the text does not start with a number.
double leadingNumber(QStringView s);

// The leading number as a whole number, its fraction cut off; `fallback` when the text does not start with a
// number or the number lies outside the range of int ("9e99" written by another program).
int leadingInt(QStringView s, int fallback = 0);

// The number a text holds as a whole (blanks around allowed); false when it holds anything else.
bool isNumeric(QStringView s);

}  // namespace qel::text
