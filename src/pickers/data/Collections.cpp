/*
 * Loads the collection records into three grids and turns a changed grid row back into a record.
 * An edit goes through editCollectionRow, which tidies the cells and looks up the name, then
 * through writeBoundRow with the binding from collectionRows. The two columns after the visible
 * ones hold the code and group under which the row is stored; loading sets them, each successful
 * write renews them, and the next edit needs them to find the old record. collectionTarget only
 * finds a place for a code and writes nothing.
 */
#include "Collections.h"

#include "DiseaseDictionary.h"
#include "PageRecords.h"
#include "PageSearch.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr qint64 kHeadNameColour = 192;  // dark red

int tableOf(CollectionKind kind) { return kind == CollectionKind::Diseases ? table_col::SelectDis : table_col::SelectMedi; }

QString cell(const sheet::Sheet& g, int col, int row) { return text::trimBlanks(g.text(col, row)); }

// Group "A1" and code "J00" give "A1^J00". keepKey splits at the first hat, so a group that held
// one would not come back whole.
QString keyOf(const QString& group, const QString& code) { return group + u'^' + code; }

// The name of the first field that holds one, read from the record just loaded.
QString firstName(int table, const QString& preferred, const QString& other) {
    const QString n = bufferedText(table, preferred);
    return n.isEmpty() ? bufferedText(table, other) : n;
}

}  // namespace

// The fee grids have no department column, so their loaded code and group stand in columns 4 and
// 5, against 5 and 6 for diseases.
int loadedCodeCol(CollectionKind kind) { return kind == CollectionKind::Diseases ? 5 : 4; }

db::DbError loadCollection(CollectionKind kind, const CollectionGrids& g) {
    // Cleared before the database is opened, so that after a failed open no rows of an earlier
    // load remain.
    for (sheet::Sheet* s : {&g.heads, &g.firstPage, &g.pages}) s->blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClear);
    g.heads.setMaxRows(kCollectionEmptyRows);
    g.firstPage.setMaxRows(kFirstPageRows);
    g.pages.setMaxRows(kCollectionEmptyRows);
    db::DbError e;
    db::Database database = db::Database::open(Select_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    // Members are dealt out to the grids in the order they arrive, so the sort decides which of
    // them make the first page. The fields are read by position below.
    db::Query q = database.query(QStringLiteral("SELECT Code, Gp, Nm, Kwa FROM %1 ORDER BY Gp, Code").arg(db::quoteName(tableName(tableOf(kind)))));
    const int loaded = loadedCodeCol(kind);
    int heads = 0, members = 0;
    while (q.next()) {
        const QString code = trimmedText(q.text(0)), group = trimmedText(q.text(1));
        sheet::Sheet* grid;
        int row;
        if (group == kHeadGroup) {
            grid = &g.heads;
            row = ++heads;
        } else if (++members <= kFirstPageRows) {
            grid = &g.firstPage;
            row = members;
        } else {
            grid = &g.pages;
            // The 20th member takes row 20 of the first page; the 21st takes row 21 - 20 = 1 here.
            // Head rows are not counted as members.
            row = members - kFirstPageRows;
        }
        // Grown before the row is written, which also keeps the empty rows below it: row 3 makes
        // 53 rows.
        if (grid != &g.firstPage) grid->setMaxRows(row + kCollectionEmptyRows);
        writeRow(*grid, row, {code, group, trimmedText(q.text(2))});
        if (grid == &g.heads) grid->setForeColor(collection_col::Name, row, kHeadNameColour);
        if (kind == CollectionKind::Diseases) grid->setText(collection_col::Department, row, entryAt(editorDepartments(), q.value(3)));
        // Taken from the record and not from later cell contents, so an edited code or group can
        // still be traced to the record it came from.
        grid->setText(loaded, row, code);
        grid->setText(loaded + 1, row, group);
    }
    // An error in mid-read leaves the rows read so far in the grids.
    return q.error();
}

QString collectionName(CollectionKind kind, const QString& code) {
    QString key = text::trimBlanks(code);
    if (key.isEmpty()) return {};
    const bool diseases = kind == CollectionKind::Diseases;
    const int t = diseases ? table_col::Dis : table_col::Medi;
    const ReadResult r = Read_Record_B(t, key, diseases ? Dis_Db_Path : Medi_Db_Path, 1, 0);
    showReadError(r.error);
    // An unknown code and a failed read both give an empty name.
    if (!r.found) return {};
    const QString korean = diseases ? QStringLiteral("Nmk") : QStringLiteral("Nmk5");
    const QString english = diseases ? QStringLiteral("Nme") : QStringLiteral("Nme5");
    return setupIsYes(diseases ? 110 : 111) ? firstName(t, korean, english) : firstName(t, english, korean);
}

