#include "platform/ini/ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

#include "platform/system/WholeFile.h"
#include "platform/text/ControlChars.h"
#include "platform/text/Cp949.h"

namespace qel::ini {

namespace {

// How a file's text is stored: code page 949, or UTF-16 after its byte-order mark (a file the Windows profile
// functions read and write as Unicode). A file keeps its own.
enum class Encoding { Cp949, Utf16Le, Utf16Be };

// One line of a file as stored: its bytes and the break that ends it ("\r\n", "\n", or none on a last line
// without one), in the file's encoding. Lines are decoded only to be matched; written back, they are these bytes
// again.
struct Line {
    QByteArray bytes;
    QByteArray end;
};

struct Contents {
    Encoding encoding = Encoding::Cp949;
    QByteArray mark;  // the byte-order mark the file begins with
    std::vector<Line> lines;
};

enum class FileState { Missing, Read, Unreadable };

int unitSize(Encoding e) { return e == Encoding::Cp949 ? 1 : 2; }

// The character code of the unit at `at` (a byte, or a UTF-16 unit in the file's byte order).
char16_t unitAt(const QByteArray& all, qsizetype at, Encoding e) {
    const auto b = [&](qsizetype i) { return static_cast<char16_t>(static_cast<unsigned char>(all[i])); };
    switch (e) {
    case Encoding::Cp949: return b(at);
    case Encoding::Utf16Le: return static_cast<char16_t>(b(at) | b(at + 1) << 8);
    case Encoding::Utf16Be: return static_cast<char16_t>(b(at) << 8 | b(at + 1));
    }
    return 0;
}

// The lines of the text after the mark. A last odd byte of a UTF-16 file is half a character: it is no part of any
// line, and a file written back goes without it.
std::vector<Line> splitLines(const QByteArray& all, qsizetype from, Encoding e) {
    const int unit = unitSize(e);
    std::vector<Line> lines;
    qsizetype start = from;
    for (qsizetype i = from; i + unit <= all.size(); i += unit) {
        if (unitAt(all, i, e) != u'\n') continue;
        const qsizetype breakAt = i - unit >= start && unitAt(all, i - unit, e) == u'\r' ? i - unit : i;
        lines.push_back({all.mid(start, breakAt - start), all.mid(breakAt, i + unit - breakAt)});
        start = i + unit;
    }
    const qsizetype end = all.size() - (all.size() - from) % unit;
    if (start < end) lines.push_back({all.mid(start, end - start), {}});
    return lines;
}

QString decode(const QByteArray& bytes, Encoding e) {
    if (e == Encoding::Cp949) return text::fromCp949(bytes);
    QStringDecoder d(e == Encoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return d(bytes);
}

// The text in the file's encoding; `whole` false when code page 949 cannot hold all of it.
QByteArray encode(const QString& s, Encoding e, bool* whole = nullptr) {
    if (e == Encoding::Cp949) return text::toCp949(s, whole);
    QStringEncoder enc(e == Encoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return enc(s);
}

// A file that is there but cannot be read is no missing one: writing it would lose its lines.
FileState readFile(const QString& path, Contents& c) {
    c = {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QFileInfo::exists(path) ? FileState::Unreadable : FileState::Missing;
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return FileState::Unreadable;
    if (all.startsWith("\xFF\xFE")) c.encoding = Encoding::Utf16Le;
    else if (all.startsWith("\xFE\xFF")) c.encoding = Encoding::Utf16Be;
    c.mark = all.left(c.encoding == Encoding::Cp949 ? 0 : 2);
    c.lines = splitLines(all, c.mark.size(), c.encoding);
    return FileState::Read;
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

}  // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key, int maxBytes, bool* found) {
    if (found) *found = false;
    Contents file;
    readFile(path, file);
    bool inSection = false;
    for (const Line& raw : file.lines) {
        const QString line = decode(raw.bytes, file.encoding);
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
    Contents file;
    if (readFile(path, file) == FileState::Unreadable) return false;
    std::vector<Line>& lines = file.lines;
    bool whole = true;
    const QByteArray entry = encode(key + u'=' + value, file.encoding, &whole);
    const QByteArray sectionLine = encode(u'[' + section + u']', file.encoding, whole ? &whole : nullptr);
    if (!whole) {
        if (refusal)
            *refusal = QStringLiteral("'%1'에는 한글 코드(CP949)에 없는 문자가 있어 [%2] %3에 저장하지 않았습니다.")
                           .arg(value, section, key);
        return false;
    }
    // new lines end as the file's first line does
    QByteArray lineBreak = encode(QStringLiteral("\r\n"), file.encoding);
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
        const QString line = decode(lines[i].bytes, file.encoding);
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
    QByteArray out = file.mark;
    for (const Line& l : lines) out += l.bytes + l.end;
    return sys::writeFileWhole(path, out);
}

}  // namespace qel::ini
