/*
 * Spreads the lines of one grid over numbered `Diagnose` rows and puts them back together. save
 * encodes the header once, lets rowsOf split the grid by layout, and then joins the header to each
 * row as it is inserted. For a load, readStored collects the rows and placeRows takes the header
 * from the first and the lines from all of them. Both directions go by the order of `lineFields`,
 * so reordering that list moves stored values to other lines or columns.
 */
#include "RowSetStore.h"

#include <QStringList>

#include <algorithm>

#include "StoreSupport.h"
#include "core/text/ByteText.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

const QString kTable = QStringLiteral("Diagnose");

// Column 0 leaves the column out of the label; the pages layout uses that, since its lines stand
// in a single column.
QString lineLabel(const RowSetSpec& spec, int line, int col = 0) {
    const QString grid = QString::fromUtf16(spec.gridLabel);
    return col > 0 ? QStringLiteral("%1 %2번째 줄 %3번째 칸").arg(grid).arg(line).arg(col)
                   : QStringLiteral("%1 %2번째 줄").arg(grid).arg(line);
}

}  // namespace

RowSetStore::RowSetStore(RowSetSpec spec) : spec_(std::move(spec)) {}

Refusal RowSetStore::rowsOf(const SheetValues& values, std::vector<Row>& rows) const {
    const DiagnoseColumns columns;
    // A sheet that does not know its row count, shown by 0, is taken to have the minimum number of
    // lines.
    const int lines = values.rows(spec_.grid) > 0 ? values.rows(spec_.grid) : spec_.minLines;
    const int width = static_cast<int>(spec_.lineFields.size());
    const auto cellText = [&](int line, int col) { return text::trimBlanks(values.text(Ref::cell(spec_.grid, line, col))); };
    const auto add = [&](Row& row, int field, const QString& value, const QString& label) -> Refusal {
        const QString name = QString::fromLatin1(spec_.lineFields[static_cast<size_t>(field)]);
        // An empty value is stored as one blank, so each field handed to add is written.
        QVariant v = value.isEmpty() ? QStringLiteral(" ") : value;
        const db::FieldDef* column = columns.find(name);
        // A field name that the table's columns do not include refuses the save instead of being
        // skipped.
        if (!column) return {db::DbError::itemNotFound(name, kTable), label};
        if (Refusal r = conformTo(kTable, *column, v, label)) return r;
        row.lines.push_back({name, v});
        return {};
    };
    if (spec_.layout == RowSetLayout::Pages) {
        // The division rounds up, so the pages layout needs at least one line field. With 20
        // fields, 45 lines give (45 + 19) / 20 = 3 pages, and 0 lines still give 1.
        const int pages = std::max(1, (lines + width - 1) / width);  // as many as the grid's lines fill, empty or not
        for (int p = 0; p < pages; ++p) {
            Row row{p, {}};
            for (int k = 1; k <= width && width * p + k <= lines; ++k) {
                const int line = width * p + k;
                if (Refusal r = add(row, k - 1, cellText(line, spec_.pageColumn), lineLabel(spec_, line))) return r;
            }
            rows.push_back(std::move(row));
        }
        return {};
    }
    for (int line = 1; line <= lines; ++line) {
        bool empty = true;
        for (int c = 1; c <= width; ++c) empty = empty && cellText(line, c).isEmpty();
        if (empty && line != 1) continue;
        Row row{line, {}};
        for (int c = 1; c <= width; ++c)
            if (Refusal r = add(row, c - 1, cellText(line, c), lineLabel(spec_, line, c))) return r;
        rows.push_back(std::move(row));
    }
    return {};
}

