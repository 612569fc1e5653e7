#pragma once
// The program's own files of an installation: share/qel beside the bin/ folder of the installed programs, found
// from where the running program lies, so that an installation works under any prefix. A program run from its
// build tree has none. The data folder (DataFolder.h) is the clinic's; this folder is the program's and is only
// read.
#include <QString>

namespace qel::paths {

// share/qel of the installation the running program belongs to; empty when there is none.
QString installedDataFolder();

// share/qel of an installation whose programs lie in `programFolder`; empty when that folder does not exist.
QString installedDataFolderOf(const QString& programFolder);

// For the tests: the folder installedDataFolder() gives from now on; an empty text returns to the program's place.
void setInstalledDataFolder(const QString& folder);

// The file of the installation's folder named `name` (compared without regard to case); empty when there is none.
QString installedFile(const QString& name);

}  // namespace qel::paths
