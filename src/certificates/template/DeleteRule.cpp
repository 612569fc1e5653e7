// What the boxes of a certificate screen name for a delete, by the kind's delete rule.
#include "KindFlows.h"
#include "platform/text/VbText.h"

namespace qel::cert {

DeleteTarget deleteTarget(DeleteRule rule, const CertKey& key, bool numbered, bool chartBox) {
    const bool whole = !numbered || key.number.size() == 8;
    if (rule == DeleteRule::WholeNumber && !whole) return DeleteTarget::ShortNumber;
    const bool number = !numbered || !text::trimBlanks(key.number).isEmpty();
    const bool chart = !text::trimBlanks(key.chart).isEmpty();
    const bool named = rule == DeleteRule::NumberAlone ? number || chart : (!chartBox || chart) && number;
    if (!named) return DeleteTarget::None;
    return whole ? DeleteTarget::Certificate : DeleteTarget::NeverStored;
}

}  // namespace qel::cert
