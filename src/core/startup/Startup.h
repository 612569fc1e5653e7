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

// The hand-over in a clipboard text: "DIAG" (exactly) followed by the chart number, blanks kept, line breaks,
// tabs and other control characters around it dropped. Nothing for a shorter text or one that does not start so;
// nothing either for a chart number with such a character inside or none at all: `refusal` then tells why.
std::optional<QString> handoverChartNo(const QString& clipboardText, QString* refusal = nullptr);

}  // namespace qel
