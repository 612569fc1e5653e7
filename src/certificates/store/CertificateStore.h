#pragma once
// The certificate store: what the screen frame calls to save, load, delete and list the certificates of a kind,
// whichever way the kind keeps them (the record buffer, fields by name, several rows, one row per control).
//
// Every operation opens the certificate database (`Diagnose_Db_Path`), works and closes it. A save is one
// transaction: the check that a new sheet's number is free, every delete and every write of the certificate; a
// failure rolls it back and leaves the stored certificate as it was. A load only reads; a failed read is an error,
// never "not found". A delete is one transaction; a number that is not stored deletes nothing and is no failure.
#include <QString>

#include <array>
#include <map>
#include <vector>

#include "ListRows.h"
#include "SheetValues.h"
#include "core/store/RecordStore.h"
#include "platform/db/DbError.h"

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

// What became of a save. SaveMode::InsertOnly (a sheet marked new) is refused when the number is taken;
// SaveMode::InsertOrUpdate replaces the certificate loaded into the sheet.
struct SaveResult {
    db::DbError error;
    bool numberTaken = false;  // refused: another certificate holds the kind, year and serial
    QString refused;           // the label of the value that could not be stored (error says why)
    // The store's own tables could not be written (this error): the certificate went into the store's second form,
    // with the result above
    db::DbError fellBackFrom;
    bool failed() const { return error.failed(); }
};

// The message that tells the user why a value was refused (empty when nothing was refused).
QString refusalMessage(const SaveResult& r);

struct LoadResult {
    bool found = false;
    db::DbError error;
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

    virtual SaveResult save(const CertKey& key, const SheetValues& values, SaveMode mode) = 0;
    // Read-only. Found: `into` holds the certificate (into.touched() names what it set); else `into` is unchanged.
    virtual LoadResult load(const CertKey& key, SheetValues& into) = 0;
    virtual db::DbError remove(const CertKey& key) = 0;
    virtual db::DbError list(const QString& chart, ListRows& rows) = 0;

    // How many bytes each stored control holds: the screen limits typing to it. A cell of row 0 stands for every
    // line of its column, a grid as a whole (Ref::grid) for every cell of the grid.
    virtual std::map<Ref, int> typingLimits() const = 0;
};

}  // namespace qel::cert
