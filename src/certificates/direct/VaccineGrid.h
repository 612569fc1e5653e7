#pragma once
// A patient's vaccination history laid into the vaccine grid of a certificate screen: below two heading rows, the
// vaccine in column 1 and the dates of its doses from column 2 on. The grid grows to hold every row; nothing
// read is left out. Qt Core only.
#include "core/vaccination/VaccinationHistory.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

constexpr int kVaccineHeadingRows = 2;
constexpr int kDosesShown = 7;

using DoseDate = QString (*)(const QString& ymd);  // doseDateIso or doseDateDmy

// The patient's dose records one after another from row 3, each under the name, as stored, of the vaccine its
// `vkey` names (dosesByVaccineKey: a record of no vaccine has no row) (the vaccination certificate's grid). A blank
// dose leaves its cell as it is.
void putDoseRecords(sheet::Sheet& grid, const VaccinationHistory& history, DoseDate shown);

// One row per vaccine of the clinic from row 3, in their stored order: its English name, else its own name trimmed;
// each row in the look of the heading row 1 and bordered (the English certificate's grid).
void putVaccineRows(sheet::Sheet& grid, const std::vector<Vaccine>& vaccines);
// The doses of each record, all fifteen (dose j in column j + 1), in the row of every vaccine whose code is the
// record's medicine.
void putDosesByVaccine(sheet::Sheet& grid, const VaccinationHistory& history, DoseDate shown);

// The vaccine rows below the headings emptied, from column `firstCol` on.
void clearVaccineRows(sheet::Sheet& grid, int firstCol = 1);

using PutHistory = void (*)(sheet::Sheet& grid, const VaccinationHistory& history, DoseDate shown);  // putDoseRecords or putDosesByVaccine

// The vaccination history of the patient `chart` in the grid: its vaccine rows emptied from column `firstCol` on,
// then the history read and laid in by `put` with its dates `shown`. A history that cannot be read is told and
// leaves the rows empty; false then.
bool fillVaccinationHistory(sheet::Sheet& grid, const QString& chart, int firstCol, PutHistory put, DoseDate shown);

}  // namespace qel::cert
