#pragma once
// The issued-certificate list's query: the certificates of `Diagnose` of the kinds the list knows, one row per
// certificate, for one patient, for a period of issue dates, or both.
#include <QString>

#include <span>
#include <vector>

#include "platform/db/DbError.h"

namespace qel {

// A kind the list shows: its code (`Sw`), its name in the list, and the `Diagnose` fields that hold the patient's
// name and the issue date.
struct IssuedKind {
    const char* sw;
    const char16_t* text;
    const char* nameField;
    const char* dateField;
};

// Every kind the list shows, in the list's order of kinds. The claim forms (20, 21), the extension application
// (25) and the second treatment confirmation (26) are not among them.
std::span<const IssuedKind> issuedKinds();
// The kind of a code, or null when the list does not know it.
const IssuedKind* issuedKind(const QString& sw);

// One listed certificate: the chart number, the name and the issue date as its kind keeps them, the kind, the
// kind's name and the number (year and serial, eight characters without a dash).
struct IssuedRow {
    QString chart, name, issueDate, sw, kindText, number;
};

struct IssuedSearch {
    QString chart;        // empty: every patient's
    bool byPeriod = false;
    QString from, to;     // "YYYY-MM-DD", both included; a first date after the last finds nothing
};

// The certificates the search names, read from the certificate database (`Diagnose_Db_Path`). A certificate of
// several rows comes once, by its first row ("^0"). Without a chart number they come in chart-number order; one
// patient's come as the database returns them. `rows` is emptied first; a failure leaves it empty.
db::DbError searchIssued(const IssuedSearch& search, std::vector<IssuedRow>& rows);

// The certificates issued on one day ("YYYY-MM-DD"), in chart-number order.
db::DbError issuedOn(const QString& day, std::vector<IssuedRow>& rows);

}  // namespace qel
