/*
 * Fills a report once and sends that same page to the session for each copy. printReport leaves
 * the job open, so finishReports must follow the last report.
 */
#include "platform/report/ReportPrint.h"

#include <algorithm>

#include "platform/widgets/Messages.h"

namespace qel::report {

ReportError printReport(print::PrintSession& session, const ReportFile& file, const Formulas& formulas, int copies) {
    const sheet::Sheet page = fillReport(file, formulas);
    // Zero or negative copies still print once; the first refused copy stops the rest.
    for (int i = 0; i < std::max(copies, 1); ++i)  // each copy is one print action
        if (!session.printSheet(page)) return {ReportFailure::PrintFailed, file.path, session.error()};
    return {};
}

ReportError printReport(print::PrintSession& session, const QString& path, const Formulas& formulas, int copies) {
    ReportFile file;
    // A failed load returns before the session is touched.
    if (ReportError e = loadReport(path, file)) return e;
    return printReport(session, file, formulas, copies);
}

ReportError finishReports(print::PrintSession& session) {
    if (session.finish()) return {};
    return {ReportFailure::PrintFailed, {}, session.error()};
}

void showReportError(const ReportError& error) {
    if (error) ui::showMessage(error.message(), kReportErrorTitle, ui::MsgIcon::Warning);
}

}  // namespace qel::report
