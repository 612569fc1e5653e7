#pragma once
// The numbered formulas a screen hands to a report: slots 0 to 287, each holding a formula's name and its value.
// A value is data: it goes into the report's cell as the literal text it is, whatever characters it holds. A slot
// that is not set fills nothing; a slot set to an empty value prints empty.
#include <QString>

#include <array>
#include <optional>

namespace qel::report {

constexpr int kFormulaSlots = 288;

struct Formula {
    QString name;   // as the screen gave it; compared trimmed and without regard to case
    QString value;  // printed as it stands
};

class Formulas {
public:
    // Sets slot `slot` to the formula `name` with `value`; false, and nothing set, for a slot outside 0 to 287 or
    // a blank name.
    bool set(int slot, const QString& name, const QString& value);
    // Empties the slots `first` to `last` (those within 0 to 287).
    void clear(int first, int last);
    void clear() { clear(0, kFormulaSlots - 1); }

    // The formula of a slot; null when the slot is not set or lies outside 0 to 287.
    const Formula* at(int slot) const;
    // The key a formula name is compared by.
    static QString nameKey(const QString& name) { return name.trimmed().toCaseFolded(); }

private:
    std::array<std::optional<Formula>, kFormulaSlots> slots_;
};

}  // namespace qel::report
