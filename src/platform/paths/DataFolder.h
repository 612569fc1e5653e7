#pragma once
// The data folder: the original's fixed root "C:\Qel\" is $QEL_ROOT (default ~/.local/share/qel). Paths from
// settings and the program's fixed names are Windows paths below that root; they are mapped onto the data
// folder here, each part matched without regard to case against what exists. Nothing outside the data folder
// is reachable through such a path.
#include <QString>

namespace qel::paths {

// The data folder, absolute and clean.
QString dataRoot();

// Overrides the data folder for this process (the tools and the tests); an empty text returns to $QEL_ROOT.
void setDataRoot(const QString& root);

struct MappedPath {
    QString path;   // the file or folder in the data folder
    QString error;  // why the path was refused; empty when it was mapped
    bool ok() const { return error.isEmpty(); }
};

// Maps "C:\Qel\db\Person", "c:\qel\ss_tab\diagsel.ss2", "db\Person" (relative to the data folder) or an
// absolute path inside the data folder onto the data folder. Refused: an empty path, another drive or a
// folder other than \Qel, a path that climbs out of the data folder (by "..", or by a symbolic link inside it that
// leads outside, or one that leads nowhere yet), a path holding a control character (a NUL, a line break...).
MappedPath mapPath(const QString& windowsPath);

// Like mapPath, then the last part's name is changed by `renameLast` before it is matched (used for the
// database files, whose extension differs from the original's).
MappedPath mapPath(const QString& windowsPath, QString (*renameLast)(const QString&));

// True when a file or folder of that mapped name exists.
bool exists(const QString& windowsPath);

}  // namespace qel::paths
