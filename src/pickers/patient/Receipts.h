#pragma once
// The receipts of the payments tab: three receipt sheets built from the payments list for one patient (a receipt
// with one line per visit day, one with the total only, and the list of the payments with their sums), and what a
// print of each layout is made of: the raw text of a receipt printer or the sheets of an ordinary printer.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <vector>

#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// YoungSuSpread(0..2)
using ReceiptSheets = std::array<sheet::Sheet, 3>;
constexpr int kLinesPerPage = 13;

struct ReceiptPatient {
    QString chartNo, name;
};

// A payments row that a receipt takes.
struct ReceiptRow {
    int listRow = 0;
    QString date;          // "YYYY-MM-DD"
    QString receivedText;  // the amount received as listed
    qint64 received = 0, unpaid = 0, refund = 0, unpaidReceived = 0;
    QString unpaidText, refundText, unpaidReceivedText;
};

// The receipt sheets' designs (youngsu0.ss2 to youngsu2.ss2, designed into the window).
void loadReceiptDesigns(ReceiptSheets& sheets);

// The patient a receipt is for: the chart number of the payments filter, with the name of its first listed row.
ReceiptPatient receiptPatient(const sheet::Sheet& payments, const QString& chartNo);
// The payments rows of that patient from row 3 up to the first row without a date; with `leaveOutGeneral`
// ("일반일자 제외") not the rows of class 0. Rows of other patients are never taken.
std::vector<ReceiptRow> takenRows(const sheet::Sheet& payments, const QString& chartNo, bool leaveOutGeneral);

// Sheet 0 or 1: the header written (patient, clinic, today) and the lines emptied; sheet 2: emptied.
void Receipt_Head(ReceiptSheets& sheets, int index, const ReceiptPatient& patient, const QDate& today);
// Builds the three sheets from the payments list for the patient of `chartNo`.
void Receipt_Make(ReceiptSheets& sheets, const sheet::Sheet& payments, const QString& chartNo, bool leaveOutGeneral,
                  const QDate& today);

// Layouts: 0 "1번 양식" (a line per day), 1 "2번 양식" (the total), 2 "3번 양식" (the list).
// The raw text of a layout for a receipt printer, in code page 949 with its control codes (sheets built by
// Receipt_Make from the same rows). Empty for the list layout when sheet 2 has no more than one row.
QByteArray rawReceipt(int layout, const ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows, const ReceiptPatient& patient,
                      const QDate& today);
// The sheets an ordinary printer prints for a layout, in order: for layout 0 sheet 0 filled with one page of 13 days
// after the other, each with the amount of its own lines and its page mark (sheet 0 is left showing the last); for
// layout 1 sheet 1; for layout 2 sheet 2 with its headings, page header and footer.
std::vector<sheet::Sheet> receiptPages(int layout, ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows,
                                       const ReceiptPatient& patient, const QDate& today);

}  // namespace qel::pickers
