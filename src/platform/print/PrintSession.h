#pragma once
// Print jobs of sheets. A job goes to the printer named as the default printer when the system has a printer of
// that name; otherwise (the name "PDF", or a printer the system lacks) it is written as a PDF file into the data
// folder's print/ folder. Each print action of a sheet adds its pages to the job.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/print/SheetPainter.h"
#include "platform/sheet/Sheet.h"

class QBuffer;
class QPagedPaintDevice;

namespace qel::print {

struct PrintDestination {
    QString printerName;  // a system printer, or empty for a PDF file
    QString pdfPath;
    QString missingPrinter;  // the printer named for the job when this machine has none of that name
    bool isPdf() const { return printerName.isEmpty(); }
};

// Where a job printed on `defaultPrinter` goes; a PDF is named by `baseName` (kind and number) and the time. A
// printer name other than "PDF" that this machine lacks is kept in missingPrinter, for the user to be told.
PrintDestination destinationFor(const QString& defaultPrinter, const QString& baseName);

class PrintSession {
public:
    explicit PrintSession(PrintDestination destination, const QString& jobName = {});
    ~PrintSession();
    PrintSession(const PrintSession&) = delete;
    PrintSession& operator=(const PrintSession&) = delete;

    // One print action: the sheet's pages. False when the job could not be started or painted.
    bool printSheet(const sheet::Sheet& sheet);
    // Ends the job; a PDF is written out whole here, or not at all (the disk full). False when it failed.
    bool finish();

    const PrintDestination& destination() const { return destination_; }
    int actions() const { return actions_; }
    int pages() const { return pages_; }
    const QString& error() const { return error_; }
    const std::vector<DrawnText>& drawn() const { return drawn_; }
    // The texts printed so far that did not fit their cells even at the smallest type (each once).
    QStringList cutTexts() const;

private:
    bool start(const sheet::Sheet& first);

    PrintDestination destination_;
    QString jobName_;
    static constexpr int kPdfResolution = 1200;  // dots per inch, as a printer's high resolution
    std::unique_ptr<QPagedPaintDevice> device_;  // the printer, or the PDF writer
    std::unique_ptr<QBuffer> pdfBytes_;          // the PDF until it is written out whole
    std::unique_ptr<QPainter> painter_;
    int actions_ = 0;
    int pages_ = 0;
    QString error_;
    std::vector<DrawnText> drawn_;
};

// For tests: while one lives, every print action is recorded here instead of going to a printer or a file.
class PrintRecorder {
public:
    struct Action {
        PrintDestination destination;
        sheet::Sheet sheet;  // the sheet as it was printed
        std::vector<DrawnText> drawn;
        int pages = 0;
    };
    PrintRecorder();
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    std::vector<Action> actions;
    // Makes the next print action fail (a printer that refuses), to test the failure paths.
    bool failNext = false;

    static PrintRecorder* current();
};

}  // namespace qel::print
