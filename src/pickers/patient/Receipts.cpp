/*
 * Builds the three receipt sheets for one patient out of the payments list. Receipt_Make looks up
 * the patient, lets Receipt_Head empty and head every sheet, then runs once over the rows of
 * takenRows to fill the day lines, the totals and the list together. The heading has to come
 * first, because it clears the cells and rows that the filling writes. The patient lookup and the
 * row selection both stop at the first row without a date, so nothing below a blank date reaches a
 * receipt.
 */
#include "Receipts.h"

#include "Amounts.h"
#include "Payments.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kFirstLine = 12;
constexpr int kLastLine = 24;
constexpr int kListRowOffset = 9;  // payments rows 3 to 15 stand in receipt lines 12 to 24

QString setupText(int code) { return text::trimBlanks(Setup_Value[static_cast<size_t>(code)]); }

// Cells of the receipt sheets, given as (row, column) as the form is read.
void put(sheet::Sheet& s, int row, int col, const QString& text) { s.setText(col, row, text); }

// The sheet grows by one row before the cells are written, so its row count doubles as the write
// position. Cells go to columns 1, 2, 3 and on in the order given.
void appendListRow(sheet::Sheet& list, std::initializer_list<QString> cells) {
    const int row = list.maxRows() + 1;
    list.setMaxRows(row);
    int col = 1;
    for (const QString& c : cells) list.setText(col++, row, c);
}

// One day gives "(2024-03-05)", two different days "(2024-03-05~2024-03-09)". Two empty dates are
// equal and give "()".
QString period(const QString& first, const QString& last) {
    return first == last ? u'(' + first + u')' : u'(' + first + u'~' + last + u')';
}

}  // namespace

void loadReceiptDesigns(ReceiptSheets& sheets) {
    for (int i = 0; i < 3; ++i) Load_Screen_Design(sheets[static_cast<size_t>(i)], QStringLiteral("youngsu%1.ss2").arg(i));
}

// The chart number comes back as the list spells it, which may differ in case from the one asked
// for. Without a matching row the trimmed input is returned with an empty name.
ReceiptPatient receiptPatient(const sheet::Sheet& payments, const QString& chartNo) {
    const QString chart = text::trimBlanks(chartNo);
    for (int r = kFirstPaymentRow; r <= payments.maxRows(); ++r) {
        if (text::trimBlanks(payments.text(pay_col::Date, r)).isEmpty()) break;
        const QString listed = text::trimBlanks(payments.text(pay_col::Code, r));
        if (listed.compare(chart, Qt::CaseInsensitive) == 0) return {listed, text::trimBlanks(payments.text(pay_col::Name, r))};
    }
    return {chart, {}};
}

std::vector<ReceiptRow> takenRows(const sheet::Sheet& payments, const QString& chartNo, bool leaveOutGeneral) {
    const QString chart = text::trimBlanks(chartNo);
    std::vector<ReceiptRow> rows;
    for (int r = kFirstPaymentRow; r <= payments.maxRows(); ++r) {
        const QString date = text::trimBlanks(payments.text(pay_col::Date, r));
        if (date.isEmpty()) break;
        if (text::trimBlanks(payments.text(pay_col::Code, r)).compare(chart, Qt::CaseInsensitive) != 0) continue;
        if (leaveOutGeneral && amountOf(payments.text(pay_col::Class, r)) == 0) continue;
        ReceiptRow row;
        // The list position is kept because Receipt_Make derives the receipt line from it.
        row.listRow = r;
        row.date = date;
        row.receivedText = payments.text(pay_col::Received, r);
        row.unpaidText = payments.text(pay_col::Unpaid, r);
        row.refundText = payments.text(pay_col::Refund, r);
        row.unpaidReceivedText = payments.text(pay_col::UnpaidReceived, r);
        row.received = amountOf(row.receivedText);
        row.unpaid = amountOf(row.unpaidText);
        row.refund = amountOf(row.refundText);
        row.unpaidReceived = amountOf(row.unpaidReceivedText);
        rows.push_back(row);
    }
    return rows;
}

