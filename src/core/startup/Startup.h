#pragma once
// What start-up hands to the screens: the chart number the chart program put on the clipboard, and the pick
// exchange between a screen and the pickers it opens.
#include <QString>

#include <optional>

namespace qel {

// The chart number handed over at start; emptied when the issued-certificate list opens.
extern QString Start_Chart_No;

// The pick exchange: the caller empties Pick_Code (and Pick_Name, Pick_Value2) and sets Pick_Kind (0 none, 1
// postal code, 2 union, 3 disease, 4 fee), Pick_Tab and Pick_Date; the picker answers in Pick_Code and Pick_Name.
extern QString Pick_Code;
extern QString Pick_Name;
extern QString Pick_Value2;
extern int Pick_Kind;
extern int Pick_Tab;
extern QString Pick_Date;

void Clear_Pick();

// The hand-over in a clipboard text longer than four characters that begins with "DIAG" (exactly): the rest, as it
// stands (not trimmed). Nothing for any other text. Where the chart number goes into a query it is a bound value,
// and one holding a control character is left off Ordex's arguments.
std::optional<QString> handoverChartNo(const QString& clipboardText);

}  // namespace qel
