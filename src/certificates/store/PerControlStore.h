#pragma once
// The per-control store (kinds "11" and "25"): one head row in `DiagHead` and one row per control value in
// `DiagMask`, `DiagText`, `DiagSpread` and `DiagOption`, keyed (`ChartNo_T`, `YYYY_T`, `No_T`, `DiagIndex_I`).
// The store walks the kind's control arrays by index: every mask and text box (an empty one as one blank), every
// grid cell that holds text and is not a caption of the grid's design, every option button (-1 chosen, 0 not).
// The head holds the name whole: its box takes no more than `Name_T` does.
//
// A save is one transaction: the number check of a sheet marked new (the kind, year and serial under any chart
// number), the delete of the key's rows in all six tables (and of an older multi-row form of the number), then
// the rows. A certificate exists when its head row does.
#include <optional>

#include "CertificateStore.h"
#include "FieldMap.h"

namespace qel::db {
class Database;
}

namespace qel::cert {

struct GridPlan {
    int index;
    int cols;
    int rows;  // the design's row count: a load gives the grid at least these rows
};

struct OptionButton {
    int group;
    int position;
};

// Column `col` of a line l of an older block row is the field "tt" & (fieldBase + fieldStride * l).
struct OlderColumn {
    int col;
    int fieldBase;
    int fieldStride = 1;
};

// The block rows of one part of the older form: `tn1` = 100 * part + block; line l of block b is grid row
// firstRow - 1 + linesPerRow * b + l, or, `compact`, the grid's next row from firstRow.
struct OlderBlock {
    int part;
    int grid;
    int linesPerRow;
    int readLines;  // lines 1 to readLines of a block are read
    int firstRow = 1;
    bool compact = false;  // a line is placed when any column holds text; else only when the first column does
    std::vector<OlderColumn> columns;
    const char16_t* label = u"";  // what the user calls the grid, for a message naming a line of it
};

// The older multi-row form of the certificate in `Diagnose` (`Sw` the kind, `Key` number & kind & "^" & `tn1`),
// read when the per-control store has no head row, and written when the per-control tables cannot be (after the
// error is told) for a number without a head there. Its rows stay until the certificate is deleted: a later save
// to the per-control tables leaves them, and the list shows the number in both forms; a delete takes them also
// when the per-control rows cannot be deleted.
struct OlderRowForm {
    FieldMap header;  // the row with `tn1` = 0
    std::vector<OlderBlock> blocks;
    std::vector<std::pair<int, int>> gridRows;  // grids given whole: grid, rows
};

struct PerControlSpec {
    QString sw;
    int masks = 0;  // `DiagMask(0)` to `DiagMask(masks - 1)`
    int texts = 0;  // `DiagText(0)` to `DiagText(texts - 1)`
    std::vector<GridPlan> grids;
    std::vector<OptionButton> options;  // `DiagOption(0)`, `DiagOption(1)`, …
    Ref nameBox = Ref::text(0);         // `Name_T`
    Ref issueDate = Ref::date(0);       // `Ymd_T`
    std::vector<std::pair<Ref, const char16_t*>> labels;  // what the user calls a box, for a message naming it
    std::optional<OlderRowForm> older;
    ListSpec list{{ListPart{ListSource::PerControl}}};
};

class PerControlStore : public CertificateStore {
public:
    explicit PerControlStore(PerControlSpec spec);

    SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) override;
    LoadResult load(const CertKey& key, SheetValues& into) override;
    db::DbError readStored(db::Database& database, const CertKey& key, StoredRows& rows) const override;
    db::DbError remove(const CertKey& key) override;
    db::DbError list(const QString& chart, ListRows& rows) override;
    std::map<Ref, int> fieldWidths() const override;

private:
    struct Insert {
        QString table;
        QStringList fields;
        QVariantList values;
    };
    Refusal rowsOf(const CertKey& key, const SheetValues& values, std::vector<Insert>& rows) const;
    void decode(const StoredRows& rows, SheetValues& into) const;
    db::DbError deleteRows(db::Database& database, const CertKey& key) const;  // the per-control tables' rows
    QString labelOf(const Ref& r) const;

    PerControlSpec spec_;
};

// The older form's rows (ordered by `tn1`) into values.
void decodeOlderRows(const OlderRowForm& form, const std::vector<FieldRow>& rows, SheetValues& into);

// A row of the older form as written: its `tn1` and its fields.
struct OlderRow {
    int tn1;
    FieldValues fields;
};
// The head row, then the block rows of each part in block order: the blocks up to the one that holds the grid's
// last row, in it the lines up to that row (an empty line one blank). A value its field cannot hold is refused.
Refusal encodeOlderRows(const OlderRowForm& form, const SheetValues& values, std::vector<OlderRow>& rows);
// The rows written: a row of the key edited (the fields it does not write keep what they held), else added.
db::DbError writeOlderRows(db::Database& database, const CertKey& key, const std::vector<OlderRow>& rows);

}  // namespace qel::cert
