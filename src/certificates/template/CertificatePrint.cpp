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

void Diag_Form::Print_Diag() {
    if (!ui::askYesNo(spec_.printQuestion, spec_.printTitle)) return;
    CertificatePrinterScope printer;
    if (!printer.switched()) {  // the certificate would come out of another printer, on other paper
        ui::showMessage(printer.error(), spec_.printTitle, ui::MsgIcon::Warning);
        return;
    }
    for (const PrintCell& c : spec_.printCells) printSheet_.setText(c.col, c.row, c.value(*this));
    sheet::PrintSettings& p = printSheet_.print();
    p.border = p.colHeaders = p.gridLines = p.colour = p.rowHeaders = p.shadows = p.useDataMax = false;
    const int n = copies();
    const QString number = controlText(Ref::mask(1));
    print::PrintSession session(print::destinationFor(Default_Printer_Name(), spec_.sw + u'-' + number), spec_.printTitle);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) ok = session.printSheet(printSheet_);  // each copy is one print action
    ok = session.finish() && ok;
    if (!ok) {
        ui::showMessage(QStringLiteral("출력하지 못했습니다.\n") + session.error(), spec_.printTitle, ui::MsgIcon::Warning);
        return;
    }
    if (session.destination().isPdf())
        ui::showMessage(QStringLiteral("출력한 파일: ") + session.destination().pdfPath, spec_.printTitle, ui::MsgIcon::Information);
    Q_EMIT printed(n);
}

}  // namespace qel::cert
