/*
 * Turns the chosen printer position into an output and prints the receipt there. Sheets go through
 * one print session as a single job, raw bytes straight to a port. Both ways report to the user
 * themselves and return just success or failure, so the caller needs no message of its own.
 */
#include "ReceiptPrint.h"

#include "core/printer/PrinterSwitch.h"
#include "platform/print/PrintSession.h"
#include "platform/system/RawPrinterPort.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

namespace {

const QString kTitle = QStringLiteral("영수증 출력");

bool failed() {
    ui::showMessage(QStringLiteral("Printer Power Check!"));
    return false;
}

void toldWhere(const QString& file) {
    ui::showMessage(QStringLiteral("출력한 파일: ") + file, kTitle, ui::MsgIcon::Information);
}

bool printSheets(const std::vector<sheet::Sheet>& pages, const ReceiptPatient& patient) {
    if (pages.empty()) return true;
    print::PrintSession session(print::destinationFor(Default_Printer_Name(), QStringLiteral("receipt-") + patient.chartNo), kTitle);
    bool ok = true;
    // After the first page that fails, the remaining pages are not sent.
    for (const sheet::Sheet& s : pages) ok = ok && session.printSheet(s);
    // finish() stands on the left so that the session is ended even when a page has failed.
    ok = session.finish() && ok;
    if (!ok) return failed();
    if (session.destination().isPdf()) toldWhere(session.destination().pdfPath);
    return true;
}

}  // namespace

ReceiptPrinter receiptPrinter(int position) {
    switch (position) {
        case 0:
        case 4:
        case 6: return {ReceiptOutput::Raw, QStringLiteral("LPT1.")};
        case 2: return {ReceiptOutput::Raw, QStringLiteral("LPT2.")};
        case 1:
        case 3:
        case 5:
        case 7: return {ReceiptOutput::Sheet, {}};
        default: return {};
    }
}

bool printReceipt(int layout, int position, ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows,
                  const ReceiptPatient& patient, const QDate& today) {
    const ReceiptPrinter printer = receiptPrinter(position);
    if (printer.output == ReceiptOutput::Sheet) return printSheets(receiptPages(layout, sheets, rows, patient, today), patient);
    // A position without a printer counts as success and shows no message.
    if (printer.output != ReceiptOutput::Raw) return true;
    const QByteArray bytes = rawReceipt(layout, sheets, rows, patient, today);
    // Nothing to print, such as a list without rows, must not open the port.
    if (bytes.isEmpty()) return true;
    const sys::RawPrintResult r = sys::writeRawPort(printer.port, bytes);
    if (!r.ok()) return failed();
    // The bytes may have ended in a file instead of the port; the user is then told where.
    if (r.target == sys::RawPrintResult::Target::File) toldWhere(r.where);
    return true;
}

}  // namespace qel::pickers
