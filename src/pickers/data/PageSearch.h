#pragma once
// What the searches of the master-data pages share: the conditions a search row makes (a text that a field begins
// with, contains or is reached from, a list position a field equals) with the tick "복합조건" that joins the row's
// other filled boxes, and the result grid filled by one read-only query with the progress bar following.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// Reports progress: (value, maximum).
using Progress = std::function<void(int, int)>;

enum class Match {
    BeginsWith,  // the field begins with the text
    Contains,    // the field contains the text
    AtLeast,     // the field from the text on (text order)
    Equals,      // the field equals the value (a list position)
};

// One box or list of a search row.
struct Criterion {
    QString field;
    Match starts = Match::BeginsWith;  // when this box starts the search
    Match added = Match::AtLeast;      // when "복합조건" adds it to another box's search
    QVariant value;                    // the trimmed text or the list position
    bool isList = false;
    int allPosition = -1;  // a list: the entry that stands for all ("00.All", "4.All")
    int allLeavesOut = 0;  // ... and the value a search at that entry leaves out
    bool filled() const;   // a text that is not empty, a list not at its "all" entry

    // A search box (its text is trimmed).
    static Criterion text(const QString& field, Match starts, Match added, const QString& value);
    // A list: a search at `allPosition` finds every record whose field is not `allLeavesOut`.
    static Criterion list(const QString& field, int position, int allPosition, int allLeavesOut);
};

// The WHERE part of a query and its parameters; values are always bound, the field names are our own.
struct Conditions {
    QStringList sql;
    QVariantList params;
    void add(const QString& field, Match m, const QVariant& value);
    void add(const QString& condition, const QVariantList& values = {});
    QString where() const;  // "1" when there is no condition
};

// The conditions of the search that criterion `trigger` of the row starts: its own, and when `composite` is set every
// other filled criterion of the row as it is added.
Conditions searchConditions(const std::vector<Criterion>& row, size_t trigger, bool composite);

// One row a query found: its values in the order of the select list.
struct FoundRow {
    QVariantList values;
    QVariant value(int i) const { return values.value(i); }
    QString text(int i) const { return values.value(i).toString(); }  // a Null gives the empty text
};

// Writes a found row into row `row` of the grid.
using RowWriter = std::function<void(const FoundRow&, sheet::Sheet& grid, int row)>;

// Writes texts into a row from column 1 on.
void writeRow(sheet::Sheet& grid, int row, std::initializer_list<QString> cells);

struct ResultQuery {
    QString dbPath;
    QString select;   // "SELECT ... FROM table"
    QString orderBy;  // "Code"
    int cap = 0;      // at most this many rows; 0 no limit
};

// Empties a result grid: every cell cleared, 10 rows, row 1 column 1 active.
void clearResult(sheet::Sheet& grid);

// Empties the grid, runs the query on its database opened read-only and writes the rows from row 1: with rows the
// grid and the progress bar's maximum are set to their number, and the bar starts at 0 and advances by one per
// written row. A failed query leaves the grid empty.
db::DbError fillResult(sheet::Sheet& grid, const ResultQuery& q, const Conditions& c, const RowWriter& row,
                       const Progress& progress = {});

// A stored text as a result grid shows it: without the blanks around it.
QString trimmedText(const QString& stored);

// The text of a list's entry at a stored position (empty when the list has none).
QString entryAt(const QStringList& list, const QVariant& position);

}  // namespace qel::pickers
