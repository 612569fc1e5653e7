#pragma once
// The certificate printer: before a certificate prints, the printer named by setup code 462 becomes the default
// printer; afterwards the one named by code 460. The default printer is the [windows] "device" entry of the
// program's own win.ini in the data folder; the machine's printers are never changed.
#include <QString>

namespace qel {

inline const QString kWinIni = QStringLiteral("C:\\Qel\\win.ini");

// Makes the named printer the default: [windows] device = name, ",", and its [devices] entry.
bool Set_Default_Printer(const QString& printerName);
void Set_Diag_Printer();
void Restore_Printer();

// The name of the current default printer (the [windows] "device" entry up to its first comma).
QString Default_Printer_Name();

// Switches to the certificate printer for its lifetime and restores the after-print printer when it ends,
// also when printing fails.
class CertificatePrinterScope {
public:
    CertificatePrinterScope() { Set_Diag_Printer(); }
    ~CertificatePrinterScope() { Restore_Printer(); }
    CertificatePrinterScope(const CertificatePrinterScope&) = delete;
    CertificatePrinterScope& operator=(const CertificatePrinterScope&) = delete;
};

}  // namespace qel
