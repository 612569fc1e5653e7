// The print of a certificate: the question, the certificate printer, the print cells, the print options, the
// copies, and the after-print printer put back also when printing fails.
#include <QComboBox>

#include "DiagForm.h"
#include "core/printer/PrinterSwitch.h"
#include "platform/print/PrintSession.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

QString shapeText(const QString& value, const QString& picture) {
    if (value.isEmpty()) return {};
    QString out;
    qsizetype k = 0;
    for (QChar p : picture) {
        if (p == u'#' || p == u'&') {
            if (k >= value.size()) break;
            out += value[k++];
        } else {
            out += p;
        }
    }
    return out + value.mid(k);
}

bool Diag_Form::confirmPrint() {
    if (!checkDates()) return false;  // a date that is none is never printed
    if (!ui::askYesNo(spec_.printQuestion, spec_.printTitle)) return false;
    if (sheetIsStored()) return true;  // printing a stored certificate does not save it
    // a sheet never stored is stored first, under its own number only: no number is printed that another
    // certificate is later given
    if (!storeSheet()) return false;
    setWindowTitle(baseCaption_ + QStringLiteral("     수정"));
    refillList();
    return true;
}

void Diag_Form::Print_Diag() {
    if (!confirmPrint()) return;
    for (const PrintCell& c : spec_.printCells) printSheet_.setText(c.col, c.row, c.value(*this));
    sheet::PrintSettings& p = printSheet_.print();
    p.border = p.colHeaders = p.gridLines = p.colour = p.rowHeaders = p.shadows = p.useDataMax = false;
    printCertificate(printSheet_);
}

void Diag_Form::printCertificate(const sheet::Sheet& sheet) {
    CertificatePrinterScope printer;
    if (!printer.switched()) {  // the certificate would come out of another printer, on other paper
        ui::showMessage(printer.error(), spec_.printTitle, ui::MsgIcon::Warning);
        return;
    }
    const int n = copies();
    print::PrintSession session(print::destinationFor(Default_Printer_Name(), spec_.sw + u'-' + controlText(Ref::mask(1))),
                                spec_.printTitle);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) ok = session.printSheet(sheet);  // each copy is one print action
    ok = session.finish() && ok;
    const bool restored = printer.restore();
    if (!ok) {
        ui::showMessage(QStringLiteral("출력하지 못했습니다.\n") + session.error(), spec_.printTitle, ui::MsgIcon::Warning);
    } else {
        if (const QStringList cut = session.cutTexts(); !cut.isEmpty())
            ui::showMessage(QStringLiteral("칸에 다 들어가지 않아 잘린 채 출력된 내용이 있습니다:\n") + cut.join(u'\n'), spec_.printTitle,
                            ui::MsgIcon::Warning);
        const print::PrintDestination& to = session.destination();
        if (to.isPdf() && !to.missingPrinter.isEmpty())
            ui::showMessage(QStringLiteral("프린터 %1이(가) 없어 PDF로 저장했습니다: %2").arg(to.missingPrinter, to.pdfPath), spec_.printTitle,
                            ui::MsgIcon::Information);
        else if (to.isPdf())
            ui::showMessage(QStringLiteral("출력한 파일: ") + to.pdfPath, spec_.printTitle, ui::MsgIcon::Information);
    }
    if (!restored) ui::showMessage(printer.restoreError(), spec_.printTitle, ui::MsgIcon::Warning);
    if (ok) Q_EMIT printed(n);
}

}  // namespace qel::cert
