#pragma once
// Where the database a setting names lives. Without a `database.ini` in the data folder every database is a SQLite
// file there ("C:\Qel\db\Person" is db/Person.db). With one (section [server], key `connection`: a libpq connection
// string or a service name) the clinic's shared databases are schemas of that server's database, each named after
// its path's base name in lower case ("person", "list2026", "chart2605"); the settings database stays a file of the
// workstation. A password never stands in database.ini: libpq's password file (~/.pgpass) or service file holds it.
#include <QString>

#include "platform/db/DbError.h"

namespace qel::db {

// The settings database of the workstation: its own database paths and printers, always a local file.
inline const QString kWorkstationDatabase = QStringLiteral("C:\\Qel\\Setup.mdb");
// The file of the data folder that names the database server.
inline const QString kServerSettingFile = QStringLiteral("database.ini");

enum class Engine { File, Server };

struct DatabasePlace {
    Engine engine = Engine::File;
    QString file;        // the database file; on the server, the file the setting maps to (named in messages)
    QString schema;      // on the server: the schema
    QString connection;  // on the server: the libpq connection string
    DbError error;       // why the setting names no database
};

// The file a database setting names, or why it names none (empty, outside the data folder). "Person" and
// "Person.mdb" name "Person.db".
struct DatabaseFile {
    QString path;
    DbError error;
};
DatabaseFile databaseFile(const QString& setting);

// Where the database of a setting is, as the data folder's database.ini says. Two settings whose base names are
// alike (without regard to case) but that name different files would be one schema: the second is refused.
DatabasePlace databasePlace(const QString& setting);

// The connection the data folder's database.ini names: empty without the file or the key; an error for a
// connection that holds a password or cannot be read.
QString serverConnection(DbError& error);
// Checks a connection string (or service name) as database.ini may hold it and gives it as a connection string.
QString checkedConnection(const QString& value, DbError& error);
// Where a program was given its connection, as messages about it name it ("database.ini의 connection" unless a
// tool names its option).
void setServerConnectionSource(const QString& words);
// The server's database a connection names, for messages: its dbname, or else its service's name (empty when it
// cannot be read).
QString serverDatabaseName(const QString& connection);
// The schema a database file is on the server: its base name in lower case.
QString schemaOf(const QString& file);

}  // namespace qel::db
