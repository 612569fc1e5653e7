#pragma once
// Indexes of our own that only speed up the queries the program runs on the certificate database (numbering and
// the lists, the number check and the rows of one certificate). Looked for at every start, read-only; the database
// is written only to make one that is missing or to make one again that an earlier version defined otherwise.
// Harmless to any other user of the database.
#include "platform/db/DbError.h"

namespace qel {

db::DbError Ensure_Supporting_Indexes();

}  // namespace qel
