/*
 * Finds the installation's share/qel folder and the files in it. A folder set through
 * setInstalledDataFolder wins; otherwise the place is worked out from the running program's
 * directory on each call, with nothing cached.
 */
#include "platform/paths/InstalledFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qel::paths {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

}  // namespace

QString installedDataFolderOf(const QString& programFolder) {
    if (programFolder.isEmpty()) return {};
    // where the install rules put share/qel, seen from the programs' folder ("../share/qel")
    const QString folder = QDir::cleanPath(programFolder + QStringLiteral("/" QEL_DATA_FROM_PROGRAMS));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString installedDataFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    // applicationDirPath() needs a living application object, so a call made before there is one
    // gives an empty folder.
    if (!QCoreApplication::instance()) return {};
    return installedDataFolderOf(QCoreApplication::applicationDirPath());
}

void setInstalledDataFolder(const QString& folder) { folderOverride() = folder; }

QString installedFile(const QString& name) {
    const QString folder = installedDataFolder();
    if (folder.isEmpty() || name.isEmpty()) return {};
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Readable);
    // The name is returned as spelled on disk, since the file system may tell case apart.
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return folder + u'/' + e;
    return {};
}

}  // namespace qel::paths
