#include "platform/widgets/CaptionLines.h"

#include <optional>
#include <vector>

namespace qel::ui {

namespace {

struct Word {
    QString text;
    int blanksBefore = 0;
};

std::vector<Word> words(const QString& text) {
    std::vector<Word> out;
    int blanks = 0;
    for (QChar c : text) {
        if (c == u' ') {
            ++blanks;
            continue;
        }
        if (out.empty() || blanks > 0) out.push_back({QString(), blanks});
        out.back().text += c;
        blanks = 0;
    }
    return out;
}

// Words [from, to) with the blanks between them as the caption has them.
QString join(const std::vector<Word>& w, size_t from, size_t to) {
    QString s;
    for (size_t i = from; i < to; ++i) s += (i > from ? QString(w[i].blanksBefore, u' ') : QString()) + w[i].text;
    return s;
}

bool isSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }
bool loneSyllable(const QString& line) { return line.size() == 1 && isSyllable(line[0]); }

// A run without blanks wider than the room: lines of even length.
QStringList splitRun(const QString& run, const std::function<double(const QString&)>& width, double room) {
    for (qsizetype n = 2; n <= run.size(); ++n) {
        QStringList lines;
        bool fits = true;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype from = run.size() * i / n, to = run.size() * (i + 1) / n;
            lines << run.mid(from, to - from);
            fits = fits && width(lines.back()) <= room;
        }
        if (fits) return lines;
    }
    return {run};
}

}  // namespace

QStringList captionLines(const QString& caption, const std::function<double(const QString&)>& width, double room) {
    const QString text = caption.trimmed();
    if (text.isEmpty() || width(text) <= room) return {text};
    const std::vector<Word> w = words(text);
    const size_t n = w.size();
    auto gap = [&](size_t i) { return w[i].blanksBefore; };  // the blanks before word i
    // two lines broken before word i, when both fit and neither is a syllable alone
    auto breakBefore = [&](size_t i) -> std::optional<QStringList> {
        const QString first = join(w, 0, i), second = join(w, i, n);
        if (width(first) > room || width(second) > room || loneSyllable(first) || loneSyllable(second)) return std::nullopt;
        return QStringList{first, second};
    };
    std::vector<size_t> preferred;
    for (size_t i = 1; i < n; ++i)  // a gap unlike the gaps beside it
        if ((i == 1 || gap(i - 1) != gap(i)) && (i == n - 1 || gap(i + 1) != gap(i))) preferred.push_back(i);
    for (size_t i = 1; i < n; ++i)
        if (w[i].text.startsWith(u'(')) preferred.push_back(i);
    if (n >= 4 && gap(n - 2) == gap(n - 1)) {  // the name of a document at the end, spaced alike
        bool name = true;
        for (size_t i = n - 3; i < n; ++i) name = name && w[i].text.size() == 1 && isSyllable(w[i].text[0]);
        if (name) preferred.push_back(n - 3);
    }
    for (size_t i : preferred)
        if (const auto lines = breakBefore(i)) return *lines;
    for (size_t i = n - 1; i >= 1; --i)  // the last gap that lets the first line fit
        if (const auto lines = breakBefore(i)) return *lines;
    if (n == 1) {
        const qsizetype paren = text.indexOf(u'(');
        if (paren > 0 && width(text.left(paren)) <= room && width(text.mid(paren)) <= room) return {text.left(paren), text.mid(paren)};
        return splitRun(text, width, room);
    }
    // more than two lines: word by word, a word wider than the button split on its own
    QStringList lines;
    size_t start = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && width(join(w, start, i + 1)) <= room) continue;
        const QString line = join(w, start, i);
        if (width(line) > room) lines += splitRun(line, width, room);
        else lines << line;
        start = i;
    }
    return lines;
}

}  // namespace qel::ui
