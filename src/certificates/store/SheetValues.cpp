/*
 * Keeps each sort of value in its own map and records each control that is set, so a load can
 * later be applied to just those controls.
 */
#include "SheetValues.h"

namespace qel::cert {

namespace {

template <class M, class K, class V>
V valueOr(const M& m, const K& k, V fallback) {
    // Looking up with find leaves the map unchanged, so reading a value that is not held adds no
    // entry.
    const auto it = m.find(k);
    return it == m.end() ? fallback : it->second;
}

}  // namespace

QString SheetValues::text(const Ref& r) const { return valueOr(texts_, r, QString()); }

void SheetValues::set(const Ref& r, const QString& value) {
    texts_[r] = value;
    // An empty text is recorded too, which is how a load clears a box.
    touched_.insert(r);
}

int SheetValues::chosen(int group) const { return valueOr(groups_, group, -1); }

void SheetValues::choose(int group, int position) {
    // Any negative position is stored as -1, so callers can compare with that one value.
    groups_[group] = position < 0 ? -1 : position;
    touched_.insert(Ref::options(group));
}

bool SheetValues::checked(int check) const { return valueOr(checks_, check, false); }

void SheetValues::check(int check, bool on) {
    checks_[check] = on;
    touched_.insert(Ref::check(check));
}

int SheetValues::position(int combo) const { return valueOr(combos_, combo, -1); }

void SheetValues::setPosition(int combo, int position) {
    combos_[combo] = position < 0 ? -1 : position;
    touched_.insert(Ref::combo(combo));
}

int SheetValues::rows(int grid) const { return valueOr(rows_, grid, 0); }

void SheetValues::setRows(int grid, int rows) {
    rows_[grid] = rows;
    touched_.insert(Ref::grid(grid));
}

bool SheetValues::isStatic(int grid, int row, int col) const { return static_.count(Ref::cell(grid, row, col)) > 0; }

// Marking a caption does not count as setting it, so `touched_` stays as it is.
void SheetValues::markStatic(int grid, int row, int col) { static_.insert(Ref::cell(grid, row, col)); }

}  // namespace qel::cert
