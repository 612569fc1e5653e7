#pragma once
// The certificate store: what the screen frame calls to save, load, delete and list the certificates of a kind,
// whichever way the kind keeps them (the record buffer, fields by name, several rows, one row per control).
//
// Every operation opens the certificate database (`Diagnose_Db_Path`), works and closes it. A save is one
// transaction: the check that a new sheet's number is free, or that a loaded sheet's certificate is still stored as
// it was loaded, every delete and every write of the certificate; a failure rolls it back and leaves the stored
// certificate as it was. A load only reads; a failed read is an error, never "not found". A delete is one
// transaction; a number that is not stored deletes nothing and is no failure.
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "ListRows.h"
#include "SheetValues.h"
#include "StoredRows.h"
#include "core/store/RecordStore.h"
#include "platform/db/DbError.h"

namespace qel::db {
class Database;
}
namespace qel::sheet {
class Sheet;
}

namespace qel::cert {

// Which certificate, as the screen names it at the moment of the operation.
struct CertKey {
    QString chart;   // the chart-number box, trimmed (empty: kinds without a patient)
    QString number;  // the number box's eight characters: year and serial
    QString sw;      // the kind, "14"
    QString year() const { return number.left(4); }
    QString serial() const { return number.mid(4); }
};

// What a save may write over. A sheet marked new: SaveMode::InsertOnly, refused when the number is taken. A sheet
// loaded from the store: the state it was loaded in, refused when the stored rows are no longer those (another
// screen or workstation changed or deleted the certificate meanwhile). SaveMode::InsertOrUpdate alone writes over
// whatever is stored.
struct SaveAs {
    SaveAs(SaveMode m) : mode(m) {}  // NOLINT(google-explicit-constructor): a mode alone, nothing loaded
    explicit SaveAs(StoredState loaded) : mode(SaveMode::InsertOrUpdate), over(std::move(loaded)) {}
    SaveMode mode;
    std::optional<StoredState> over;
};

// What became of a save.
struct SaveResult {
    db::DbError error;
    bool numberTaken = false;       // refused: another certificate holds the kind, year and serial
    bool changedElsewhere = false;  // refused: the certificate's stored rows are not those the sheet was loaded from
    bool deletedElsewhere = false;  // refused: the certificate the sheet was loaded from is no longer stored
    QString refused;                // the label of the value that could not be stored (error says why)
    // What is stored now: after a save, the certificate as written; after a refusal for a change elsewhere, the
    // certificate as changed (a save over it names this state).
    StoredState state;
    // The store's own tables could not be written (this error): the certificate went into the store's second form,
    // with the result above
    db::DbError fellBackFrom;
    bool failed() const { return error.failed(); }
    // The database could not write the certificate, past every refusal of the store's own (a number taken, a
    // change or a delete elsewhere, a value its field cannot hold): what a store's second form is written for.
    bool writeFailed() const { return failed() && !numberTaken && !changedElsewhere && !deletedElsewhere && refused.isEmpty(); }
};

// The message that tells the user why a value was refused (empty when nothing was refused).
QString refusalMessage(const SaveResult& r);

struct LoadResult {
    bool found = false;
    db::DbError error;
    StoredState state;  // found: what the certificate was stored as (a save over it names this state)
    bool failed() const { return error.failed(); }
};

// Where a part of a list comes from and how it is ordered.
enum class ListSource { Diagnose, PerControl };
enum class ListOrder { Chart, FirstColumn, Number };

struct ListPart {
    ListSource source = ListSource::Diagnose;
    // `Diagnose` fields of columns 1 to 3 (column 4 is `Yy` & "-" & `No`); the per-control part lists
    // `Ymd_T` as "YYYY-MM-DD", `ChartNo_T`, `Name_T`, `YYYY_T` & "-" & `No_T` in blue, by year and serial.
    std::array<const char*, 3> columns{"tt43", "tt10", "tt2"};
    int head = -1;  // only the rows with `tn1` = head (the head row of a certificate of several rows)
    ListOrder all = ListOrder::Number, person = ListOrder::Number;
    int spareAll = 0, sparePerson = 0;  // empty rows after this part
};

struct ListSpec {
    std::vector<ListPart> parts{ListPart{}};
};

// The rows of a kind's list: every certificate (`chart` empty) or one patient's (by the chart-number field).
db::DbError listRows(const ListSpec& spec, const QString& sw, const QString& chart, ListRows& rows);

// Fills a list sheet with rows (texts and colours), the sheet's rows cut or grown to them.
void fillListSheet(sheet::Sheet& list, const ListRows& rows);

class CertificateStore {
public:
    virtual ~CertificateStore() = default;

    virtual SaveResult save(const CertKey& key, const SheetValues& values, const SaveAs& as) = 0;
    // Read-only. Found: `into` holds the certificate (into.touched() names what it set); else `into` is unchanged.
    virtual LoadResult load(const CertKey& key, SheetValues& into) = 0;
    // The rows the certificate of `key` is stored in, read within `database` as the load reads them; `rows.found`
    // says whether it is stored. A load's state is theirs.
    virtual db::DbError readStored(db::Database& database, const CertKey& key, StoredRows& rows) const = 0;
    virtual db::DbError remove(const CertKey& key) = 0;
    virtual db::DbError list(const QString& chart, ListRows& rows) = 0;
    // Whether a list that failed still shows what it gave in `rows` (a list emptied first and filled row by row
    // stops with the rows it read); otherwise the List tab keeps the rows it showed.
    virtual bool failedListShowsItsRows() const { return false; }

    // How many bytes each stored control holds (a value past it is refused by the save, never cut; typing is not
    // held to it). A cell of row 0 stands for every line of its column, a grid as a whole (Ref::grid) for every cell
    // of the grid.
    virtual std::map<Ref, int> fieldWidths() const = 0;
};

// Whether a certificate is stored under `key` (read as the store's load reads it).
db::DbError certificateStored(const CertificateStore& store, const CertKey& key, bool& stored);

}  // namespace qel::cert
