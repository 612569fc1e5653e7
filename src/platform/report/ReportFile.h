#pragma once
// Report files (".rpt"): a printed page whose cells take the values of numbered formulas. The text is the layout
// file grammar (docs/layout-files.md) under the header line "qel-report 1", with "bind" lines that tie a cell to
// a formula by its slot number or by its name (docs/report-files.md). Reading is a pure function over the bytes
// of the file, and refuses a file beyond the sizes a one-page form can need before doing any work for it;
// loadReport reads a file of the data folder's report folder and tells a missing file from one it cannot use;
// loadReportOrInstalled falls back on the installation's own file.
#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/report/Formulas.h"
#include "platform/sheet/Sheet.h"

namespace qel::report {

// The data folder's folder of report files.
inline const QString kReportFolder = QStringLiteral("C:\\Qel\\RPT");

// What a report file may hold at most.
constexpr qsizetype kMaxReportBytes = 1024 * 1024;
constexpr int kMaxReportCols = 200;
constexpr int kMaxReportRows = 2000;
constexpr qint64 kMaxReportCells = 100'000;   // headings included
constexpr qint64 kMaxReportWork = 1'000'000;  // cells, columns and rows touched by all the lines together
constexpr int kMaxReportSpans = 2000;
constexpr int kMaxReportBindings = 2000;

// A cell that prints a formula's value.
struct Binding {
    int col = 0;
    int row = 0;
    int slot = -1;  // the slot (0 to 287), or -1 when bound by name
    QString name;   // the formula's name when bound by name
};

struct ReportFile {
    sheet::Sheet sheet;  // the page; a bound cell's own text is what prints when no formula fills it
    std::vector<Binding> bindings;
    QString path;  // the name it was read by (set by loadReport)
};

struct ReportParseError {
    int line = 0;  // 0: the file as a whole
    QString message;
    bool failed() const { return !message.isEmpty(); }
};

// Reads a report file's text into `out` (left as it was when the text is refused).
ReportParseError parseReport(const QByteArray& bytes, ReportFile& out);

inline const QString kReportErrorTitle = QStringLiteral("출력오류");

enum class ReportFailure {
    None,
    MissingFile,  // no file of that name in the report folder
    BadFile,      // the file cannot be read, or is no report file
    PrintFailed,  // the printer (or the PDF) refused the pages
};

struct ReportError {
    ReportFailure failure = ReportFailure::None;
    QString path;  // the report file as the caller named it
    QString text;  // what went wrong, in the engine's words

    bool failed() const { return failure != ReportFailure::None; }
    explicit operator bool() const { return failed(); }
    // What the user is told: for a missing file the file's name and "레포트 파일을 확인하세요."; for any other
    // failure "데이타를 출력할 수 없습니다." followed by the engine's text. Empty when nothing failed.
    QString message() const;
};

// Reads the report file `path` ("C:\Qel\RPT\Diag26_1.rpt", or a name relative to the data folder).
ReportError loadReport(const QString& path, ReportFile& out);

// Like loadReport, but when the data folder's file is missing or cannot be read as a report file (a clinic's folder
// may hold the original's report files), the installation's own file of that name (share/qel) stands in; a file of
// the data folder that reads wins. For a report a screen cannot print without; where a screen prints another way
// when the file is missing, only the data folder counts (loadReport).
ReportError loadReportOrInstalled(const QString& path, ReportFile& out);

// The page to print: the report's sheet with each bound cell holding its formula's value as literal text.
sheet::Sheet fillReport(const ReportFile& file, const Formulas& formulas);

}  // namespace qel::report
