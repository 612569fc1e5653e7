/*
 * Keeps formulas in a fixed array of optional slots; at lends a pointer into it, good until that
 * slot is cleared.
 */
#include "platform/report/Formulas.h"

#include <algorithm>

namespace qel::report {

bool Formulas::set(int slot, const QString& name, const QString& value) {
    if (slot < 0 || slot >= kFormulaSlots || name.trimmed().isEmpty()) return false;
    slots_[static_cast<size_t>(slot)] = Formula{name, value};
    return true;
}

void Formulas::clear(int first, int last) {
    // Both ends are clamped: -5 to 2 empties slots 0 to 2, and a reversed range empties nothing.
    for (int i = std::max(first, 0); i <= std::min(last, kFormulaSlots - 1); ++i) slots_[static_cast<size_t>(i)].reset();
}

const Formula* Formulas::at(int slot) const {
    if (slot < 0 || slot >= kFormulaSlots) return nullptr;
    const auto& f = slots_[static_cast<size_t>(slot)];
    return f ? &*f : nullptr;
}

}  // namespace qel::report
