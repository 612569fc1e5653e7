#pragma once
// Moves a clinic onto the database server: each SQLite database of a data folder (all but the workstation's
// settings database) is copied into its schema on the server, table by table, in one transaction per database. A
// schema that holds rows is never written: when it holds as many rows of each table as the file, it is taken as
// copied before; otherwise it is refused.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace qel::copy {

struct DatabaseCopy {
    enum class Outcome { Copied, CopiedBefore, Refused, Failed };
    QString file;
    QString schema;
    Outcome outcome = Outcome::Failed;
    std::vector<std::pair<QString, qint64>> rows;  // table and the rows copied (or found on the server)
    QString message;                               // why it was refused or failed
    bool unreachable = false;                      // it failed because the server could not be reached or used
};

// The folder of a data folder that the copied files are moved into once every database is on the server: the
// workstation then finds no database of its own, and a missing database.ini shows at once.
inline const QString kCopiedFolder = QStringLiteral("copied-to-server");

// (rows copied so far, rows to copy, the table being copied) while a database is copied.
using Progress = std::function<void(qint64 done, qint64 total, const QString& table)>;

// The database files of a data folder, without its settings database, in name order.
QStringList databaseFiles(const QString& root);

// Copies every database file of the data folder `root` into the server `connection` names. Files whose names
// would be one schema are refused before anything is copied. A connection that cannot be used (a password in it,
// a server that cannot be reached) ends the run at the first failure, which names the server's database (a copy
// without a file) or the server. The run is one user action: the server is tried once.
std::vector<DatabaseCopy> copyDataFolder(const QString& root, const QString& connection, const Progress& progress = {});

// When every database of `copies` is on the server (copied now or before), moves the copied files (with the
// journal files beside them) into `root`/copied-to-server, keeping their place below the folder; never deletes
// one. The folder they went to, or empty when nothing was moved; `error` says what could not be moved.
QString moveCopiedAside(const QString& root, const std::vector<DatabaseCopy>& copies, QString& error);

}  // namespace qel::copy
