// The print of a certificate: the question, a sheet never stored stored first, the certificate printer, the print
// job built from the kind's print tables and the screen's values, and the after-print printer put back also when
// printing fails.
#include "CertificatePrint.h"

#include <optional>

#include "DiagForm.h"
#include "core/printer/PrinterSwitch.h"
#include "platform/report/ReportPrint.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

report::ReportError printPages(print::PrintSession& session, const PrintJob& job) {
    for (const PrintPage& page : job.pages)
        for (int i = 0; i < page.copies; ++i)  // each copy is one print action
            if (!session.printSheet(page.sheet)) return {report::ReportFailure::PrintFailed, page.report, session.error()};
    if (report::ReportError e = report::finishReports(session)) {
        e.path = job.pages.empty() ? QString() : job.pages.back().report;
        return e;
    }
    return {};
}

PrintContext Diag_Form::printContext() const {
    PrintContext c;
    // the clinic block's lines in the kind's order: its panels and labels, or cells of its board
    for (const ClinicLine& line : spec_.clinic)
        c.clinic << text::trimBlanks(line.index >= 0 ? controlText(Ref::label(line.index)) : boardSheet_.text(line.boardCell.x(), line.boardCell.y()));
    c.issueDate = issueDateText();
    c.today = QDate::currentDate();
    return c;
}

PrintQuestion Diag_Form::printQuestion(const SheetValues& values) const {
    return spec_.print.questionFor ? spec_.print.questionFor(values) : spec_.print.question;
}

bool Diag_Form::confirmPrint() {
    if (spec_.print.needsWholeNumber && certKey().number.size() != 8) {
        if (!spec_.messages.badNumber.isEmpty()) ui::showMessage(spec_.messages.badNumber);
        return false;
    }
    if (!checkDates()) return false;  // a date that is none is never printed
    if (spec_.print.ask) {
        const PrintQuestion q = printQuestion(snapshot());
        if (!ui::askYesNo(q.text, q.title)) return false;
    }
    return storedForPrint();
}

void Diag_Form::Print_Diag() {
    if (!confirmPrint()) return;
    const SheetValues values = snapshot();
    const int n = spec_.print.copies == Copies::One ? 1 : copies();
    printCertificate(buildPrintJob(spec_.print, values, printSheet_, printContext(), n), printQuestion(values).title);
}

void Diag_Form::printCertificate(const PrintJob& job, const QString& title) {
    if (job.failed()) {  // a report file missing or unusable: nothing printed, the printer untouched
        report::showReportError(job.error);
        return;
    }
    if (job.pages.empty()) {
        ui::showMessage(QStringLiteral("출력할 내용이 없습니다."), title, ui::MsgIcon::Warning);
        return;
    }
    std::optional<CertificatePrinterScope> printer;
    if (spec_.print.switchPrinter) {
        printer.emplace();
        if (!printer->switched()) {  // the certificate would come out of another printer, on other paper
            if (!spec_.printsOnDefaultPrinter) return ui::showMessage(printer->error(), title, ui::MsgIcon::Warning);
            ui::showMessage(printer->error() + QStringLiteral("\n지금의 기본 프린터로 출력합니다."), title, ui::MsgIcon::Warning);
        }
    }
    // a PDF is named by the certificate's number; a kind without one by its chart number (the second box may hold
    // the registration number, which no file name carries)
    const QString name = controlText(spec_.numbered ? Ref::mask(1) : Ref::mask(0));
    print::PrintSession session(print::destinationFor(Default_Printer_Name(), spec_.sw + u'-' + name), title);
    const report::ReportError failure = printPages(session, job);
    const bool restored = !printer || printer->restore();
    if (failure && !failure.path.isEmpty()) {  // a report page
        report::showReportError(failure);
    } else if (failure) {
        ui::showMessage(QStringLiteral("출력하지 못했습니다.\n") + failure.text, title, ui::MsgIcon::Warning);
    } else {
        if (const QStringList cut = session.cutTexts(); !cut.isEmpty())
            ui::showMessage(QStringLiteral("칸에 다 들어가지 않아 잘린 채 출력된 내용이 있습니다:\n") + cut.join(u'\n'), title,
                            ui::MsgIcon::Warning);
        const print::PrintDestination& to = session.destination();
        if (to.isPdf() && !to.missingPrinter.isEmpty())
            ui::showMessage(QStringLiteral("프린터 %1이(가) 없어 PDF로 저장했습니다: %2").arg(to.missingPrinter, to.pdfPath), title,
                            ui::MsgIcon::Information);
        else if (to.isPdf())
            ui::showMessage(QStringLiteral("출력한 파일: ") + to.pdfPath, title, ui::MsgIcon::Information);
    }
    if (!restored) ui::showMessage(CertificatePrinterScope::restoreError(), title, ui::MsgIcon::Warning);
    if (!failure) Q_EMIT printed(job.pages.front().copies);
}

}  // namespace qel::cert
