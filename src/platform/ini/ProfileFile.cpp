#include "platform/ini/ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

#include "platform/text/ControlChars.h"
#include "platform/text/Cp949.h"

namespace qel::ini {

namespace {

// One line of a file as stored: its bytes and the break that ends it ("\r\n", "\n", or none on a last line
// without one). Lines are decoded only to be matched; written back, they are these bytes again.
struct Line {
    QByteArray bytes;
    QByteArray end;
};

enum class FileState { Missing, Read, Unreadable };

std::vector<Line> splitLines(const QByteArray& all) {
    std::vector<Line> lines;
    for (qsizetype from = 0; from < all.size();) {
        const qsizetype lf = all.indexOf('\n', from);
        if (lf < 0) {
            lines.push_back({all.mid(from), {}});
            break;
        }
        const qsizetype breakAt = lf > from && all[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({all.mid(from, breakAt - from), all.mid(breakAt, lf + 1 - breakAt)});
        from = lf + 1;
    }
    return lines;
}

// A file that is there but cannot be read is no missing one: writing it would lose its lines.
FileState readLines(const QString& path, std::vector<Line>& lines) {
    lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QFileInfo::exists(path) ? FileState::Unreadable : FileState::Missing;
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return FileState::Unreadable;
    lines = splitLines(all);
    return FileState::Read;
}

QString decoded(const Line& line) { return text::fromCp949(line.bytes); }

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

}  // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key, int maxBytes, bool* found) {
    if (found) *found = false;
    std::vector<Line> lines;
    readLines(path, lines);
    bool inSection = false;
    for (const Line& raw : lines) {
        const QString line = decoded(raw);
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
        return text::cp949Prefix(value, maxBytes);
    }
    return {};
}

namespace {

// Why a section, key or value would change other lines than its own or not be found again: a line break (a value
// "x\r\n[windows]" would write a section of its own), a key holding '=' or starting as a comment or a section
// does, a section holding ']'. Empty when it can be written.
QString structureRefusal(const QString& section, const QString& key, const QString& value) {
    const QString k = key.trimmed();
    const QString sec = section.trimmed();
    if (text::hasControlCharacter(section) || text::hasControlCharacter(key) || text::hasControlCharacter(value))
        return QStringLiteral("[%1] %2 값에 줄바꿈이나 탭 같은 제어 문자가 있어 저장하지 않았습니다.").arg(section, key);
    if (sec.isEmpty() || sec.contains(u']'))
        return QStringLiteral("INI 파일의 섹션 이름 '%1'은(는) 쓸 수 없어 저장하지 않았습니다.").arg(section);
    if (k.isEmpty() || k.contains(u'=') || k.front() == u';' || k.front() == u'[')
        return QStringLiteral("INI 파일의 키 이름 '%1'은(는) 쓸 수 없어 저장하지 않았습니다.").arg(key);
    return {};
}

}  // namespace

bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value,
                        QString* refusal) {
    if (refusal) refusal->clear();
    if (const QString why = structureRefusal(section, key, value); !why.isEmpty()) {
        if (refusal) *refusal = why;
        return false;
    }
    bool whole = true;
    const QByteArray entry = text::toCp949(key + u'=' + value, &whole);
    const QByteArray sectionLine = text::toCp949(u'[' + section + u']', whole ? &whole : nullptr);
    if (!whole) {
        if (refusal)
            *refusal = QStringLiteral("'%1'에는 한글 코드(CP949)에 없는 문자가 있어 [%2] %3에 저장하지 않았습니다.")
                           .arg(value, section, key);
        return false;
    }
    std::vector<Line> lines;
    if (readLines(path, lines) == FileState::Unreadable) return false;
    // new lines end as the file's first line does
    QByteArray lineBreak = QByteArrayLiteral("\r\n");
    for (const Line& l : lines) {
        if (!l.end.isEmpty()) {
            lineBreak = l.end;
            break;
        }
    }
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()) && !done; ++i) {
        const QString line = decoded(lines[i]);
        const QString s = sectionOf(line);
        if (!s.isEmpty()) {
            if (sectionAt >= 0) break;  // the next section: the key goes at the end of ours
            if (same(s, section)) sectionAt = insertAt = i;
            continue;
        }
        if (sectionAt < 0) continue;
        if (!line.trimmed().isEmpty()) insertAt = i;
        if (same(keyOf(line), key)) {
            lines[i].bytes = entry;
            done = true;
        }
    }
    if (!done) {
        std::vector<Line> added;
        if (sectionAt < 0) added.push_back({sectionLine, lineBreak});
        added.push_back({entry, lineBreak});
        const qsizetype at = sectionAt < 0 ? qsizetype(lines.size()) : insertAt + 1;
        if (at > 0 && lines[at - 1].end.isEmpty()) lines[at - 1].end = lineBreak;  // the last line had no break
        lines.insert(lines.begin() + at, added.begin(), added.end());
    }
    QByteArray out;
    for (const Line& l : lines) out += l.bytes + l.end;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(out);
    return f.commit();
}

}  // namespace qel::ini
