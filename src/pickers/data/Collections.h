#pragma once
// The disease and fee collections of the collection database: group head rows (group "*") and member rows, each
// one record under the key group "^" code. A page shows the heads in one grid, the first 20 members in a second
// ("제1장") and the others in a third ("제2~장"); a row is bound to its record and written as soon as it changes.
// Grid columns: 1 code, 2 group, 3 name, in the disease grids 4 the department, then the code and the group as
// loaded.
#include <QString>

#include "BoundRows.h"
#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

enum class CollectionKind { Diseases = 0, Fees = 1 };

namespace collection_col {
constexpr int Code = 1, Group = 2, Name = 3, Department = 4;
}
// The first loaded-key column (the code as loaded; the group as loaded follows it).
int loadedCodeCol(CollectionKind kind);

constexpr int kFirstPageRows = 20;
constexpr int kCollectionEmptyRows = 50;  // the heads and the later pages are loaded with as many empty rows at their end
inline const QString kHeadGroup = QStringLiteral("*");

struct CollectionGrids {
    sheet::Sheet& heads;
    sheet::Sheet& firstPage;
    sheet::Sheet& pages;
};

// Load_Collections: every record in group and code order into the three grids.
db::DbError loadCollection(CollectionKind kind, const CollectionGrids& grids);

// The name a code gives a row: the disease's or the fee's current name, in the language setup code 110 (diseases)
// or 111 (fees) chooses, the other one when that is empty; empty for a code the dictionary lacks.
QString collectionName(CollectionKind kind, const QString& code);

// The binding of a collection grid's rows to their records. A row whose code or group was emptied deletes the
// record it showed; a row without both writes nothing.
BoundRows collectionRows(CollectionKind kind);

// A change of column `col` of a row: the code is trimmed (an emptied code empties the row), a changed code takes
// its name, and the row is written.
RowWriteResult editCollectionRow(CollectionKind kind, sheet::Sheet& grid, int row, int col);

// Where a search result's code goes: the first empty row of the first page, or of the later pages when the first
// page is full; nothing when the code stands above that row already or no row is free.
struct CollectionTarget {
    sheet::Sheet* grid = nullptr;
    int row = 0;
};
CollectionTarget collectionTarget(const CollectionGrids& grids, const QString& code);

}  // namespace qel::pickers
