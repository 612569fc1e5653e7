// The data-folder path mapping: any text is refused with a reason or mapped onto a clean path inside the data
// folder; nothing reaches outside it.
#include <QDir>
#include <QFile>

#include "FuzzCheck.h"
#include "platform/paths/DataFolder.h"

namespace qel::fuzz {

namespace {

QString root() { return scratchFolder() + QStringLiteral("/Qel"); }

// A data folder with a few entries for the parts to be matched against.
void prepare() {
    QDir().mkpath(root() + QStringLiteral("/DB/ini"));
    QDir().mkpath(root() + QStringLiteral("/ss_tab"));
    for (const char* f : {"/DB/Person.db", "/Setup.db", "/ss_tab/diagsel.ss2", "/DB/ini/diagnose.ini"}) {
        QFile file(root() + QString::fromLatin1(f));
        (void)file.open(QIODevice::WriteOnly);
    }
    paths::setDataRoot(root());
}

QString mdbToDb(const QString& name) { return name + QStringLiteral(".db"); }

QString inside(const QString& input, const paths::MappedPath& m) {
    if (!m.ok()) return m.error.isEmpty() ? QStringLiteral("a refusal without a reason") : QString();
    const QString r = paths::dataRoot();
    if (m.path != r && !m.path.startsWith(r + u'/')) return QStringLiteral("'%1' is mapped outside: %2").arg(input, m.path);
    if (m.path.contains(QChar(u'\0'))) return QStringLiteral("'%1' is mapped onto a path holding a NUL").arg(input);
    if (QDir::cleanPath(m.path) != m.path) return QStringLiteral("'%1' is mapped onto an unclean path: %2").arg(input, m.path);
    return {};
}

QString run(const QByteArray& input) {
    const QString p = QString::fromUtf8(input);
    QString failure = inside(p, paths::mapPath(p));
    if (failure.isEmpty()) failure = inside(p, paths::mapPath(p, &mdbToDb));
    paths::exists(p);
    return failure;
}

const Registration kPaths({"paths", prepare, run});

}  // namespace

}  // namespace qel::fuzz
