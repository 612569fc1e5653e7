/*
 * Turns a failed write into the messages its place asks for; the three "Once" ways stay silent
 * altogether when the failure has been told already.
 */
#include "core/store/WriteFailure.h"

#include "core/store/RecordStore.h"
#include "platform/db/LockWait.h"
#include "platform/widgets/Messages.h"

namespace qel {

void tellWriteFailure(const db::DbError& e, FailureTelling how, const QString& check) {
    using F = FailureTelling;
    switch (how) {
        case F::StoreAndCheckOnce:
        case F::DescriptionOnce:
        case F::CheckOnce:
            // Asked once for both messages; the text is then shown directly, because
            // showStoreError would ask again.
            if (!db::lockwait::shouldTell(e)) return;
            if (how == F::StoreAndCheckOnce) ui::showMessage(e.description + QString::number(e.number));
            if (how == F::DescriptionOnce) return ui::showMessage(e.description, {}, ui::MsgIcon::Warning);
            return ui::showMessage(check);
        case F::StoreThenCheck:
            // Only the database's message can be held back here; the check line follows in any
            // case.
            if (!e.description.isEmpty()) showStoreError(e);
            return ui::showMessage(check);
        case F::Check: return ui::showMessage(check);
    }
}

}  // namespace qel
