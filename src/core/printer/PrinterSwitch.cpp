#include "core/printer/PrinterSwitch.h"

#include "core/ini/IniFiles.h"
#include "core/setup/SetupValues.h"
#include "platform/text/VbText.h"

namespace qel {

bool Set_Default_Printer(const QString& printerName) {
    const QString entry = text::trimBlanks(Read_Ini_Value_T(kWinIni, QStringLiteral("devices"), printerName, QString()));
    return Write_Ini_Value(kWinIni, QStringLiteral("windows"), QStringLiteral("device"), printerName + u',' + entry);
}

bool Set_Diag_Printer() {
    const QString name = text::trimBlanks(Setup_Value[462]);
    return name.isEmpty() || Set_Default_Printer(name);
}

void Restore_Printer() {
    const QString name = text::trimBlanks(Setup_Value[460]);
    if (!name.isEmpty()) Set_Default_Printer(name);
}

QString CertificatePrinterScope::error() const {
    if (switched_) return {};
    return QStringLiteral("증명서 프린터 '%1'을(를) 기본 프린터로 바꾸지 못했습니다 (%2에 쓸 수 없습니다).")
        .arg(text::trimBlanks(Setup_Value[462]), kWinIni);
}

QString Default_Printer_Name() {
    const QString device = Read_Ini_Value_T(kWinIni, QStringLiteral("windows"), QStringLiteral("device"), QString());
    return text::trimBlanks(device.section(u',', 0, 0));
}

}  // namespace qel
