#pragma once
// Indexes of our own that only speed up the queries the program runs on the certificate database (numbering and
// the lists). Made when missing, every start; harmless to any other user of the database.
#include "platform/db/DbError.h"

namespace qel {

db::DbError Ensure_Supporting_Indexes();

}  // namespace qel
