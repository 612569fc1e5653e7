// INI files: any file reads without harm; a value written reads back as written, and writing it again changes
// nothing. The input is the file's bytes, then the section, the key and the value (UTF-8), each after a NUL.
#include <QFile>

#include "FuzzCheck.h"
#include "platform/ini/ProfileFile.h"
#include "platform/text/ControlChars.h"

namespace qel::fuzz {

namespace {

QString path() { return scratchFolder() + QStringLiteral("/fuzz.ini"); }

QByteArray fileBytes() {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool plain(const QString& s) {
    return !s.isEmpty() && s == s.trimmed() && !text::hasControlCharacter(s);
}

// A section and a key that a line can hold, so the written line is found again.
bool findable(const QString& section, const QString& key) {
    return plain(section) && !section.contains(u']') && plain(key) && !key.contains(u'=') && key.front() != u';' &&
           key.front() != u'[';
}

// A value the profile semantics give back unchanged: neither in quotes nor with blanks around it.
bool readsBackAsWritten(const QString& value) {
    if (value.isEmpty()) return true;
    if (!plain(value)) return false;
    return !(value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front());
}

QString run(const QByteArray& input) {
    const QList<QByteArray> parts = input.split('\0');
    {
        QFile f(path());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QStringLiteral("the scratch file cannot be written");
        f.write(parts.value(0));
    }
    const QString section = QString::fromUtf8(parts.value(1));
    const QString key = QString::fromUtf8(parts.value(2));
    const QString value = QString::fromUtf8(parts.value(3));
    ini::readProfileString(path(), section, key, 100000);
    QString refusal;
    if (!ini::writeProfileString(path(), section, key, value, &refusal)) {
        if (refusal.isEmpty()) return QStringLiteral("a write of the scratch file failed without a reason");
        return fileBytes() == parts.value(0) ? QString() : QStringLiteral("a refused value changed the file");
    }
    if (!findable(section, key)) return {};
    bool found = false;
    const QString back = ini::readProfileString(path(), section, key, 100000, &found);
    if (!found) return QStringLiteral("[%1] %2 was written and is not found").arg(section, key);
    if (readsBackAsWritten(value) && back != value)
        return QStringLiteral("[%1] %2 was written as '%3' and reads back as '%4'").arg(section, key, value, back);
    const QByteArray written = fileBytes();
    if (!ini::writeProfileString(path(), section, key, value)) return QStringLiteral("the second write failed");
    if (fileBytes() != written) return QStringLiteral("writing the same value again changed the file");
    return {};
}

const Registration kIni({"ini", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
