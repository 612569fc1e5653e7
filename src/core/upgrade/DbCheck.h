#pragma once
// Class_Qel_DB_Check: brings the certificate database to its current version once per run, creating the
// per-control tables and the version table where they are missing.
#include <QString>

#include <vector>

#include "platform/db/DbError.h"

namespace qel {

class Class_Qel_DB_Check {
public:
    // Runs once per instance: a database that holds the current version row is left alone; otherwise each
    // missing table is announced and then all of them, with their indexes and the version row, are created
    // in one transaction. Failures are shown; start-up goes on.
    void Database_Checking();

    bool hasRun() const { return ran_; }

private:
    // Which of db_update and the six tables are missing; the version row's presence.
    struct Findings {
        bool current = false;
        bool updateMissing = false;
        std::vector<size_t> missingTables;  // positions in perControlTableDefs()
    };
    db::DbError examine(Findings& f) const;
    db::DbError upgrade(const Findings& f) const;

    bool ran_ = false;
};

extern Class_Qel_DB_Check DB_Check_Obj;

}  // namespace qel
