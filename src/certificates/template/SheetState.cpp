/*
 * Keeps the stored certificate's key and state apart from the patient, so a transition can drop
 * one and keep the other.
 */
#include "SheetState.h"

namespace qel::cert {

void SheetState::startNew(bool anotherPatient) {
    markNew();
    chartRead_ = false;
    chartFailureTold_.clear();
    if (anotherPatient) patient_.clear();  // nothing of the patient before is left
}

void SheetState::lookedUp(const QString& chart) {
    if (!chart.isEmpty()) patient_ = chart;
}

void SheetState::loaded(const QString& key, const StoredState& state, const QString& patient) {
    // Key and state are set together through stored, so they cannot drift apart.
    stored(key, state);
    patient_ = patient;
}

void SheetState::markNew() {
    loadedKey_.clear();
    storedAs_ = {};
}

void SheetState::stored(const QString& key, const StoredState& state) {
    loadedKey_ = key;
    storedAs_ = state;
}

bool SheetState::tellsChartFailure(const QString& description) {
    // An empty description equals the cleared memory and is not told.
    if (description == chartFailureTold_) return false;
    chartFailureTold_ = description;
    return true;
}

}  // namespace qel::cert
