/*
 * Lays a vaccination history into a grid in one of two ways: a row for each dose record, or a row
 * for each vaccine with the doses matched to it by code. In the second way putVaccineRows writes
 * the names and putDosesByVaccine only the dates, so both must get the vaccines in the same order.
 * fillVaccinationHistory runs either one through a function pointer.
 */
#include "VaccineGrid.h"

#include "core/store/RecordStore.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

constexpr int kFirstRow = kVaccineHeadingRows + 1;
constexpr qint64 kBlack = 0;

// Only ever grows the grid: five data rows need 2 + 5 = 7 rows, and a grid that already has more
// keeps them.
void holdRows(sheet::Sheet& grid, size_t rows) {
    const int needed = kVaccineHeadingRows + static_cast<int>(rows);
    if (needed > grid.maxRows()) grid.setMaxRows(needed);
}

void putDoses(sheet::Sheet& grid, int row, const VaccineDoses& record, DoseDate shown) {
    for (int n = 0; n < kDosesShown; ++n)
        if (!record.doses[static_cast<size_t>(n)].isEmpty()) grid.setText(n + 2, row, shown(record.doses[static_cast<size_t>(n)]));
}

}  // namespace

void putDoseRecords(sheet::Sheet& grid, const VaccinationHistory& history, DoseDate shown) {
    const std::vector<NamedDoses> named = dosesByVaccineKey(history);
    holdRows(grid, named.size());
    int row = kFirstRow;
    for (const NamedDoses& n : named) {
        grid.setText(1, row, n.vaccine->name);
        putDoses(grid, row++, *n.record, shown);
    }
}

void putVaccineRows(sheet::Sheet& grid, const std::vector<Vaccine>& vaccines) {
    holdRows(grid, vaccines.size());
    const sheet::CellFormat heading = grid.effective(1, 1);
    int row = kFirstRow;
    for (const Vaccine& v : vaccines) {
        grid.setText(1, row, v.englishName.isEmpty() ? text::trimBlanks(v.name) : v.englishName);
        grid.setRowHeight(row, grid.rowHeight(1));
        grid.setBackColor(1, row, heading.back);
        grid.setFont(1, row, {}, heading.fontSize, -1, heading.italic);
        for (int c = 1; c <= grid.maxCols(); ++c)
            grid.setBorder(c, row, {sheet::Side::Left, sheet::Side::Top, sheet::Side::Right, sheet::Side::Bottom}, sheet::BorderStyle::Thin, kBlack);
        ++row;
    }
}

void putDosesByVaccine(sheet::Sheet& grid, const VaccinationHistory& history, DoseDate shown) {
    holdRows(grid, history.vaccines.size());
    for (const VaccineDoses& record : history.doses)
        for (size_t i = 0; i < history.vaccines.size(); ++i) {
            // The search goes on after a match, so vaccines sharing a code each get the dates. Two
            // records of one code write to the same row, where the later one's filled doses win.
            if (history.vaccines[i].code != record.code) continue;
            const int row = kFirstRow + static_cast<int>(i);
            for (int n = 0; n < kDosesPerVaccine; ++n) {  // doses past the seventh go beyond the headings' columns
                const QString& ymd = record.doses[static_cast<size_t>(n)];
                if (ymd.isEmpty()) continue;
                // The ninth dose (n = 8) belongs in column 10, so a narrower grid is widened
                // first.
                if (grid.maxCols() < n + 2) grid.setMaxCols(n + 2);
                grid.setText(n + 2, row, shown(ymd));
            }
        }
}

void clearVaccineRows(sheet::Sheet& grid, int firstCol) {
    for (int r = kFirstRow; r <= grid.maxRows(); ++r)
        for (int c = firstCol; c <= grid.maxCols(); ++c)
            if (!grid.text(c, r).isEmpty()) grid.setText(c, r, QString());
}

bool fillVaccinationHistory(sheet::Sheet& grid, const QString& chart, int firstCol, PutHistory put, DoseDate shown) {
    // Emptied before the read, so a failed read cannot leave another patient's doses standing
    // under this chart.
    clearVaccineRows(grid, firstCol);
    VaccinationHistory history;
    const db::DbError e = readVaccinationHistory(chart, history);
    showReadError(e);
    if (!e) put(grid, history, shown);
    return !e;
}

}  // namespace qel::cert
