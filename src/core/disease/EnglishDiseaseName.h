#pragma once
// The English text of a typed disease code, as the English certificates write a diagnosis line: the code, ":" and
// the dictionary's English name.
#include <QString>

#include "platform/db/DbError.h"

namespace qel {

// The English diagnosis text of `code`. The code is sought without a side marker ("+", "-" or "*" anywhere in it
// takes its last character off), trimmed and upper-cased, among the clinic's own codes (`MyCode`) of the disease
// dictionary (setup code 22, read from the settings database at each call), then among the standard codes. Found: a code with "+" gives the code as passed in,
// ":(RightSide)" and the name `Nme` (trimmed), "-" ":(LeftSide)", "*" ":(BothSide)"; a code without a marker gives
// the record's standard code, ":" and the name. A code in neither gives an empty text. A dictionary that cannot be
// read is an error (`error`), with an empty text.
QString Nme_check(const QString& code, db::DbError& error);

}  // namespace qel
