#pragma once
// How a failed write reaches the user. Each place tells it its own way, named here; the place's check line is its
// database's path and " 데이타베이스 확인", or "데이타베이스 확인" alone, as the place has it.
#include <QString>

#include "platform/db/DbError.h"

namespace qel {

enum class FailureTelling {
    // A certificate screen's save: nothing at all when the running action told its locked database (or the server it
    // could not reach) already (platform/db/LockWait.h); else
    StoreAndCheckOnce,  // the database's message (its description followed at once by its number), then the check line
    DescriptionOnce,    // the description alone, as a warning
    CheckOnce,          // the check line alone
    // A master-data page, the phrase book, a certificate screen's delete:
    StoreThenCheck,  // the database's message where it has a description (told once in an action), then the check line
    Check,           // the check line alone
};

void tellWriteFailure(const db::DbError& e, FailureTelling how, const QString& check);

}  // namespace qel
