// The clipboard hand-over: a text longer than four characters that begins with "DIAG" hands over the rest as it
// stands; any other text hands over nothing.
#include "FuzzCheck.h"
#include "core/startup/Startup.h"

namespace qel::fuzz {

namespace {

QString run(const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    const std::optional<QString> chart = handoverChartNo(text);
    const bool meant = text.size() > 4 && text.startsWith(QStringLiteral("DIAG"));
    if (!chart) return meant ? QStringLiteral("a hand-over not taken") : QString();
    if (!meant) return QStringLiteral("a chart number from a text that is no hand-over");
    if (*chart != text.mid(4)) return QStringLiteral("a chart number that is not the rest of the text");
    return {};
}

const Registration kHandover({"handover", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
