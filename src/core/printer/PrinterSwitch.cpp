/*
 * Switches the default printer by rewriting the "device" entry in win.ini, and builds the messages
 * for a failed switch. The certificate and after-print switches share one helper that reads the
 * loaded setup values, so those must be loaded first. Restoring uses code 460, not the printer
 * that was the default before; when 460 is blank, the current default stays.
 */
#include "core/printer/PrinterSwitch.h"

#include "core/ini/IniFiles.h"
#include "core/setup/SetupValues.h"
#include "platform/text/VbText.h"

namespace qel {

bool Set_Default_Printer(const QString& printerName) {
    // With PDF listed as "qel,PDF" the entry becomes "PDF,qel,PDF"; an unlisted name leaves
    // nothing after its comma.
    const QString entry = text::trimBlanks(Read_Ini_Value_T(kWinIni, QStringLiteral("devices"), printerName, QString()));
    return Write_Ini_Value(kWinIni, QStringLiteral("windows"), QStringLiteral("device"), printerName + u',' + entry);
}

namespace {

// The printer a setup code names becomes the default; a blank code changes nothing.
bool switchTo(int code) {
    const QString name = text::trimBlanks(Setup_Value[static_cast<size_t>(code)]);
    return name.isEmpty() || Set_Default_Printer(name);
}

}  // namespace

bool Set_Diag_Printer() { return switchTo(462); }

bool Restore_Printer() { return switchTo(460); }

bool Choose_Default_Printer(const QString& printerName) {
    const QString listed = Read_Ini_Value_T(kWinIni, QStringLiteral("devices"), printerName, QString());
    const QString device = printerName.compare(kPdfPrinter, Qt::CaseInsensitive) == 0 ? kPdfDevice : kSystemPrinterDevice;
    // The listing must exist before the switch, which reads it back; an entry already there is
    // kept.
    if (text::trimBlanks(listed).isEmpty() && !Write_Ini_Value(kWinIni, QStringLiteral("devices"), printerName, device)) return false;
    return Set_Default_Printer(printerName);
}

QString CertificatePrinterScope::error() const {
    if (switched_) return {};
    return QStringLiteral("증명서 프린터 '%1'을(를) 기본 프린터로 바꾸지 못했습니다 (%2에 쓸 수 없습니다).")
        .arg(text::trimBlanks(Setup_Value[462]), kWinIni);
}

QString CertificatePrinterScope::restoreError() {
    return QStringLiteral("출력 후 기본 프린터를 '%1'(으)로 되돌리지 못했습니다 (%2에 쓸 수 없습니다).")
        .arg(text::trimBlanks(Setup_Value[460]), kWinIni);
}

QString Default_Printer_Name() {
    const QString device = Read_Ini_Value_T(kWinIni, QStringLiteral("windows"), QStringLiteral("device"), QString());
    return text::trimBlanks(device.section(u',', 0, 0));
}

}  // namespace qel
