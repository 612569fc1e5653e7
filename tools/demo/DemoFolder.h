#pragma once
// Creates the data folder of a demo clinic: the settings database, every database the settings name with every
// table the program opens, and a few demo patients with their visits, chart diagnoses, diseases, insurers,
// postal codes and a phrase book. The tests build their fixtures with the same functions.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <vector>

#include "DatabaseMap.h"
#include "platform/db/DbError.h"

namespace qel::demo {

// Creates the settings database with these setup values (C:\Qel\Setup.mdb in the current data folder).
db::DbError createSetupDatabase(const std::map<int, QString>& values);

// Creates a database with the given tables (schema definitions and indexes); the folder is made as needed.
db::DbError createDatabase(const QString& setting, const std::vector<TableRef>& tables);
// Creates the database named by setup code `code` (for the yearly and monthly ones, of `month`).
db::DbError createDatabaseOf(int code, const QDate& month = {});

// Inserts rows into a table of a database; each row's values go with `fields`.
db::DbError insertRows(const QString& setting, const QString& table, const QStringList& fields,
                       const std::vector<QVariantList>& rows);

// The demo rows (data/demo), as tab-separated lines without the comments.
std::vector<QStringList> demoRows(const QString& name);

// Fills the vaccination database (setup code 44 of `settings`): the vaccines the clinic gives and the demo patients'
// doses.
db::DbError fillVaccinations(const std::map<int, QString>& settings);

struct DemoOptions {
    QDate today = QDate::currentDate();
    QStringList printers;  // the system's printers, listed in win.ini beside "PDF"
};

// The program's own win.ini: [devices] lists the printers and "PDF"; "PDF" is the default.
db::DbError createWinIni(const QStringList& printers);
// Copies the program's own files of a resource folder (":/qel/ss_tab") into a folder of the data folder
// ("C:\Qel\ss_tab"); a file already there stays.
QString copyProgramFiles(const QString& resources, const QString& folder);

// Names the database server in the data folder's database.ini (its shared databases are then made there); returns
// what failed (a connection that holds a password, a file that cannot be written), or an empty text.
QString nameServer(const QString& connection);

// Makes the whole demo data folder in the current data folder; returns what failed, or an empty text.
QString createDemoFolder(const DemoOptions& options = {});

// The files of a workstation's data folder but its settings database: the INI folder, win.ini, the layouts and the
// report files.
QString createWorkstationFiles(const DemoOptions& options);
// Makes another workstation's data folder for the demo clinic whose shared databases are on the server that the
// folder's database.ini names already: its own settings database and files. What failed (a server that cannot be
// reached, a clinic that is not there), or an empty text.
QString createWorkstationFolder(const DemoOptions& options = {});

}  // namespace qel::demo
