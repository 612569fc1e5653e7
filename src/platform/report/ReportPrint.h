#pragma once
// Printing a report file: the file is read from the data folder's report folder (the "C:\Qel\RPT\..." names map
// there), filled with the formulas' values and drawn by the sheet painter into a print session (a printer or a
// PDF), as many times as the copies say. A missing file, a file that cannot be used and a print that fails are
// told apart, each with the message the user is shown under "출력오류". The printer is the caller's: switching
// the certificate printer and putting it back belongs to the screen, which learns of every failure here.
#include <QString>

#include "platform/print/PrintSession.h"
#include "platform/report/Formulas.h"
#include "platform/report/ReportFile.h"

namespace qel::report {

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

// Prints the report filled with `formulas`, `copies` times (at least once), into `session`.
ReportError printReport(print::PrintSession& session, const ReportFile& file, const Formulas& formulas, int copies);
// Reads and prints in one step.
ReportError printReport(print::PrintSession& session, const QString& path, const Formulas& formulas, int copies);
// Ends the session's job; a job that could not be completed is a failed print.
ReportError finishReports(print::PrintSession& session);

// Shows the error's message with a warning icon under "출력오류"; nothing when nothing failed.
void showReportError(const ReportError& error);

}  // namespace qel::report
