#include "platform/ini/ProfileFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "platform/text/Cp949.h"

namespace qel::ini {

namespace {

QStringList readLines(const QString& path, bool* exists) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists) *exists = false;
        return {};
    }
    if (exists) *exists = true;
    QString content = text::fromCp949(f.readAll());
    content.remove(u'\r');
    return content.split(u'\n');
}

// "[name]" gives name; anything else an empty text.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || t.front() != u'[') return {};
    const qsizetype end = t.indexOf(u']');
    return end > 0 ? t.mid(1, end - 1).trimmed() : QString();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key of a "key=value" line (empty for comments and other lines).
QString keyOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.front() == u';' || t.front() == u'[') return {};
    const qsizetype eq = t.indexOf(u'=');
    return eq > 0 ? t.left(eq).trimmed() : QString();
}

QString cutToBytes(const QString& s, int maxBytes) {
    int bytes = 0;
    qsizetype end = 0;
    bool full = false;
    text::forEachChar(s, [&](const text::TextChar& c) {
        if (full || bytes + c.width() > maxBytes) {
            full = true;
            return;
        }
        bytes += c.width();
        end = c.pos + c.units;
    });
    return s.left(end);
}

}  // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key, int maxBytes, bool* found) {
    if (found) *found = false;
    QString current;
    bool inSection = false;
    for (const QString& line : readLines(path, nullptr)) {
        const QString s = sectionOf(line);
        if (!s.isEmpty()) {
            inSection = same(s, section);
            continue;
        }
        if (!inSection || !same(keyOf(line), key)) continue;
        QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (found) *found = true;
        return cutToBytes(value, maxBytes);
    }
    return {};
}

bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value) {
    bool exists = false;
    QStringList lines = readLines(path, &exists);
    if (exists && !lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QString entry = key + u'=' + value;
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isEmpty()) {
            if (sectionAt >= 0) break;  // the next section: the key goes at the end of ours
            if (same(s, section)) sectionAt = insertAt = i;
            continue;
        }
        if (sectionAt < 0) continue;
        if (!lines[i].trimmed().isEmpty()) insertAt = i;
        if (same(keyOf(lines[i]), key)) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            lines.append(u'[' + section + u']');
            lines.append(entry);
        } else {
            lines.insert(insertAt + 1, entry);
        }
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text::toCp949(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

}  // namespace qel::ini
