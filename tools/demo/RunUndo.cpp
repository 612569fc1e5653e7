/*
 * Notes the paths in a folder when the object is made, and undo() later removes those that were
 * added; a folder that did not exist at that time is removed whole. The object must therefore be
 * made before the run. Changes inside files that were already there are not taken back.
 */
#include "RunUndo.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace qel::demo {

namespace {

QStringList below(const QString& folder) {
    QStringList paths;
    // Hidden and system entries are listed too, since one left behind would keep its folder from
    // being removed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    return paths;
}

}  // namespace

RunUndo::RunUndo(const QString& folder) : folder_(QDir(folder).absolutePath()), existed_(QFileInfo::exists(folder)) {
    if (!existed_) return;
    for (const QString& p : below(folder_)) before_.insert(p);
}

bool RunUndo::undo() const {
    if (!existed_) return QDir(folder_).removeRecursively();
    QStringList made;
    for (const QString& p : below(folder_))
        if (!before_.contains(p)) made << p;
    // the deepest first, so that a folder the run made is empty when its turn comes
    std::sort(made.begin(), made.end(), [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
    bool ok = true;
    for (const QString& p : made) {
        const QFileInfo info(p);
        // The removal stands before ok, so one failure does not stop the rest. A link to a folder
        // is removed as a file, which leaves its target alone.
        ok = (info.isDir() && !info.isSymLink() ? QDir().rmdir(p) : QFile::remove(p)) && ok;
    }
    return ok;
}

}  // namespace qel::demo
