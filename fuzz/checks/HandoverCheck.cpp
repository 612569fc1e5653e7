// The clipboard hand-over: a text is a chart number without control characters, or no hand-over (with the
// reason when it looked like one).
#include <algorithm>

#include "FuzzCheck.h"
#include "core/startup/Startup.h"

namespace qel::fuzz {

namespace {

QString run(const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    QString refusal;
    const std::optional<QString> chart = handoverChartNo(text, &refusal);
    const bool meant = text.size() > 4 && text.startsWith(QStringLiteral("DIAG"));
    if (!chart && meant) return refusal.isEmpty() ? QStringLiteral("a hand-over refused without a reason") : QString();
    if (!chart) return refusal.isEmpty() ? QString() : QStringLiteral("a refusal of a text that is no hand-over");
    if (!meant) return QStringLiteral("a chart number from a text that is no hand-over");
    if (chart->isEmpty()) return QStringLiteral("an empty chart number");
    if (std::any_of(chart->begin(), chart->end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("a chart number with a control character");
    if (!text.mid(4).contains(*chart)) return QStringLiteral("a chart number that is not in the text");
    return refusal.isEmpty() ? QString() : QStringLiteral("a chart number taken with a refusal");
}

const Registration kHandover({"handover", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
