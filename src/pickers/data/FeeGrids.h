#pragma once
// The fee editor's two grids. The price grid holds one generation a row (1 to 5, the fifth the current one): 1 the
// date "YYYY-MM-DD", 2 Korean name, 3 English name, 4 insurance code, 5 to 9 the prices of kinds 1 to 5. The rule
// grid holds one dosage rule a row: 1 limit, 2 dose, 3 days, 4 Jg, then a related fee code (5) with its name (6) and a
// related disease code (7) with its name (8).
#include <QString>

#include "FeeRecord.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

namespace price_col {
constexpr int Date = 1, Korean = 2, English = 3, Insurance = 4, FirstPrice = 5, LastPrice = 9;
}
namespace rule_col {
constexpr int Limit = 1, Jg = 4, FeeCode = 5, FeeName = 6, DiseaseCode = 7, DiseaseName = 8;
}
constexpr int kGenerations = 5;

// A stored date of eight characters as "YYYY-MM-DD", any other as it stands; and back (ten characters lose their
// separators, any other text is kept trimmed).
QString shownGenerationDate(const QString& stored);
QString storedGenerationDate(const QString& shown);

// The record into the grids (the related names are looked up by lookUpRelatedNames) and the grids into the record.
void showFeeGrids(const FeeRecord& r, sheet::Sheet& prices, sheet::Sheet& rules);
// The record into the grids as the editor shows it after a load: generations and rules sorted (the related names
// are not looked up).
void loadFeeGrids(const FeeRecord& r, sheet::Sheet& prices, sheet::Sheet& rules);
void readFeeGrids(const sheet::Sheet& prices, const sheet::Sheet& rules, FeeRecord& r);
// The names beside the related codes of a rule row.
void lookUpRelatedNames(sheet::Sheet& rules, int row);

// Sorts the generations by date, those without a date first, so that row 5 holds the newest. A row without a date
// loses its names and prices; before a save so does a row whose date is not ten characters long. After a load a row
// with any other date is kept as it stands (between the empty rows and the dated ones), for the save to refuse.
enum class GenerationSort { AfterLoad, BeforeSave };
void sortGenerations(sheet::Sheet& prices, GenerationSort when);
// Sorts the dosage rules by their limit as a number, highest first (a limit of value 0 becomes "0"); the related
// codes and names stay in their rows.
void sortRules(sheet::Sheet& rules);

// What keeps the grids from being saved, naming the row: a date that is not a real "YYYY-MM-DD", a price that is not
// a number. Empty when nothing does.
QString feeGridProblem(const sheet::Sheet& prices);

// Readies the grids for a save as the editor's save does: what keeps them from being saved (feeGridProblem, the
// grids untouched), else the generations sorted and, when one has a date then, the rules sorted too.
struct SaveReady {
    QString problem;
    bool dated = false;  // a generation has a date: the record may be saved
};
SaveReady readyForSave(sheet::Sheet& prices, sheet::Sheet& rules);

// The fills that follow an edit of the price grid: a date typed into a row without names takes the current
// generation's names and insurance code; a Korean name typed into a row without an English name gives it that name.
void fillGeneration(sheet::Sheet& prices, int col, int row);

}  // namespace qel::pickers
