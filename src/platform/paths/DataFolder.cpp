#include "platform/paths/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/text/ControlChars.h"

namespace qel::paths {

namespace {

QString& rootOverride() {
    static QString root;
    return root;
}

// Finds the entry of `dir` named `part` without regard to case; the part itself when none matches.
QString matchPart(const QString& dir, const QString& part) {
    if (QFileInfo::exists(dir + u'/' + part)) return part;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(part, Qt::CaseInsensitive) == 0) return e;
    return part;
}

// Whether `path` (in the data folder as written) stays in the data folder once every link on its way is followed:
// the part of it that exists resolves to a place inside the resolved data folder, and no part of it that does not
// exist is a link that leads nowhere yet (what it would make could lie anywhere).
bool staysInside(const QString& root, const QString& path) {
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        if (QFileInfo(existing).isSymLink()) return false;
        if (existing == root) return true;  // the data folder itself is yet to be made
        existing = QFileInfo(existing).path();
    }
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty() || realRoot.isEmpty()) return false;
    return real == realRoot || real.startsWith(realRoot + u'/');
}

}  // namespace

QString dataRoot() {
    QString root = rootOverride();
    if (root.isEmpty()) root = qEnvironmentVariable("QEL_ROOT");
    if (root.isEmpty()) root = QDir::homePath() + QStringLiteral("/.local/share/qel");
    return QDir::cleanPath(QDir(root).absolutePath());
}

void setDataRoot(const QString& root) { rootOverride() = root; }

MappedPath mapPath(const QString& windowsPath) { return mapPath(windowsPath, nullptr); }

MappedPath mapPath(const QString& windowsPath, QString (*renameLast)(const QString&)) {
    QString p = windowsPath.trimmed();
    if (p.isEmpty()) return {{}, QStringLiteral("경로가 비어 있습니다.")};
    // no Windows path holds one; the system would end the name at a NUL and open another file than the one named
    if (text::hasControlCharacter(p)) return {{}, QStringLiteral("경로에 제어 문자가 들어 있어 쓸 수 없습니다.")};
    p.replace(u'\\', u'/');
    const QString root = dataRoot();
    QString rest;
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter()) {
        // a drive path: only C:\Qel\ and what lies below it is the data folder
        const QString afterDrive = p.mid(2);
        const QStringList parts = afterDrive.split(u'/', Qt::SkipEmptyParts);
        if (p[0].toUpper() != u'C' || parts.isEmpty() || parts.first().compare(u"Qel", Qt::CaseInsensitive) != 0)
            return {{}, QStringLiteral("'%1'은(는) 자료 폴더(C:\\Qel) 밖의 경로입니다.").arg(windowsPath.trimmed())};
        rest = parts.mid(1).join(u'/');
    } else if (p.startsWith(u'/')) {
        const QString clean = QDir::cleanPath(p);
        if (clean != root && !clean.startsWith(root + u'/'))
            return {{}, QStringLiteral("'%1'은(는) 자료 폴더(%2) 밖의 경로입니다.").arg(windowsPath.trimmed(), root)};
        rest = clean.mid(root.size());
    } else {
        rest = p;
    }
    QStringList resolved;
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        if (part == u"..") {
            if (resolved.isEmpty())
                return {{}, QStringLiteral("'%1'은(는) 자료 폴더 밖의 경로입니다.").arg(windowsPath.trimmed())};
            resolved.removeLast();
            continue;
        }
        resolved.append(part);
    }
    if (renameLast) {
        if (resolved.isEmpty()) return {{}, QStringLiteral("'%1'에 파일 이름이 없습니다.").arg(windowsPath.trimmed())};
        resolved.last() = renameLast(resolved.last());
    }
    QString path = root;
    for (const QString& part : resolved) {
        path += u'/' + matchPart(path, part);
    }
    if (!staysInside(root, path))
        return {{}, QStringLiteral("'%1'은(는) 링크를 따라 자료 폴더 밖으로 나가는 경로입니다.").arg(windowsPath.trimmed())};
    return {path, {}};
}

bool exists(const QString& windowsPath) {
    const MappedPath m = mapPath(windowsPath);
    return m.ok() && QFileInfo::exists(m.path);
}

}  // namespace qel::paths
