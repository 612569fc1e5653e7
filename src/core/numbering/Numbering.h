#pragma once
// Certificate numbers and the lists of a kind's certificates.
#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel {

// The order of the last heading sort, shared by every screen: 0 at start, then 2 (descending) or 1 (ascending).
extern int List_Sort_Order;

struct NextNumber {
    QString yearNo;     // eight digits: the year and the serial; empty when none could be proposed
    bool exhausted = false;  // serial 9999 of the kind and year is taken
    db::DbError error;       // the database could not be read, or the issue date has no four-digit year
};

// The next certificate number of a kind ("02") for the year of issueDateText ("YYYY-MM-DD" or "YYYYMMDD"): one
// above the highest serial of that kind and year in `Diagnose` and in `DiagHead`. Nothing is reserved. When
// serial 9999 is taken the user is told and nothing is proposed; an issue date that does not begin with four
// digits proposes nothing either (returned as an error; this function shows nothing for it).
NextNumber Set_Next_Diag_No(const QString& issueDateText, const QString& kind);
// The next serial of a kind and year in an open certificate database (inside a caller's transaction it counts
// what the transaction wrote): one above the highest in `Diagnose` and in `DiagHead`, 1 when there is none.
db::DbError nextDiagSerial(db::Database& database, const QString& kind, const QString& year, int& serial);

// Fills a certificate list with every certificate of a kind (ordered by chart number), or with those of one
// patient (`Diagnose_List_CODE`, ordered by issue date): column 1 issue date, 2 chart number, 3 name, 4 the
// number as year, "-" and serial; ten empty rows below.
db::DbError Diagnose_List_All(sheet::Sheet& list, const QString& kind);
db::DbError Diagnose_List_CODE(sheet::Sheet& list, const QString& kind, const QString& chartNo);

// The empty rows below a certificate list's rows.
inline constexpr int kDiagnoseListSpareRows = 10;
// The rows those lists hold, in their order (every certificate of the kind when chartNo is empty), each as its
// four texts in UTF-8, valid during the call: what the list's columns 1 to 4 show.
using DiagnoseListRow = std::function<void(const std::array<QByteArrayView, 4>& cells)>;
db::DbError readDiagnoseList(const QString& kind, const QString& chartNo, const DiagnoseListRow& row);

// A click on the heading row sorts the filled rows by the clicked column, descending and ascending in turn.
void Sort_By_Header(sheet::Sheet& list, int col, int row);

// Makes the first cell of column `col` whose trimmed text equals `text` the active cell; true when one does, and the
// caller gives the sheet's view the focus; false leaves the active cell and the focus where they are.
bool Focus_Row_By_Text(sheet::Sheet& sheet, int col, const QString& text);

}  // namespace qel
