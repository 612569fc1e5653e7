#pragma once
// Replacing a small file (an INI file, a switch file) only with contents written whole. The new contents go to a
// temporary file beside it; every write, the flush to disk and the close are checked, and only then does the
// temporary file take the old one's place in one step. A full disk, a size limit or any other failure leaves the
// old file as it was and removes the temporary one.
#include <QByteArray>
#include <QString>

namespace qel::sys {

// Writes `bytes` as the whole file at `path` (created when missing; its folder is not). A symbolic link is followed
// and its target replaced; an existing file keeps its permissions. False, with `error` telling why (the file and
// the system's reason), when the file could not be written whole; the file is then untouched.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace qel::sys
