// The older multi-row form of a per-control certificate in `Diagnose`: a head row ("^0", `tn1` 0) and block rows
// of the grids' lines ("^100", "^201", ...: `tn1` = 100 * part + block). Read when the per-control tables hold no
// certificate of the number; written when they cannot be written.
#include <algorithm>

#include "PerControlStore.h"
#include "platform/db/Database.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

const QString kTable = QStringLiteral("Diagnose");

QString trimmed(const QString& s) { return text::trimBlanks(s); }

QString fieldOf(const OlderColumn& c, int line) { return QStringLiteral("tt%1").arg(c.fieldBase + c.fieldStride * line); }

}  // namespace

void decodeOlderRows(const OlderRowForm& form, const std::vector<FieldRow>& rows, SheetValues& into) {
    for (const auto& [grid, count] : form.gridRows) into.setRows(grid, count);
    std::map<int, int> next;  // a compact block's next row, by grid
    for (const FieldRow& row : rows) {
        const int tn1 = row.value(QStringLiteral("tn1")).toInt();
        if (tn1 == 0) decodeFields(form.header, row, into);
        const auto block = std::find_if(form.blocks.begin(), form.blocks.end(), [tn1](const OlderBlock& b) { return tn1 / 100 == b.part; });
        if (tn1 <= 0 || block == form.blocks.end()) continue;
        const int b = tn1 % 100;
        for (int l = 1; l <= block->readLines; ++l) {
            std::vector<QString> texts;
            bool any = false;
            for (const OlderColumn& c : block->columns) {
                texts.push_back(trimmed(row.text(fieldOf(c, l))));
                any = any || !texts.back().isEmpty();
            }
            if (block->compact ? !any : texts.front().isEmpty()) continue;
            int& compactRow = next.try_emplace(block->grid, block->firstRow).first->second;
            const int gridRow = block->compact ? compactRow++ : block->firstRow - 1 + block->linesPerRow * b + l;
            if (gridRow > into.rows(block->grid)) into.setRows(block->grid, gridRow);
            for (size_t i = 0; i < texts.size(); ++i) into.set(Ref::cell(block->grid, gridRow, block->columns[i].col), texts[i]);
        }
    }
}

Refusal encodeOlderRows(const OlderRowForm& form, const SheetValues& values, std::vector<OlderRow>& rows) {
    const DiagnoseColumns columns;
    rows.push_back({0, {}});
    if (Refusal r = encodeFields(form.header, values, columns, rows.back().fields)) return r;
    for (const OlderBlock& b : form.blocks) {
        // the blocks up to the one that holds the grid's last row; in it the lines up to that row, an empty one blank
        const int last = values.rows(b.grid);
        const int blocks = last >= b.firstRow ? (last - b.firstRow) / b.linesPerRow + 1 : 1;
        for (int n = 0; n < blocks; ++n) {
            OlderRow row{100 * b.part + n, {}};
            for (int l = 1; l <= b.linesPerRow; ++l) {
                const int gridRow = b.firstRow - 1 + b.linesPerRow * n + l;
                if (gridRow > last) break;
                const QString label = QStringLiteral("%1 %2번째 줄").arg(QString::fromUtf16(b.label)).arg(gridRow - b.firstRow + 1);
                for (const OlderColumn& c : b.columns) {
                    const QString t = trimmed(values.text(Ref::cell(b.grid, gridRow, c.col)));
                    FieldValue v{fieldOf(c, l), t.isEmpty() ? QStringLiteral(" ") : t};
                    const db::FieldDef* column = columns.find(v.field);
                    if (!column) return {db::DbError::itemNotFound(v.field, kTable), label};
                    if (Refusal r = conformTo(kTable, *column, v.value, label)) return r;
                    row.fields.push_back(std::move(v));
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return {};
}

db::DbError writeOlderRows(db::Database& database, const CertKey& key, const std::vector<OlderRow>& rows) {
    for (const OlderRow& row : rows) {
        // a row of the key is edited: the fields of lines it does not write keep what they held
        QStringList fields{QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tn1")};
        QVariantList params{key.year(), key.serial(), key.sw, row.tn1};
        for (const FieldValue& f : row.fields) {
            fields << f.field;
            params << f.value;
        }
        QStringList sets;
        for (const QString& f : fields) sets << QStringLiteral("\"%1\" = ?").arg(f);
        const QString k = key.year() + key.serial() + key.sw + u'^' + QString::number(row.tn1);
        qint64 changed = 0;
        if (db::DbError e = database.execute(QStringLiteral("UPDATE Diagnose SET %1 WHERE \"Key\" = ?").arg(sets.join(u',')), params + QVariantList{k}, &changed))
            return e;
        if (changed == 0)
            if (db::DbError e = database.insertRow(kTable, QStringList{QStringLiteral("Key")} + fields, QVariantList{k} + params)) return e;
    }
    return {};
}

}  // namespace qel::cert
