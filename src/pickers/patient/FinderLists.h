#pragma once
// The lists of the patient finder's filters and columns. A class, department, room or doctor is stored as the
// position of its entry in these lists, not as the number printed in it; position 0 of a filter is "All" unless
// the list says otherwise.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/sheet/Sheet.h"

namespace qel::pickers {

const QStringList& waitingStatuses();   // DeGiComBo(0): 0 "00.All" to 5 "05.완료"
const QStringList& patientClasses();    // DeGiComBo(1): 0 "00.일반외래" to 17, 18 "18.All"
const QStringList& extendedClasses();   // DeGiComBo(2): 0 "0.구분없음." to 5, 6 "6.All"
const QStringList& finderDepartments(); // the 27 departments, "55.치과" at 26
const QStringList& consultingRooms();   // "00.All", "01.제1진료실" to "05.제5진료실"
const QStringList& examinationRooms();  // "00.All", "01.검사실" to "03.특수방사선실"
const QStringList& receiptPrinters();   // PrintComBo: the nine printer choices

constexpr int kAllClasses = 18;
constexpr int kAllExtended = 6;

// DeGiComBo(5): "00.All" and, for each filled setup code 80 to 89, its number from 01 and the doctor's name.
QStringList doctorEntries();
// The memo list of the reservations: an empty item and the texts of setup codes 90 to 99 up to the first blank.
QStringList reserveMemoItems();
// The receipt printer's position at load: setup code 139, or 352 when 139's number is 9 or more; -1 when the
// setting names no entry.
int receiptPrinterPosition();

// The text of a waiting status (1 "1대기", 2 "2보류", 3 "3검지", 4 "4검완", 9 "9완료"; others none).
QString statusText(const QVariant& sw1);
// The entry at a stored position when it lies from `first` to `last` and the list has it; else empty.
QString entryIn(const QStringList& list, const QVariant& position, int first, int last);

// The common start of a listing: every text cleared, 20 rows, row 1 column 1 active.
void startList(sheet::Sheet& list);
// The next row to write after row `last` (which it becomes); the list grows by one row.
int appendRow(sheet::Sheet& list, int& last);

// A date box's "YYYY-MM-DD" as "YYYYMMDD"; empty when it is no real date.
QString periodDate(const QString& boxText);
// A stored "YYYYMMDD" shown as "YYYY-MM-DD" (another text as it is).
QString dashedDate(const QString& ymd);

}  // namespace qel::pickers
