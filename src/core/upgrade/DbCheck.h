#pragma once
// Class_Qel_DB_Check: brings the certificate database to its current version once per run, creating the
// per-control tables and the version table where they are missing.
#include <QString>

#include "platform/db/DbError.h"
#include "platform/db/TableSchema.h"

namespace qel {

class Class_Qel_DB_Check {
public:
    // Runs once per instance: a database that holds the current version row is left alone. Otherwise the version
    // table (when it cannot be read) and then each per-control table are made where missing, each announced as its
    // step runs and each with its indexes in a transaction of its own; the first step that fails is told and ends
    // the upgrade, the tables made before it staying. After them the version row is written, its failure ignored
    // (the next start examines the tables again). Start-up goes on whatever happens.
    void Database_Checking();

    bool hasRun() const { return ran_; }

private:
    // The version row's read: found, not found, or failed (no version table, or no database to read).
    enum class Version { Current, Missing, Unreadable };
    Version readVersion() const;
    // `db_update` made (announced first); false, with the failure told, when it could not be.
    bool Make_Update_Table_B() const;
    // One per-control table: present, or made after its announcement; false, with the failure told, when it could
    // not be.
    bool checkTable(const db::TableDef& def) const;
    void writeVersionRow() const;

    bool ran_ = false;
};

extern Class_Qel_DB_Check DB_Check_Obj;

}  // namespace qel