BoundRows collectionRows(CollectionKind kind) {
    BoundRows b;
    b.table = tableOf(kind);
    b.dbPath = Select_Db_Path;
    b.keyField = QStringLiteral("Key");
    const int loaded = loadedCodeCol(kind);
    b.loadedKey = [loaded](const sheet::Sheet& g, int r) {
        // An empty loaded code marks a row that shows no record yet, which writeBoundRow then
        // treats as new.
        const QString code = cell(g, loaded, r);
        return code.isEmpty() ? QString() : keyOf(cell(g, loaded + 1, r), code);
    };
    b.keepKey = [loaded](sheet::Sheet& g, int r, const QString& key) {
        const qsizetype hat = key.indexOf(u'^');
        // "A1^J00" is split at position 2 into code "J00" and group "A1". After a deletion the key
        // is empty, no hat is found, and both cells are emptied, so the row counts as new again.
        g.setText(loaded, r, hat < 0 ? QString() : key.mid(hat + 1));
        g.setText(loaded + 1, r, hat < 0 ? QString() : key.left(hat));
    };
    // a row without its code or its group names no record: the one it showed is deleted
    b.keyOf = [](const sheet::Sheet& g, int r) -> std::optional<QString> {
        const QString code = cell(g, collection_col::Code, r), group = cell(g, collection_col::Group, r);
        // The empty string matters here: with nullopt writeBoundRow would return at once and leave
        // the old record stored.
        if (code.isEmpty() || group.isEmpty()) return QString();
        return keyOf(group, code);
    };
    // The table number is captured by value because b is returned and the function outlives this
    // local.
    b.toBuffer = [kind, t = b.table](const sheet::Sheet& g, int r) {
        setBufferText(t, QStringLiteral("Code"), cell(g, collection_col::Code, r));
        setBufferText(t, QStringLiteral("Gp"), cell(g, collection_col::Group, r));
        setBufferText(t, QStringLiteral("Nm"), cell(g, collection_col::Name, r));
        if (kind == CollectionKind::Fees) {
            setBufferText(t, QStringLiteral("Kwa"), QStringLiteral("0"));
            return;
        }
        // a department the list cannot show keeps what is stored (0 for a new row)
        const qsizetype department = editorDepartments().indexOf(cell(g, collection_col::Department, r));
        // The position counts from 0, as indexOf gives it: the third department is stored as "2".
        if (department >= 0) setBufferText(t, QStringLiteral("Kwa"), QString::number(department));
    };
    return b;
}

RowWriteResult editCollectionRow(CollectionKind kind, sheet::Sheet& grid, int row, int col) {
    const QString code = cell(grid, collection_col::Code, row);
    grid.setText(collection_col::Code, row, code);
    if (code.isEmpty()) {
        // Only the visible cells are emptied. The loaded key must stay, since writeBoundRow
        // deletes the record by it.
        grid.setText(collection_col::Group, row, QString());
        grid.setText(collection_col::Name, row, QString());
        if (kind == CollectionKind::Diseases) grid.setText(collection_col::Department, row, QString());
    }
    // Done before the write so that the new name is stored with the code. A change in another
    // column keeps the name as it stands, including one typed by hand.
    if (col == collection_col::Code) grid.setText(collection_col::Name, row, collectionName(kind, code));
    return writeBoundRow(collectionRows(kind), grid, row);
}

CollectionTarget collectionTarget(const CollectionGrids& grids, const QString& code) {
    const QString wanted = text::trimBlanks(code).toUpper();
    if (wanted.isEmpty()) return {};
    // The first page is searched before the later pages, and the heads not at all, so a code used
    // by a head can still be added as a member.
    for (sheet::Sheet* g : {&grids.firstPage, &grids.pages})
        for (int r = 1; r <= g->maxRows(); ++r) {
            const QString there = cell(*g, collection_col::Code, r).toUpper();
            // With rows 1 to 7 filled and the code in row 3, the search ends there with no target;
            // if none of the seven matches, row 8 is the target. Codes below the first free row
            // are not compared.
            if (there == wanted) return {};
            if (there.isEmpty()) return {g, r};
        }
    return {};
}

}  // namespace qel::pickers
