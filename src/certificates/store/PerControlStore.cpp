/*
 * Turns a sheet into rows of the per-control tables and back, with the `Diagnose` rows as a second
 * form for kinds that have one. rowsOf builds a checked list of inserts before the database is
 * touched, and save then puts that list in place of the key's rows. On the way back readStored
 * gathers rows by table name, and decode picks the form by whether a head row is among them. The
 * spec given at construction drives both directions, so changing the order of its option buttons
 * changes what rows already stored mean.
 */
#include "PerControlStore.h"

#include <algorithm>

#include "StoreSupport.h"
#include "core/upgrade/DiagDelete.h"
#include "core/upgrade/PerControlTables.h"
#include "platform/db/Query.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

// keyOf binds these four placeholders, so both must keep the same order.
const QString kKeyWhere = QStringLiteral(" WHERE DiagIndex_I = ? AND ChartNo_T = ? AND YYYY_T = ? AND No_T = ?");
const QString kHead = QStringLiteral("DiagHead"), kMask = QStringLiteral("DiagMask"), kText = QStringLiteral("DiagText"),
              kSpread = QStringLiteral("DiagSpread"), kOption = QStringLiteral("DiagOption"), kOlder = QStringLiteral("Diagnose");

// A column of a per-control table as the database check creates it.
const db::FieldDef& columnOf(const QString& table, const QString& field) {
    for (const db::TableDef& t : perControlTableDefs())
        if (t.name == table)
            for (const db::FieldDef& f : t.fields)
                if (f.name == field) return f;
    // An unknown table or field gives this default column; it is static so that the returned
    // reference stays valid.
    static const db::FieldDef none;
    return none;
}

QString trimmed(const QString& s) { return text::trimBlanks(s); }
// The blank lets an empty box still have a row; decode trims it, so the box loads as empty again.
QString blankIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

QVariantList keyOf(const CertKey& key) { return {static_cast<int>(text::leadingNumber(key.sw)), key.chart, key.year(), key.serial()}; }

// Whether a head row stands in `DiagHead` for the kind, year and serial of `key` (`ofChart`: under its chart number
// only); a database without the table holds none.
db::DbError headStored(db::Database& database, const CertKey& key, bool ofChart, bool& stored) {
    stored = false;
    // tableExists puts its answer into `stored`, so a missing table ends here with false and no
    // error.
    if (db::DbError e = database.tableExists(kHead, stored); e || !stored) return e;
    QString sql = QStringLiteral("SELECT count(*) FROM DiagHead WHERE DiagIndex_I = ? AND YYYY_T = ? AND No_T = ?");
    QVariantList params{static_cast<int>(text::leadingNumber(key.sw)), key.year(), key.serial()};
    if (ofChart) {
        // The chart condition is appended last, and so is its parameter; the two must move
        // together.
        sql += QStringLiteral(" AND ChartNo_T = ?");
        params << key.chart;
    }
    db::Query q = database.query(sql, params);
    // A failed query also leaves `stored` false, so callers must look at the returned error before
    // they trust the answer.
    stored = q.next() && q.value(0).toInt() > 0;
    return q.error();
}

}  // namespace

PerControlStore::PerControlStore(PerControlSpec spec) : spec_(std::move(spec)) {
    std::sort(spec_.grids.begin(), spec_.grids.end(), [](const GridPlan& a, const GridPlan& b) { return a.index < b.index; });
}

// A label from the spec wins. Otherwise the 0-based index is shown counted from 1, so mask 0 reads
// as number 1, while a cell's row and column are shown as they are because they already count from
// 1.
QString PerControlStore::labelOf(const Ref& r) const {
    for (const auto& [ref, label] : spec_.labels)
        if (ref == r) return QString::fromUtf16(label);
    switch (r.ctl) {
        case Ctl::Mask: return QStringLiteral("%1번 입력란").arg(r.index + 1);
        case Ctl::Grid: return QStringLiteral("표 %1의 %2행 %3열").arg(r.index + 1).arg(r.row).arg(r.col);
        default: return QStringLiteral("%1번 글상자").arg(r.index + 1);
    }
}

