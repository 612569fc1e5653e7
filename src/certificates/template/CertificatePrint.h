#pragma once
// Putting a certificate's print job onto the printer (or the PDF) of a print session.
#include "PrintJob.h"
#include "platform/print/PrintSession.h"

namespace qel::cert {

// Prints the job's pages into the session, each page as many times as its copies before the next page, and ends
// the job. The first failure ends the print; its error names the report file of the page that failed (empty for a
// print sheet) and the printer's words.
report::ReportError printPages(print::PrintSession& session, const PrintJob& job);

}  // namespace qel::cert
