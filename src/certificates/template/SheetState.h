#pragma once
// What the sheet of a certificate screen is: a new certificate or a stored one (its key, and what it was stored as
// when the screen loaded it or last saved it), whose values it holds (the patient's chart number), the two boxes
// the screen's own look-up, numbering or new sheet last left, and what of the patient's monthly chart it has read
// or told. Plain data changed only by its named transitions; the screen's flows call them where the sheet becomes
// something else (docs/certificate-frame.md "The sheet and its state").
#include <QString>

#include <utility>

#include "StoredRows.h"

namespace qel::cert {

class SheetState {
public:
    // -- the transitions
    // A new sheet: no certificate in it, the chart not read and no failure of it told. Another patient's sheet
    // also forgets the patient before; the same patient's keeps him.
    void startNew(bool anotherPatient);
    // The chart number looked up: the sheet is that patient's (an empty box leaves it to the patient it showed).
    void lookedUp(const QString& chart);
    // A certificate found and applied to the sheet: its key, its stored state and its patient (by the chart
    // number it holds; empty: nobody).
    void loaded(const QString& key, const StoredState& state, const QString& patient);
    // The sheet holds no stored certificate: a number looked up that holds none, or one deleted elsewhere kept as
    // typed. The patient stays.
    void markNew();
    // The sheet stored under `key` as `state` by this screen (a save, or a save of unknown outcome found stored).
    void stored(const QString& key, const StoredState& state);
    // The two boxes as the screen's own look-up, numbering or new sheet left them.
    void shownAs(const QString& chart, const QString& number) { shown_ = {chart, number}; }
    // The Chart tab has read the patient's chart (true), or reads it again when shown next (false).
    void setChartRead(bool read) { chartRead_ = read; }
    // A failure to read the monthly chart: true when it is to be told, once a sheet for each failure.
    bool tellsChartFailure(const QString& description);

    // -- what the sheet is
    bool isStored(const QString& key) const { return !loadedKey_.isEmpty() && loadedKey_ == key; }
    const StoredState& storedAs() const { return storedAs_; }
    const QString& patient() const { return patient_; }
    // A chart number that is another patient's than the sheet's: a sheet of nobody and an empty box name nobody.
    bool isAnotherPatient(const QString& chart) const { return !chart.isEmpty() && !patient_.isEmpty() && chart != patient_; }
    // The boxes still as the screen's own look-up left them: coming back to them keeps what was typed since.
    bool isShownAs(const QString& chart, const QString& number) const { return shown_ == std::pair{chart, number}; }
    bool chartRead() const { return chartRead_; }

private:
    QString loadedKey_;      // the key of the stored certificate the sheet holds; empty: a new one
    StoredState storedAs_;   // what that certificate was stored as when loaded or last saved here
    QString patient_;        // the chart number of the patient whose values the sheet holds (empty: none)
    std::pair<QString, QString> shown_;  // chart and number of the last look-up, numbering or new sheet
    bool chartRead_ = false;
    QString chartFailureTold_;
};

}  // namespace qel::cert
