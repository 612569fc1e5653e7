/*
 * Turns a search row into a parameterised WHERE clause and shows the rows it finds in a grid. A
 * page builds Criterion values, searchConditions() joins them into Conditions, and fillResult()
 * runs the query and hands each row to the page's writer. SQL pieces and parameters grow side by
 * side, so their order must stay the same for each placeholder to get its own value.
 */
#include "PageSearch.h"

#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kEmptyRows = 10;

QString quoted(const QString& field) { return u'"' + field + u'"'; }

}  // namespace

bool Criterion::filled() const {
    // A list's position 0 can be a real choice, so only its own "all" entry counts as not filled:
    // with allPosition 4, position 0 is filled and 4 is not.
    if (isList) return value.toInt() != allPosition;
    return !value.toString().isEmpty();
}

Criterion Criterion::text(const QString& field, Match starts, Match added, const QString& value) {
    Criterion c;
    c.field = field;
    c.starts = starts;
    c.added = added;
    c.value = text::trimBlanks(value);
    return c;
}

Criterion Criterion::list(const QString& field, int position, int allPosition, int allLeavesOut) {
    Criterion c;
    c.field = field;
    c.starts = c.added = Match::Equals;
    c.value = position;
    c.isList = true;
    c.allPosition = allPosition;
    c.allLeavesOut = allLeavesOut;
    return c;
}

void Conditions::add(const QString& field, Match m, const QVariant& value) {
    const QString f = quoted(field);
    switch (m) {
        // The wildcards are added after escaping, so they stay outside the typed text: "12"
        // becomes "12%" here and "%12%" for Contains. An empty text becomes "%", which matches
        // every value except Null.
        case Match::BeginsWith: add(f + QStringLiteral(" LIKE ? ESCAPE '\\'"), {db::likeEscaped(value.toString()) + u'%'}); break;
        case Match::Contains: add(f + QStringLiteral(" LIKE ? ESCAPE '\\'"), {u'%' + db::likeEscaped(value.toString()) + u'%'}); break;
        case Match::AtLeast: add(f + QStringLiteral(" >= ?"), {value}); break;
        case Match::Equals: add(f + QStringLiteral(" = ?"), {value}); break;
    }
}

// `values` needs one entry for each "?" in `condition`, in the same order. The pieces are later
// joined by AND, so a condition with OR in it must bring its own parentheses.
void Conditions::add(const QString& condition, const QVariantList& values) {
    sql << condition;
    params << values;
}

// The "1" keeps the statement valid when nothing was added, since the query has a WHERE in any
// case.
QString Conditions::where() const { return sql.isEmpty() ? QStringLiteral("1") : sql.join(QStringLiteral(" AND ")); }

Conditions searchConditions(const std::vector<Criterion>& row, size_t trigger, bool composite) {
    Conditions c;
    const Criterion& own = row.at(trigger);
    // A search started at the "all" entry still leaves one value out. The IS NULL part is needed
    // because Null <> ? is not true in SQL, which would drop records without a value.
    if (own.isList && !own.filled())
        c.add(QStringLiteral("(%1 IS NULL OR %1 <> ?)").arg(quoted(own.field)), {own.allLeavesOut});
    else
        c.add(own.field, own.starts, own.value);
    if (!composite) return c;
    for (size_t i = 0; i < row.size(); ++i)
        if (i != trigger && row[i].filled()) c.add(row[i].field, row[i].added, row[i].value);
    return c;
}

void clearResult(sheet::Sheet& grid) {
    grid.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClear);
    grid.setMaxRows(kEmptyRows);
    grid.setActiveCell(1, 1);
}

db::DbError fillResult(sheet::Sheet& grid, const ResultQuery& q, const Conditions& c, const RowWriter& row,
                       const Progress& progress) {
    // Emptied before the database is opened, so an error on any later path does not leave the
    // previous result on show.
    clearResult(grid);
    db::DbError e;
    db::Database database = db::Database::open(q.dbPath, db::OpenMode::ReadOnly, e);
    if (e) return e;
    QString sql = QStringLiteral("%1 WHERE %2 ORDER BY %3").arg(q.select, c.where(), q.orderBy);
    QVariantList params = c.params;
    if (q.cap > 0) {
        sql += QStringLiteral(" LIMIT ?");
        // The limit's "?" is the last one in the statement, so its value goes behind those of the
        // conditions.
        params << q.cap;
    }
    db::Query query = database.query(sql, params);
    // All rows are read before any is written: the grid size and the progress maximum need the
    // count, and a read that breaks off halfway writes nothing.
    std::vector<FoundRow> found;
    while (query.next()) {
        FoundRow r;
        for (int i = 0; i < query.columnCount(); ++i) r.values << query.value(i);
        found.push_back(std::move(r));
    }
    if (query.error()) return query.error();
    const int n = static_cast<int>(found.size());
    // Without rows the grid keeps its 10 empty ones and progress is not called. With 3 rows the
    // calls are (0,3), (1,3), (2,3), (3,3).
    if (n == 0) return {};
    grid.setMaxRows(n);
    if (progress) progress(0, n);
    for (int i = 0; i < n; ++i) {
        row(found[static_cast<size_t>(i)], grid, i + 1);
        if (progress) progress(i + 1, n);
    }
    return {};
}

void writeRow(sheet::Sheet& grid, int row, std::initializer_list<QString> cells) {
    int col = 0;
    for (const QString& c : cells) grid.setText(++col, row, c);
}

QString trimmedText(const QString& stored) {
    // most stored texts have no blanks around them: those are shown as they are, without a copy
    if (stored.isEmpty() || (stored.front() != u' ' && stored.back() != u' ')) return stored;
    return text::trimBlanks(stored);
}

QString entryAt(const QStringList& list, const QVariant& position) {
    // Null is tested first because toInt() would make it 0 and show the first entry.
    if (position.isNull()) return {};
    const int p = position.toInt();
    return p >= 0 && p < list.size() ? list[p] : QString();
}

}  // namespace qel::pickers
