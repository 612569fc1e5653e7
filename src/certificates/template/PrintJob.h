#pragma once
// The print job of a certificate: the sheets a print puts out, in order, each filled from the screen's values on a
// fresh copy of its design (or filled from its report file) with the number of times it prints. Building it reads
// the designed sheets and report files and prints nothing; CertificatePrint.h puts the pages onto the printer.
// Qt Core only.
#include <QSize>

#include <vector>

#include "PrintSpec.h"
#include "platform/report/ReportFile.h"

namespace qel::cert {

struct PrintPage {
    sheet::Sheet sheet;  // filled: its cells, print options and footer
    int copies = 1;      // print actions of this page, before the next page
    QString report;      // the report file the page was filled from; empty for a print sheet
};

struct PrintJob {
    std::vector<PrintPage> pages;
    // A report file that is missing (and has no sheet to print instead) or cannot be used, or a designed sheet the
    // program lacks: nothing is to print.
    report::ReportError error;
    bool failed() const { return error.failed(); }
};

// The job of one print. `layout` is the kind's layout file as the screen loaded it; `copies` the copies list's
// count (Copies::One prints each sheet once). Every sheet starts from a copy of its design: the cells are
// written, the print options switched off (no border, headings, grid lines, colour or shadows; the whole sheet),
// the footer set, then the part's preparePrint runs.
PrintJob buildPrintJob(const PrintSpec& spec, const SheetValues& values, const sheet::Sheet& layout, const PrintContext& context,
                       int copies);

// The last column and row the print writes into on the kind's layout file (its own parts and those that stand in
// for a missing report file); a clinic's layout file must reach them.
QSize layoutFileExtent(const PrintSpec& spec);

// The formulas of a report part for one of its sheets.
report::Formulas reportFormulas(const PrintPart& part, const SheetValues& values, const PrintContext& context);

}  // namespace qel::cert
