/*
 * Reads and writes INI values by turning a program path into a mapped path and handing it to the
 * profile reader or writer. A path that cannot be mapped reads as the default and writes as false.
 * The general functions make the INI folder when the file is missing, while the diagnose.ini pair
 * leaves folders alone. Write refusals that carry a text are shown to the user here, so callers
 * need just the result.
 */
#include "core/ini/IniFiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/setup/SetupValues.h"
#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

namespace {

constexpr int kValueBytes = 99;

// A backslash marks a full path, taken as it is; "a.ini" becomes "C:\Qel\db\ini\a.ini".
QString iniPath(const QString& file) { return file.contains(u'\\') ? file : kIniFolder + u'\\' + file; }

// The file a name maps to, or an empty text when it lies outside the data folder.
QString mapped(const QString& file) {
    const paths::MappedPath m = paths::mapPath(iniPath(file));
    return m.ok() ? m.path : QString();
}

}  // namespace

void Make_Ini_Folder() {
    const QString fees = Setup_Value[23];
    const qsizetype db = fees.indexOf(QStringLiteral("DB"));
    // The path is cut after its first upper-case "DB": "C:\Qel\DB\fees" gives "C:\Qel\DB\ini". A
    // path without it falls back to the fixed folder.
    const QString folder = db >= 0 ? fees.left(db + 2) + QStringLiteral("\\ini") : kIniFolder;
    const paths::MappedPath m = paths::mapPath(folder);
    // mkdir makes one level, so the parent folder must already exist.
    if (m.ok() && !QFileInfo::exists(m.path)) QDir().mkdir(m.path);
}

QString Read_Ini_Value_T(const QString& file, const QString& section, const QString& key, const QString& def) {
    const QString path = mapped(file);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        Make_Ini_Folder();
        return def;
    }
    const QString value = text::trimBlanks(ini::readProfileString(path, section, key, kValueBytes));
    return value.isEmpty() ? def : value;
}

namespace {

// Writes through the profile writer; a value the code page cannot hold is refused with a message.
bool writeShown(const QString& path, const QString& section, const QString& key, const QString& value) {
    QString refusal;
    if (ini::writeProfileString(path, section, key, value, &refusal)) return true;
    // A failure without a refusal text stays silent here; the false result is then its one sign.
    if (!refusal.isEmpty()) ui::showMessage(refusal, {}, ui::MsgIcon::Warning);
    return false;
}

}  // namespace

bool Write_Ini_Value(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString path = mapped(file);
    if (path.isEmpty()) return false;
    if (!QFileInfo::exists(path)) Make_Ini_Folder();
    return writeShown(path, section, key, value);
}

QString Read_Diag_Ini_T(const QString& section, const QString& key, const QString& def) {
    const QString path = mapped(kDiagIni);
    if (path.isEmpty() || !QFileInfo::exists(path)) return def;
    const QString value = text::trimBlanks(ini::readProfileString(path, section, key, kValueBytes)).toUpper();
    // Upper case applies to the stored value; `def` comes back exactly as passed, so a caller
    // comparing letters should pass it in upper case.
    return value.isEmpty() ? def : value;
}

bool Write_Diag_Ini(const QString& section, const QString& key, const QString& value) {
    const QString path = mapped(kDiagIni);
    return !path.isEmpty() && writeShown(path, section, key, value);
}

}  // namespace qel
