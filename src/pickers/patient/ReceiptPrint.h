#pragma once
// The print of a receipt on the printer chosen in PrintComBo: raw text to the receipt printer's port, the receipt
// sheets on the default printer, or nothing.
#include <QDate>
#include <QString>

#include <vector>

#include "Receipts.h"

namespace qel::pickers {

enum class ReceiptOutput { Nothing, Raw, Sheet };

struct ReceiptPrinter {
    ReceiptOutput output = ReceiptOutput::Nothing;
    QString port;  // "LPT1." or "LPT2." for raw text
};

// The output of a PrintComBo position: 0, 4, 6 raw to "LPT1.", 2 raw to "LPT2.", 1, 3, 5, 7 the sheets, 8 (and no
// choice) nothing.
ReceiptPrinter receiptPrinter(int position);

// Prints layout `layout` (0 to 2) on printer position `position`. A failure shows "Printer Power Check!" alone; a
// print that went into a file tells the file. True when it was printed (or nothing was to be printed).
bool printReceipt(int layout, int position, ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows,
                  const ReceiptPatient& patient, const QDate& today);

}  // namespace qel::pickers