void Receipt_Head(ReceiptSheets& sheets, int index, const ReceiptPatient& patient, const QDate& today) {
    sheet::Sheet& s = sheets[static_cast<size_t>(index)];
    if (index == 2) {
        // The list sheet has no fixed lines. Its rows are removed because appendListRow adds below
        // whatever is there, and a second build would otherwise follow the first.
        s.setMaxRows(0);
        return;
    }
    for (int col : {2, 5, 6}) put(s, 9, col, QString());
    put(s, 25, 7, QString());  // the total repeats the amount: emptied with it, never left from a build before
    s.blockAction(2, kFirstLine, 7, kLastLine, sheet::Sheet::ActionClearText);
    put(s, 3, 2, QStringLiteral("ChtNo:") + patient.chartNo);
    put(s, 3, 6, patient.name);
    put(s, 4, 4, setupText(4));
    put(s, 5, 4, setupText(6));
    put(s, 5, 7, setupText(11));
    put(s, 6, 4, setupText(8) + u' ' + setupText(9));
    put(s, 7, 7, text::trimBlanks(setupText(12).mid(3)));
    put(s, 9, 2, today.toString(QStringLiteral("yyyy-MM-dd")));
}

void Receipt_Make(ReceiptSheets& sheets, const sheet::Sheet& payments, const QString& chartNo, bool leaveOutGeneral,
                  const QDate& today) {
    const ReceiptPatient patient = receiptPatient(payments, chartNo);
    for (int i = 0; i < 3; ++i) Receipt_Head(sheets, i, patient, today);
    sheet::Sheet& days = sheets[0];
    sheet::Sheet& total = sheets[1];
    sheet::Sheet& list = sheets[2];
    const std::vector<ReceiptRow> rows = takenRows(payments, chartNo, leaveOutGeneral);
    qint64 page = 0, grand = 0, unpaid = 0, refund = 0, later = 0;
    for (const ReceiptRow& r : rows) {
        if (r.listRow + kListRowOffset <= kLastLine) {
            const int line = r.listRow + kListRowOffset;
            put(days, line, 2, r.date + QStringLiteral(" 진료비"));
            put(days, line, 7, r.receivedText);
            page += r.received;
            put(days, 9, 5, pictureAmount(page));
            put(days, 25, 7, pictureAmount(page));
        }
        grand += r.received;
        unpaid += r.unpaid;
        refund += r.refund;
        later += r.unpaidReceived;
        appendListRow(list, {r.date, r.receivedText, r.unpaidText, r.refundText, r.unpaidReceivedText});
    }
    const int count = static_cast<int>(rows.size());
    // 13 rows need no page mark. 14 rows give (14 - 1) / 13 + 1 = 2, so "2-1", and 27 rows give
    // "3-1".
    if (count > kLinesPerPage) put(days, 9, 6, QStringLiteral("%1-1").arg((count - 1) / kLinesPerPage + 1));
    put(total, 9, 5, pictureAmount(grand));
    put(total, 25, 7, pictureAmount(grand));
    put(total, 12, 7, QString::number(grand));
    put(total, 12, 2, QStringLiteral("진 료 비"));
    // The period runs from the first taken row to the last in list order; the dates are not
    // compared. The empty case is split off because front and back need at least one row.
    put(total, 13, 2, rows.empty() ? period({}, {}) : period(rows.front().date, rows.back().date));
    appendListRow(list, {QStringLiteral(" 합    계 "), groupedAmount(grand), groupedAmount(unpaid), groupedAmount(refund),
                         groupedAmount(later)});
    // With 50000 received, 10000 unpaid, 3000 refunded and 2000 of unpaid money received later,
    // this shows 2000 + 50000 - 10000 - 3000 = 39000.
    appendListRow(list, {QStringLiteral(" 실수납금 "), groupedAmount(later + grand - unpaid - refund)});
}

}  // namespace qel::pickers
