#pragma once
// The rows a certificate is stored in, as a store reads them, and what they were when a screen loaded them. A save
// of a loaded certificate reads its rows again inside its own transaction and compares: rows that differ were
// written by another screen or workstation meanwhile, and none at all means the certificate was deleted meanwhile.
// Nothing is added to what is stored: the comparison is over the rows themselves.
#include <QByteArray>
#include <QString>

#include <vector>

#include "FieldMap.h"

namespace qel::db {
class Query;
}

namespace qel::cert {

// What was stored of a certificate when it was read: a digest of all its rows (empty when it was not stored).
struct StoredState {
    QByteArray digest;
    bool stored() const { return !digest.isEmpty(); }
    bool operator==(const StoredState&) const = default;
};

// The rows of one certificate, table by table in the order the store read them.
class StoredRows {
public:
    bool found = false;  // the certificate is stored (each store tells it its own way: a head row, any row)

    void add(const QString& table, const db::Query& q);  // every column of the query's current row
    void add(const QString& table, FieldRow row);
    std::vector<FieldRow> of(const QString& table) const;  // the rows of a table, in the order read
    // The same rows give the same state, whatever order a table's rows were read in; a value's type counts
    // (a null apart from an empty text).
    StoredState state() const;

private:
    std::vector<std::pair<QString, FieldRow>> rows_;
};

}  // namespace qel::cert
