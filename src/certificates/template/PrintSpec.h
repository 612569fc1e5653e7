#pragma once
// How a certificate kind prints: the question before the print, whether the certificate printer is switched, the
// copies, and the sheets of the print job in order. A sheet comes from the kind's layout file, from a sheet
// designed into the screen or from a report file; each part of the job may print several sheets (continuation
// sheets), each with its own footer. Every print fills a fresh copy of the design, so nothing of an earlier print
// remains on the page. Qt Core only; PrintJob.h builds the job from these tables.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "PrintCells.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

enum class PrintSource {
    LayoutFile,  // the kind's layout file diagprint<kind>.ss2, loaded with the screen (the data folder's, else the program's own)
    Designed,    // a sheet designed into the screen (compiled in from data/designed); no file of the data folder replaces it
    Report,      // a report file of the data folder's report folder, filled through numbered formulas
};

// A formula of a report file: its slot (0 to 287), its name and its value. The value is data: it prints as it
// stands, apostrophes included.
struct ReportSlot {
    int slot;
    QString name;
    CellValue value;
};

// One part of a print job: a sheet (or a run of sheets of the same design) and what is written into it.
struct PrintPart {
    PrintSource source = PrintSource::LayoutFile;
    // Designed: the sheet's file name in data/designed ("diagprint10a.ss2"); Report: the report file
    // ("C:\\Qel\\RPT\\jae1.rpt"); LayoutFile: unused (the kind's layout).
    QString name;
    std::vector<PrintCell> cells;   // a sheet's cells, written in this order
    std::vector<ReportSlot> slots;  // a report's formulas
    // The page footer with its codes ("/c" centred); "%n" stands for the sheet's number in the job ("/c%n" prints
    // 1, 2, ... centred). None: the design's own footer.
    std::optional<QString> footer;
    // How many sheets this part prints (null: one; 0: none); PrintContext::repeat tells them apart.
    std::function<int(const SheetValues&, const PrintContext&)> count;
    bool once = false;  // each sheet of this part prints once, whatever the copies list shows
    // Print-time edits of the sheet once its cells are written: rows inserted, borders, fonts, heights, growth.
    std::function<void(sheet::Sheet&, const SheetValues&, const PrintContext&)> preparePrint;
    // A report file the clinic lacks: these parts print instead, without a word; only the data folder is asked.
    // Empty: the installation's own report file stands in for a missing or unreadable one, and without that
    // the user is told.
    std::vector<PrintPart> whenMissing;
};

// The question asked before a print, and its title (also the title of the print's messages).
struct PrintQuestion {
    QString text;   // "일반진단서를 출력 합니다."
    QString title;  // "일반진단서 출력"
};

enum class Copies {
    FromList,  // the copies list p_Combo1: each sheet that many times before the next sheet (not collated)
    One,       // every sheet once, whatever the list shows
};

struct PrintSpec {
    PrintQuestion question;
    // A question that follows the sheet (a kind whose document changes with a switch); null: `question`.
    std::function<PrintQuestion(const SheetValues&)> questionFor;
    bool ask = true;            // false: the print runs at once, without a question
    bool needsWholeNumber = false;  // the number box must hold the year and the serial, else messages.badNumber is told
    bool switchPrinter = true;  // the certificate printer (setup code 462) around the print, then the after-print one (460)
    Copies copies = Copies::FromList;
    std::vector<PrintPart> parts{PrintPart{}};  // the job's sheets in order; by default the kind's layout file
};

// -- parts of the common kinds
// The kind's layout file with these cells.
PrintPart layoutSheet(std::vector<PrintCell> cells, std::optional<QString> footer = std::nullopt);
// A sheet designed into the screen, by its file name in data/designed.
PrintPart designedSheet(const QString& name, std::vector<PrintCell> cells, std::optional<QString> footer = std::nullopt);
// A report file with these formulas.
PrintPart reportFile(const QString& path, std::vector<ReportSlot> slots);

}  // namespace qel::cert
