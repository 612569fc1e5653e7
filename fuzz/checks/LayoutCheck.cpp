// Layout files: a file is refused with a line and a reason, or read as a design; a design written out reads back
// as the same text.
#include "FuzzCheck.h"
#include "platform/sheet/LayoutFile.h"

namespace qel::fuzz {

namespace {

// Writing out a sheet of millions of cells takes far longer than the budget of one input; such sheets are
// only read.
constexpr qint64 kWrittenCells = 250'000;

QString run(const QByteArray& input) {
    sheet::Sheet s;
    const sheet::LayoutError e = sheet::parseLayout(input, s);
    if (e.failed()) return e.message.isEmpty() ? QStringLiteral("a refusal without a reason") : QString();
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
