#pragma once
// The certificate printer: before a certificate prints, the printer named by setup code 462 becomes the default
// printer; afterwards the one named by code 460. The default printer is the [windows] "device" entry of the
// program's own win.ini in the data folder; the machine's printers are never changed.
#include <QString>

namespace qel {

inline const QString kWinIni = QStringLiteral("C:\\Qel\\win.ini");
// The printer that is a PDF file in the data folder, and the [devices] entries of it and of a system printer.
inline const QString kPdfPrinter = QStringLiteral("PDF");
inline const QString kPdfDevice = QStringLiteral("qel,PDF");
inline const QString kSystemPrinterDevice = QStringLiteral("winspool,CUPS");

// Makes the named printer the default: [windows] device = name, ",", and its [devices] entry; false when win.ini
// could not be written.
bool Set_Default_Printer(const QString& printerName);
// The certificate printer (setup code 462) becomes the default; false when it is named but could not be made the
// default. A blank setting changes nothing and is no failure.
bool Set_Diag_Printer();
// The after-print printer (setup code 460) becomes the default; false when it is named but could not be made the
// default.
bool Restore_Printer();

// The printer chosen in the printer dialog becomes the default; one win.ini does not list yet is listed in
// [devices] first (a system printer, or the PDF printer). False when win.ini could not be written.
bool Choose_Default_Printer(const QString& printerName);

// The name of the current default printer (the [windows] "device" entry up to its first comma).
QString Default_Printer_Name();

// Switches to the certificate printer for its lifetime and restores the after-print printer when it ends,
// also when printing fails; restore() does it at once and tells whether it worked.
class CertificatePrinterScope {
public:
    CertificatePrinterScope() : switched_(Set_Diag_Printer()) {}
    ~CertificatePrinterScope() {
        if (!restored_) Restore_Printer();
    }
    CertificatePrinterScope(const CertificatePrinterScope&) = delete;
    CertificatePrinterScope& operator=(const CertificatePrinterScope&) = delete;

    // False when the certificate printer did not become the default: a print would go to the previous one.
    bool switched() const { return switched_; }
    // What to tell the user when it did not; empty when it did.
    QString error() const;
    bool restore() {
        restored_ = true;
        return Restore_Printer();
    }
    // What to tell the user when restore() failed.
    static QString restoreError();

private:
    bool switched_;
    bool restored_ = false;
};

}  // namespace qel
