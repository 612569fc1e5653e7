#pragma once
// Certificates stored under a kind's former code, rewritten to its current code (older workstations may still write
// the former one, so the rewrite runs again whenever the kind's screen loads).
#include <QString>

#include <vector>

#include "platform/db/DbError.h"

namespace qel {

// A certificate whose number the current kind already held, and the number it was given instead.
struct RenumberedCertificate {
    QString year, serial, newSerial;
};

struct KindConversion {
    int converted = 0;  // rows rewritten
    std::vector<RenumberedCertificate> renumbered;
    db::DbError error;  // nothing was rewritten
};

// Every `Diagnose` row of the kind `former` becomes one of the kind `current`: its `Sw`, and, when its key ends in
// the former code, the current code in its place (another key stays as it is). A number the current kind already
// holds, in either storage or by a row rewritten before it, gets the serial after the highest either kind has that
// year, and its key that number. All rows in one transaction: a failure rewrites none. A database without such rows is only read.
KindConversion Convert_Diag_Kind(const QString& former, const QString& current);

}  // namespace qel
