#pragma once
// The expected treatment period of the injury certificate: a cell typed through a picture, "nnnn년 99월 99일",
// ten blanks, the wording "수상일로부터" (from the day of the injury) or "진단일로부터" (from the day of the
// diagnosis) and "9999일". Qt Core only.
#include <QString>

namespace qel::cert::injury {

enum Wording { FromInjury = 0, FromDiagnosis = 1 };

// The cell's picture for a wording.
QString periodPicture(Wording w);
// The cell's text with the other wording replaced by `w` (a text holding neither stays as it is).
QString withWording(const QString& text, Wording w);
// A period whose month (characters 7 and 8) is above 12 or whose day (characters 11 and 12) is above 31 is refused,
// and so is a day its month never has (02월 30일; 02월 29일 of a year typed whole that is no leap year). An empty
// cell, a month or a day left blank and a blank year pass.
bool periodAccepted(const QString& text);
// The wording a stored period was written with: "수상일" in it, from the injury; else from the diagnosis.
Wording storedWording(const QString& stored);
// A stored period as the cell shows it again: the store trimmed the blanks of an empty or short year away, so the
// year is put back into the picture's four positions, blanks before it, and the month and the day stand where
// the picture has them; a text without "년" gets four blanks before it. A blank period is an empty cell.
QString periodAsLoaded(const QString& stored);

}  // namespace qel::cert::injury