// Rows are added in the order head, masks, texts, cells, options. The first refusal ends the work
// and leaves `rows` partly filled, so the list is usable only when nothing was refused.
Refusal PerControlStore::rowsOf(const CertKey& key, const SheetValues& values, std::vector<Insert>& rows) const {
    const QStringList keyFields{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T")};
    // one row of a table: the key, then the fields given, each checked against its column
    const auto add = [&](const QString& table, const QStringList& fields, QVariantList given, const QString& label) -> Refusal {
        Insert row{table, keyFields + fields, keyOf(key)};
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (Refusal r = conformTo(table, columnOf(table, fields[i]), given[i], label)) return r;
        row.values += given;
        rows.push_back(std::move(row));
        return {};
    };
    // add checks only the fields handed to it, not the key fields it puts in front, so the chart
    // number is checked here once for all rows.
    QVariant chart = key.chart;
    if (Refusal r = conformTo(QStringLiteral("DiagHead"), columnOf(QStringLiteral("DiagHead"), QStringLiteral("ChartNo_T")), chart,
                              QStringLiteral("병록번호")))
        return r;
    // The name is cut to the `Name_T` width as CP949 text before the check, so a longer name
    // reaches the head shortened.
    const QString name = blankIfEmpty(text::cp949Prefix(trimmed(values.text(spec_.nameBox)), columnOf(QStringLiteral("DiagHead"), QStringLiteral("Name_T")).width));
    // The head stores the date as bare digits: "2024-03-05" becomes "20240305", and decode turns
    // it back with dateFromDigits.
    if (Refusal r = add(QStringLiteral("DiagHead"), {QStringLiteral("Ymd_T"), QStringLiteral("Name_T")},
                        {blankIfEmpty(trimmed(values.text(spec_.issueDate)).remove(u'-')), name}, QStringLiteral("발행일")))
        return r;
    const QStringList indexed{QStringLiteral("Index_I"), QStringLiteral("Value_T")};
    for (int i = 0; i < spec_.masks; ++i)
        if (Refusal r = add(QStringLiteral("DiagMask"), indexed, {i, blankIfEmpty(trimmed(values.text(Ref::mask(i))))}, labelOf(Ref::mask(i))))
            return r;
    for (int i = 0; i < spec_.texts; ++i)
        if (Refusal r = add(QStringLiteral("DiagText"), indexed, {i, blankIfEmpty(trimmed(values.text(Ref::text(i))))}, labelOf(Ref::text(i))))
            return r;
    const QStringList cellFields{QStringLiteral("Index_I"), QStringLiteral("Row_I"), QStringLiteral("Col_I"), QStringLiteral("Value_T")};
    for (const GridPlan& g : spec_.grids) {
        // A row count of 0 means the sheet does not know it, and the design's count is used. With
        // a design of 10 rows, a sheet count of 14 scans 14 rows and a count of 0 scans 10.
        const int lines = values.rows(g.index) > 0 ? values.rows(g.index) : g.rows;
        for (int c = 1; c <= g.cols; ++c)
            for (int r = 1; r <= lines; ++r) {
                const QString t = trimmed(values.text(Ref::cell(g.index, r, c)));
                // An empty cell leaves no row behind; a load clears it by giving the grid whole
                // through setRows.
                if (t.isEmpty() || values.isStatic(g.index, r, c)) continue;
                if (Refusal refusal = add(QStringLiteral("DiagSpread"), cellFields, {g.index, r, c, t}, labelOf(Ref::cell(g.index, r, c))))
                    return refusal;
            }
    }
    for (size_t i = 0; i < spec_.options.size(); ++i) {
        const OptionButton& b = spec_.options[i];
        // `Index_I` is the button's place in the spec's list, not its position in the group. If
        // entry 4 is group 2, position 1, then chosen(2) == 1 stores index 4 with -1, and any
        // other choice stores 0.
        if (Refusal r = add(QStringLiteral("DiagOption"), {QStringLiteral("Index_I"), QStringLiteral("Value_I")},
                            {static_cast<int>(i), values.chosen(b.group) == b.position ? -1 : 0}, labelOf(Ref::options(b.group))))
            return r;
    }
    return {};
}

// The kind comes from the spec here but from the key in keyOf, so the key must be of this store's
// kind for the delete and the inserts to meet the same rows.
db::DbError PerControlStore::deleteRows(db::Database& database, const CertKey& key) const {
    return deletePerControlRows(database, key.chart, key.year(), key.serial(), static_cast<int>(text::leadingNumber(spec_.sw)));
}

SaveResult PerControlStore::save(const CertKey& key, const SheetValues& values, const SaveAs& as) {
    SaveResult r;
    if ((r.error = checkNumber(key))) return r;
    std::vector<Insert> rows;
    // A refused value returns here, before any transaction, so the stored certificate stays as it
    // was.
    if (Refusal refusal = rowsOf(key, values, rows)) return refusedResult(refusal);
    // the older form of the number stays: the list shows it beside this one, a delete takes both
    r = saveCertificate(*this, key, as, true, [&](db::Database& database) {
        db::DbError e = deleteRows(database, key);
        // An error from the delete stops the loop before its first insert, and an insert error
        // stops it before the next one; either is handed back to saveCertificate.
        for (const Insert& row : rows)
            if (e || (e = database.insertRow(row.table, row.fields, row.values))) break;
        return e;
    });
    // Only a failed write goes on to the older form; a result of another sort, or a kind without
    // that form, is returned as it is.
    if (!r.writeFailed() || !spec_.older) return r;
    // the per-control tables could not be written: the certificate goes into the older form, in one transaction,
    // unless its number has a head in the per-control tables, which every later load reads instead of the older
    // rows: then nothing is written and the failure is the save's
    SaveResult older;
    std::vector<OlderRow> olderRows;
    bool kept = false;
    if (Refusal refusal = encodeOlderRows(*spec_.older, values, olderRows)) older = refusedResult(refusal);
    else
        older = saveCertificate(*this, key, as, true, [&](db::Database& database) {
            // The head is looked for under any chart number. When one stands, the first error is
            // returned again, so that this transaction fails too and writes nothing; an error of
            // the lookup itself goes first.
            if (db::DbError e = headStored(database, key, false, kept); e || kept) return e ? e : r.error;
            return writeOlderRows(database, key, olderRows);
        });
    if (kept) return r;
    // The first failure is kept whether or not the older form could be written, so the caller can
    // still tell the user about it.
    older.fellBackFrom = r.error;
    return older;
}

db::DbError PerControlStore::readStored(db::Database& database, const CertKey& key, StoredRows& rows) const {
    const auto read = [&](const QString& table) {
        db::Query q = database.query(QStringLiteral("SELECT * FROM %1").arg(table) + kKeyWhere, keyOf(key));
        while (q.next()) rows.add(table, q);
        return q.error();
    };
    // the head decides whether the certificate is stored; only then are its values read
    if (db::DbError e = read(kHead)) return e;
    // No head is not an error: the older form is tried next, and without one `found` stays false.
    rows.found = !rows.of(kHead).empty();
    if (rows.found) {
        for (const QString& table : {kMask, kText, kSpread, kOption})
            if (db::DbError e = read(table)) return e;
        return {};
    }
    if (!spec_.older) return {};
    db::DbError e;  // no head row: the older form, read-only
    // rowsOfNumber reports a failure through `e`, which is returned after the rows are added, so
    // `found` means something only when there is no error.
    for (FieldRow& row : rowsOfNumber(database, key, spec_.sw, e)) rows.add(kOlder, std::move(row));
    rows.found = !rows.of(kOlder).empty();
    return e;
}

void PerControlStore::decode(const StoredRows& rows, SheetValues& into) const {
    if (rows.of(kHead).empty()) {  // found in the older form
        if (spec_.older) decodeOlderRows(*spec_.older, rows.of(kOlder), into);
        return;
    }
    into.set(spec_.issueDate, dateFromDigits(trimmed(rows.of(kHead).front().text(QStringLiteral("Ymd_T")))));
    // Each box is set empty first, so one without a stored row is still recorded as set and does
    // not keep its old text on the screen.
    const auto boxes = [&](const QString& table, Ref (*ref)(int), int count) {
        for (int i = 0; i < count; ++i) into.set(ref(i), QString());
        for (const FieldRow& row : rows.of(table))
            into.set(ref(row.value(QStringLiteral("Index_I")).toInt()), trimmed(row.text(QStringLiteral("Value_T"))));
    };
    boxes(kMask, &Ref::mask, spec_.masks);
    boxes(kText, &Ref::text, spec_.texts);

    std::map<int, int> lines;  // the rows each grid needs
    // Counting starts from the design, so a grid with few or no stored cells keeps its full
    // height: with 10 design rows, a last cell in row 3 gives 10 and one in row 12 gives 12.
    for (const GridPlan& g : spec_.grids) lines[g.index] = g.rows;
    std::vector<std::pair<Ref, QString>> cells;
    for (const FieldRow& row : rows.of(kSpread)) {
        const Ref cell = Ref::cell(row.value(QStringLiteral("Index_I")).toInt(), row.value(QStringLiteral("Row_I")).toInt(),
                                   row.value(QStringLiteral("Col_I")).toInt());
        lines[cell.index] = std::max(lines[cell.index], cell.row);  // a cell below the grid's rows grows it
        // Cells are held back because a grid's row count is known only after all its rows have
        // been seen.
        cells.emplace_back(cell, trimmed(row.text(QStringLiteral("Value_T"))));
    }
    for (const auto& [grid, count] : lines) into.setRows(grid, count);
    for (const auto& [cell, value] : cells) into.set(cell, value);

    // Clearing comes first because a stored 0 is skipped below; without it a group with no button
    // chosen would not be recorded as set.
    for (const OptionButton& b : spec_.options) into.choose(b.group, -1);
    for (const FieldRow& row : rows.of(kOption)) {
        const int i = row.value(QStringLiteral("Index_I")).toInt();
        // An index outside the spec's list is ignored, and any value but 0 counts as chosen. If
        // two buttons of a group are marked, the later row wins.
        if (i >= 0 && static_cast<size_t>(i) < spec_.options.size() && row.value(QStringLiteral("Value_I")).toInt() != 0)
            into.choose(spec_.options[static_cast<size_t>(i)].group, spec_.options[static_cast<size_t>(i)].position);
    }
}

LoadResult PerControlStore::load(const CertKey& key, SheetValues& into) {
    if (db::DbError e = checkNumber(key)) return {false, e, {}};
    return loadCertificate(*this, key, into, [this](const StoredRows& rows, SheetValues& loaded) { decode(rows, loaded); });
}

db::DbError PerControlStore::remove(const CertKey& key) {
    if (db::DbError e = checkNumber(key)) return e;
    if (!spec_.older) return writeCertificate([&](db::Database& database) { return deleteRows(database, key); });
    // the per-control rows may fail to go (a value table missing): the older form's rows go all the same, in the
    // same transaction; the failure is the delete's only where the certificate's head still stands
    db::DbError left;
    // `left` lives outside the transaction because the lambda has to report success for the older
    // rows' delete to be kept, even when the per-control delete failed.
    const db::DbError e = writeCertificate([&](db::Database& database) {
        // The savepoint confines a failed delete, so the transaction can go on to the statement
        // after it.
        if (const db::DbError failed = inSavepoint(database, [&] { return deleteRows(database, key); })) {
            bool head = false;
            if (db::DbError h = headStored(database, key, true, head)) return h;
            // Without a head the certificate no longer exists in these tables, so the failure is
            // dropped.
            if (head) left = failed;
        }
        return database.execute(QStringLiteral("DELETE FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ?"), {spec_.sw, key.year(), key.serial()});
    });
    // An error of the transaction itself goes before the failure set aside in `left`.
    return e ? e : left;
}

db::DbError PerControlStore::list(const QString& chart, ListRows& rows) { return listRows(spec_.list, spec_.sw, chart, rows); }

std::map<Ref, int> PerControlStore::fieldWidths() const {
    std::map<Ref, int> limits;
    const int mask = columnOf(QStringLiteral("DiagMask"), QStringLiteral("Value_T")).width;
    const int text = columnOf(QStringLiteral("DiagText"), QStringLiteral("Value_T")).width;
    for (int i = 0; i < spec_.masks; ++i) limits[Ref::mask(i)] = mask;
    for (int i = 0; i < spec_.texts; ++i) limits[Ref::text(i)] = text;
    // the name goes whole into the head too, which lists it
    if (limits.count(spec_.nameBox))
        limits[spec_.nameBox] = std::min(text, columnOf(QStringLiteral("DiagHead"), QStringLiteral("Name_T")).width);
    // The reference to the whole grid, with row and column 0, carries one limit for all its cells.
    for (const GridPlan& g : spec_.grids) limits[Ref::grid(g.index)] = columnOf(QStringLiteral("DiagSpread"), QStringLiteral("Value_T")).width;
    return limits;
}

}  // namespace qel::cert
