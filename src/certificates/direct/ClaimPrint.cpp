// The claim's reports: the header and lines 1 to 10 on the first, 36 lines on each continuation report, every
// value as the user typed it.
#include "ClaimForm.h"

namespace qel::cert {

namespace {

constexpr int kLines = 0;   // the claim-lines grid
constexpr int kCols = 8;    // its columns
constexpr int kFirst = 10;  // lines on the first report
constexpr int kNext = 36;   // lines on a continuation report

using V = const SheetValues&;
using C = const PrintContext&;

bool lineEmpty(V v, int line) {
    for (int c = 1; c <= kCols; ++c)
        if (!trimmedText(v, Ref::cell(kLines, line, c)).isEmpty()) return false;
    return true;
}

// A cell of a line that holds text, as typed; nothing for an empty line.
QString lineCell(V v, int line, int col) { return lineEmpty(v, line) ? QString() : v.text(Ref::cell(kLines, line, col)); }

QString name(int n) { return QStringLiteral("a%1").arg(n); }

}  // namespace

int lastClaimLine(V v) {
    for (int line = v.rows(kLines); line >= 1; --line)
        if (!lineEmpty(v, line)) return line;
    return 0;
}

std::vector<PrintPart> claimReports(const ClaimVariant& variant) {
    std::vector<ReportSlot> first;
    for (int i = 0; i < 10; ++i) first.push_back({i, name(i + 1), [i](V v, C) { return v.text(Ref::text(i)); }});
    // column c of line k is a(10c + k)
    for (int c = 1; c <= kCols; ++c)
        for (int k = 1; k <= kFirst; ++k) first.push_back({10 * c + k - 1, name(10 * c + k), [c, k](V v, C) { return lineCell(v, k, c); }});
    for (int i = 0; i < 3; ++i) first.push_back({90 + i, name(91 + i), [i](V v, C) { return v.text(Ref::text(10 + i)); }});
    // the application date as its year, ". ", month, ".  " and day (an empty box: the points alone)
    first.push_back({93, name(94), [](V v, C) { return datePicture(v.text(Ref::date(0)), QStringLiteral("YYYY. MM.  DD")); }});

    // line s of continuation report m (from 1) is line 36m - 26 + s; its column c is a(36(c - 1) + s)
    std::vector<ReportSlot> next;
    for (int c = 1; c <= kCols; ++c)
        for (int s = 1; s <= kNext; ++s)
            next.push_back({kNext * (c - 1) + s - 1, name(kNext * (c - 1) + s),
                            [c, s](V v, C ctx) { return lineCell(v, kNext * (ctx.repeat + 1) - 26 + s, c); }});
    PrintPart more = reportFile(variant.nextReport, std::move(next));
    // every line up to the last that holds text prints: an empty line between does not end the claim
    more.count = [](V v, C) { return std::max(0, (lastClaimLine(v) - kFirst + kNext - 1) / kNext); };
    return {reportFile(variant.firstReport, std::move(first)), std::move(more)};
}

}  // namespace qel::cert
