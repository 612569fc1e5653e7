#pragma once
// The clinic's settings: the `setup` table of the settings database, one text per code 1 to 500, and the
// database paths taken from them.
#include <QString>

#include <array>

#include "platform/db/Database.h"
#include "platform/db/DatabasePlace.h"
#include "platform/db/DbError.h"

namespace qel {

// Entry n is the trimmed text of setup code n (1 to 500), empty when the table has no such code.
extern std::array<QString, 501> Setup_Value;

extern QString Diagnose_Db_Path;  // 49 certificates
extern QString Person_Db_Path;    // 26 patients
extern QString Dis_Db_Path;       // 22 diseases
extern QString Medi_Db_Path;      // 23 fees and medicines
extern QString Johap_Db_Path;     // 21 insurers
extern QString Holiday_Db_Path;   // 24 holidays and diary
extern QString Select_Db_Path;    // 25 collections
extern QString Reserve_Db_Path;   // 27 reservations
extern QString PicData_Db_Path;   // 32 chart pictures
extern QString List_Db_Path;      // 28 yearly visits: the prefix at load, the full yearly name once built
extern QString Chart_Db_Path;     // 30 monthly charts: the prefix at load, the full monthly name once built

// The settings database's fixed name.
inline const QString kSetupDbName = db::kWorkstationDatabase;
// The fixed name of the database of the vaccination certificates' dates, which a certificate's delete clears too.
inline const QString kDiagnosisDateDbName = QStringLiteral("c:\\qel\\db\\Diagnosis_Date");

// Reads the `setup` table into Setup_Value and the path globals; tells the user when the settings or the
// fee database cannot be read.
void Load_Setup_Value();

// One setup code's trimmed text read straight from the settings database; empty when it has none or cannot be read.
QString readSetupText(int code);
// The same for a database's path, read at each call (what Setup_Value and the path globals hold is not used):
// settings that cannot be read are an error (`error`), with an empty path; a code they lack gives an empty path.
QString readSetupPath(int code, db::DbError& error);
// Opens the database whose path a setup code holds, read so at each call; settings that cannot be read, or a
// database that cannot be opened, are the error.
db::Database openSetupPathDatabase(int code, db::OpenMode mode, db::DbError& error);

// A "YES" switch: on only for exactly "YES" after trimming.
bool setupIsYes(int code);
// A numeric switch: the number at the start of the first `chars` characters of the value.
int setupNumber(int code, int chars);

}  // namespace qel
