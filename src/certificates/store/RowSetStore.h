#pragma once
// The row-set store: one certificate as several `Diagnose` rows keyed number & kind & "^" & n (`tn1` = n), each
// row carrying the whole header. Pages (the surgery record): page n holds lines 20n + 1 to 20n + 20 of the grid;
// as many pages are stored as the grid's lines fill, empty lines included (page 0 always), and a load puts each
// page back in its place. Lines (the claims): line n of the grid is row n; line 1 is always stored, other empty
// lines are not, and a load places the stored lines one after another from line 1.
//
// A save replaces the certificate whole in one transaction (its rows deleted, then all written), so lines and
// pages the user emptied leave nothing behind.
#include "CertificateStore.h"
#include "FieldMap.h"

namespace qel::cert {

enum class RowSetLayout { Pages, Lines };

struct RowSetSpec {
    QString sw;
    RowSetLayout layout = RowSetLayout::Pages;
    FieldMap header;                      // written into every row; loaded from the first
    int grid = 0;
    std::vector<const char*> lineFields;  // pages: the fields of a page's lines in order; lines: of a line's columns
    int pageColumn = 1;                   // pages: the grid column the lines stand in
    int minLines = 20;                    // a load gives the grid at least these lines
    const char16_t* gridLabel = u"";      // what the user calls the grid, for a message naming a line
    bool blankLoadsBlank = false;         // a blank stored cell loads as one blank
    ListSpec list;
};

class RowSetStore : public CertificateStore {
public:
    explicit RowSetStore(RowSetSpec spec);

    SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) override;
    LoadResult load(const CertKey& key, SheetValues& into) override;
    db::DbError readStored(db::Database& database, const CertKey& key, StoredRows& rows) const override;
    db::DbError remove(const CertKey& key) override;
    db::DbError list(const QString& chart, ListRows& rows) override;
    std::map<Ref, int> fieldWidths() const override;

private:
    struct Row {
        int n;
        FieldValues lines;
    };
    Refusal rowsOf(const SheetValues& values, std::vector<Row>& rows) const;
    void placeRows(const std::vector<FieldRow>& rows, SheetValues& into) const;

    RowSetSpec spec_;
};

}  // namespace qel::cert
