/*
 * Resolves a Windows-style program name to an executable file and launches it detached. An empty
 * name from programFile stands for any failed lookup, and startProgram turns it into false.
 */
#include "platform/system/ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/paths/DataFolder.h"

namespace qel::sys {

QString programFile(const QString& windowsPath) {
    const paths::MappedPath m = paths::mapPath(windowsPath);
    if (!m.ok()) return {};
    if (QFileInfo(m.path).isExecutable()) return m.path;
    if (m.path.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        const QString bare = m.path.left(m.path.size() - 4);
        if (QFileInfo(bare).isExecutable()) return bare;
    }
    return {};
}

bool startProgram(const QString& windowsPath, const QStringList& arguments) {
    const QString file = programFile(windowsPath);
    if (file.isEmpty()) return false;
    // The program's own folder becomes its working directory.
    return QProcess::startDetached(file, arguments, QFileInfo(file).path());
}

}  // namespace qel::sys
