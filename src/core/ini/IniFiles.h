#pragma once
// The INI files of the system: any INI file by name (a bare name lies in the INI folder "C:\Qel\db\ini\"), and the
// program's own diagnose.ini.
#include <QString>

namespace qel {

inline const QString kIniFolder = QStringLiteral("C:\\Qel\\db\\ini");
inline const QString kDiagIni = QStringLiteral("C:\\Qel\\db\\ini\\diagnose.ini");

// The value of key in section, trimmed and cut to 99 bytes; `def` when the file is missing (the INI folder is
// then made) or the value is empty.
QString Read_Ini_Value_T(const QString& file, const QString& section, const QString& key, const QString& def);
// Writes key = value (the INI folder is made first when the file is missing); false when it was not stored.
bool Write_Ini_Value(const QString& file, const QString& section, const QString& key, const QString& value);

// From diagnose.ini: the value trimmed, in upper case, at most 99 bytes; `def` when missing or empty.
QString Read_Diag_Ini_T(const QString& section, const QString& key, const QString& def);
// Into diagnose.ini (no folder is made); false when it was not stored: the caller goes on, the value is lost.
bool Write_Diag_Ini(const QString& section, const QString& key, const QString& value);

// Makes the INI folder: the "ini" folder beside the fees database's "DB" folder (setup code 23), else
// "C:\Qel\db\ini".
void Make_Ini_Folder();

}  // namespace qel