SaveResult RowSetStore::save(const CertKey& key, const SheetValues& values, const SaveAs& as) {
    SaveResult r;
    if ((r.error = checkNumber(key))) return r;
    FieldValues header;
    std::vector<Row> rows;
    if (Refusal refusal = encodeFields(spec_.header, values, DiagnoseColumns(), header)) return refusedResult(refusal);
    // Header and lines are both checked before the transaction starts, so a refusal leaves the
    // stored rows alone.
    if (Refusal refusal = rowsOf(values, rows)) return refusedResult(refusal);
    const SaveResult done = saveCertificate(*this, key, as, true, [&](db::Database& database) {
        // Deleting first also removes rows with numbers the new sheet no longer has.
        db::DbError e = database.execute(QStringLiteral("DELETE FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ?"),
                                         {spec_.sw, key.year(), key.serial()});
        for (const Row& row : rows) {
            if (e) break;
            QStringList fields{QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tn1")};
            // These values must follow the order of the names above; the header's and the row's
            // own fields are then appended in pairs.
            QVariantList v{key.number + spec_.sw + u'^' + QString::number(row.n), key.year(), key.serial(), spec_.sw, row.n};
            for (const FieldValues* part : std::initializer_list<const FieldValues*>{&header, &row.lines})
                for (const FieldValue& f : *part) {
                    fields << f.field;
                    v << f.value;
                }
            e = database.insertRow(kTable, fields, v);
        }
        return e;
    });
    return namingRefused(done, spec_.header);
}

// `rows` must not be empty, since the header is read from its first row; readStored reports a
// certificate as found only when it has rows.
void RowSetStore::placeRows(const std::vector<FieldRow>& rows, SheetValues& into) const {
    decodeFields(spec_.header, rows.front(), into);
    const int width = static_cast<int>(spec_.lineFields.size());
    const auto put = [&](int line, int col, const FieldRow& row, int field) {
        const QString t = text::trimBlanks(row.text(QString::fromLatin1(spec_.lineFields[static_cast<size_t>(field)])));
        into.set(Ref::cell(spec_.grid, line, col), t.isEmpty() && spec_.blankLoadsBlank ? QStringLiteral(" ") : t);
    };
    if (spec_.layout == RowSetLayout::Pages) {
        int last = 0;
        for (const FieldRow& row : rows) last = std::max(last, row.value(QStringLiteral("tn1")).toInt());
        into.setRows(spec_.grid, std::max(spec_.minLines, width * (last + 1)));
        for (const FieldRow& row : rows) {
            const int p = row.value(QStringLiteral("tn1")).toInt();
            // A negative page number would point above the grid's first line, so such a row gives
            // no lines.
            if (p < 0) continue;
            for (int k = 1; k <= width; ++k) put(width * p + k, spec_.pageColumn, row, k - 1);
        }
        return;
    }
    into.setRows(spec_.grid, std::max(spec_.minLines, static_cast<int>(rows.size())));
    // `tn1` is not looked at here; the order of `rows` alone decides the line, which closes the
    // gaps left by lines that were not stored.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= width; ++c) put(static_cast<int>(i) + 1, c, rows[i], c - 1);
}

db::DbError RowSetStore::readStored(db::Database& database, const CertKey& key, StoredRows& rows) const {
    db::DbError e;
    // A read error comes back through `e`, so the caller must check it before relying on `found`.
    for (FieldRow& row : rowsOfNumber(database, key, spec_.sw, e)) rows.add(kTable, std::move(row));
    rows.found = !rows.of(kTable).empty();
    return e;
}

LoadResult RowSetStore::load(const CertKey& key, SheetValues& into) {
    if (db::DbError e = checkNumber(key)) return {false, e, {}};
    return loadCertificate(*this, key, into, [&](const StoredRows& rows, SheetValues& loaded) { placeRows(rows.of(kTable), loaded); });
}

db::DbError RowSetStore::remove(const CertKey& key) {
    if (db::DbError e = checkNumber(key)) return e;
    return writeCertificate([&](db::Database& database) {
        // The condition has no row number, so one statement takes all pages or lines of the
        // certificate.
        return database.execute(QStringLiteral("DELETE FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ?"),
                                {spec_.sw, key.year(), key.serial()});
    });
}

db::DbError RowSetStore::list(const QString& chart, ListRows& rows) { return listRows(spec_.list, spec_.sw, chart, rows); }

std::map<Ref, int> RowSetStore::fieldWidths() const {
    const DiagnoseColumns columns;
    // The namespace is spelled out because this method's own name hides the free function.
    std::map<Ref, int> limits = cert::fieldWidths(spec_.header, columns);
    for (size_t i = 0; i < spec_.lineFields.size(); ++i) {
        const db::FieldDef* c = columns.find(QString::fromLatin1(spec_.lineFields[i]));
        const int col = spec_.layout == RowSetLayout::Pages ? spec_.pageColumn : static_cast<int>(i) + 1;
        if (!c) continue;
        const Ref column = Ref::cell(spec_.grid, 0, col);  // row 0: every line of the column
        // In the pages layout all fields share one grid column, so the narrowest sets the limit:
        // widths of 60 and 40 give 40. In the lines layout each field has a column of its own.
        limits[column] = limits.count(column) ? std::min(limits[column], c->width) : c->width;
    }
    return limits;
}

}  // namespace qel::cert
