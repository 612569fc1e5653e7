#pragma once
// Printing a report file: the file is read from the data folder's report folder (loadReport, ReportFile.h), filled
// with the formulas' values and drawn by the sheet painter into a print session (a printer or a PDF), as many
// times as the copies say. A missing file, a file that cannot be used and a print that fails are told apart, each
// with the message the user is shown under "출력오류". The printer is the caller's: switching the certificate
// printer and putting it back belongs to the screen, which learns of every failure here.
#include <QString>

#include "platform/print/PrintSession.h"
#include "platform/report/Formulas.h"
#include "platform/report/ReportFile.h"

namespace qel::report {

// Prints the report filled with `formulas`, `copies` times (at least once), into `session`.
ReportError printReport(print::PrintSession& session, const ReportFile& file, const Formulas& formulas, int copies);
// Reads and prints in one step.
ReportError printReport(print::PrintSession& session, const QString& path, const Formulas& formulas, int copies);
// Ends the session's job; a job that could not be completed is a failed print.
ReportError finishReports(print::PrintSession& session);

// Shows the error's message with a warning icon under "출력오류"; nothing when nothing failed.
void showReportError(const ReportError& error);

}  // namespace qel::report
