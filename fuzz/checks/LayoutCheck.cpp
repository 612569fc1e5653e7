// Layout files: a file is refused with a line and a reason, or read as a design that holds no more than a file may
// (spans, each text and all of them together: what its view and print cost grows with); a design written out
// reads back as the same text.
#include "FuzzCheck.h"
#include "platform/sheet/LayoutFile.h"

namespace qel::fuzz {

namespace {

// Writing out a sheet of millions of cells takes far longer than the budget of one input; such sheets are
// only read.
constexpr qint64 kWrittenCells = 250'000;

// What the design itself holds beyond the limits of a file; empty when nothing.
QString beyondLimits(const sheet::Sheet& s) {
    const std::vector<sheet::Span>& spans = s.spans();
    if (spans.size() > static_cast<size_t>(sheet::kMaxLayoutSpans)) return QStringLiteral("%1 spans were read").arg(spans.size());
    qint64 all = 0;
    for (const QString& t : {s.print().header, s.print().footer})
        if (t.size() > sheet::kMaxLayoutValueChars) return QStringLiteral("a page header or footer of %1 characters was read").arg(t.size());
    for (int r = 0; r <= s.maxRows(); ++r)
        for (int c = 0; c <= s.maxCols(); ++c) {
            const qsizetype n = s.text(c, r).size();
            if (n > sheet::kMaxLayoutValueChars) return QStringLiteral("cell %1,%2 holds %3 characters").arg(c).arg(r).arg(n);
            if ((all += n) > sheet::kMaxLayoutTextChars) return QStringLiteral("the cells hold more than %1 characters").arg(all);
        }
    return {};
}

QString run(const QByteArray& input) {
    sheet::Sheet s;
    const sheet::LayoutError e = sheet::parseLayout(input, s);
    if (e.failed()) return e.message.isEmpty() ? QStringLiteral("a refusal without a reason") : QString();
    if (const QString beyond = beyondLimits(s); !beyond.isEmpty()) return beyond;
    if (qint64{s.maxCols() + 1} * (s.maxRows() + 1) > kWrittenCells) return {};
    const QByteArray once = sheet::writeLayout(s);
    sheet::Sheet back;
    const sheet::LayoutError again = sheet::parseLayout(once, back);
    if (again.failed()) return QStringLiteral("a written design does not read back: line %1: %2").arg(again.line).arg(again.message);
    if (sheet::writeLayout(back) != once) return QStringLiteral("a written design reads back as another design");
    return {};
}

const Registration kLayout({"layout", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
