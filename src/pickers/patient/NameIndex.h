#pragma once
// The name index of the patient finder: searches of the patient register by chart number, name, registration
// number, household head's name or registration number.
#include <QString>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// The search boxes, in order.
enum class NameBox { ChartNo = 0, Name = 1, Id = 2, HeadName = 3, HeadId = 4 };

constexpr int kNameIndexMaxRows = 301;

// Empties the result sheet (30 rows) and writes the patients the box's text finds, at most 301: a number box
// finds its text up to the text followed by "9" (text order), a name box the name equal to the text or, with
// the similar-name search, containing it. Columns: 1 chart number, 2 name, 3 number, 4 head's name, 5 head's
// number, 6 phone, 7 address.
db::DbError searchNameIndex(sheet::Sheet& result, NameBox box, const QString& text, bool similar);
// The patient search of the reservations tab (NmSpread): a number box finds the numbers that begin with the text, a
// name box the names that contain it; every match is written.
db::DbError searchReservationPatients(sheet::Sheet& result, NameBox box, const QString& text);

// The similar-name switch of "c:\qel\persrch.ini": its first character "1" ticks it.
inline const QString kSimilarSwitchFile = QStringLiteral("c:\\qel\\persrch.ini");
bool readSimilarSwitch(bool& ticked);  // false when there is no such file
bool writeSimilarSwitch(bool ticked);  // false, the file as it was, when it could not be written whole

}  // namespace qel::pickers
