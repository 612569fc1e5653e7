// What the after-effect disability certificate prints: the form's sheet with its cells, and the continuation sheets
// of the course of treatment (lines 9 on, 49 a sheet) when it has text past its eighth line. A value is padded to
// the place the form gives it but never cut: a longer one prints whole.
#include "PrintSpec.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;

enum Grid { kDiagnoses = 0, kTreatment = 1, kMotion = 2, kVision = 3, kHearing = 4, kMcBride = 5 };

constexpr int kFirstLines = 8;   // the course of treatment's lines on the form
constexpr int kSheetLines = 49;  // lines of a continuation sheet (its rows 3 to 51)

QString cell(V v, int grid, int row, int col) { return trimmedText(v, Ref::cell(grid, row, col)); }

// Padded with blanks to n characters; a longer text whole, then one blank.
QString padded(const QString& text, int n) { return text.size() <= n ? text.leftJustified(n, u' ') : text + u' '; }

// A diagnosis line: the code in eight places, then the name (a name's further rows, and an empty line: eight blanks,
// then the rest).
QString diagnosis(V v, int row) { return padded(cell(v, kDiagnoses, row, 1), 8) + cell(v, kDiagnoses, row, 2); }

// A vision row: the left value and four blanks in eight places (a longer value whole and a blank), then the right
// value.
QString vision(V v, int row) {
    const QString left = cell(v, kVision, row, 2);
    return (left.size() <= 8 ? (left + QStringLiteral("    ")).left(8) : left + u' ') + cell(v, kVision, row, 3);
}

// The birth date "YY.MM.DD" of the registration number, after one blank (an empty box gives its points alone).
QString shortBirthDate(V v) {
    const QString id = trimmedText(v, Ref::mask(2));
    return u' ' + id.mid(0, 2) + u'.' + id.mid(2, 2) + u'.' + id.mid(4, 2);
}

// The course of treatment's last line with text (0: none).
int lastTreatmentLine(V v) {
    for (int r = v.rows(kTreatment); r >= 1; --r)
        if (!cell(v, kTreatment, r, 1).isEmpty()) return r;
    return 0;
}

std::vector<PrintCell> formCells() {
    std::vector<PrintCell> cells = {
        dashedCell(12, 3, Ref::mask(1), 4, 1),
        typedCell(4, 4, Ref::text(0), 1),
        {6, 4, [](V v, C) { return sexOnPrint(trimmedText(v, Ref::mask(2))); }},
        {8, 4, [](V v, C) { return shortBirthDate(v); }},
        dashedCell(12, 4, Ref::mask(0), 6, 1),
        dashedCell(4, 5, Ref::mask(2), 6, 1),
        {7, 5, [](V v, C) { return u' ' + trimmedText(v, Ref::text(1)) + u' ' + trimmedText(v, Ref::text(2)); }},
        {4, 31, [](V v, C) { return vision(v, 2); }},
        {7, 31, [](V v, C) { return QStringLiteral("(좌) ") + rightAlignedWhole(cell(v, kVision, 2, 6), 3) + QStringLiteral(" %"); }},
        {11, 31, [](V v, C) { return QStringLiteral("(좌) ") + rightAlignedWhole(cell(v, kHearing, 2, 3), 4) + QStringLiteral(" db"); }},
        {4, 32, [](V v, C) { return vision(v, 3); }},
        {7, 32, [](V v, C) { return QStringLiteral("(우) ") + rightAlignedWhole(cell(v, kVision, 3, 6), 3) + QStringLiteral(" %"); }},
        {11, 32, [](V v, C) { return QStringLiteral("(우) ") + rightAlignedWhole(cell(v, kHearing, 3, 3), 4) + QStringLiteral(" db"); }},
        {6, 33, [](V v, C) { return v.text(Ref::cell(kVision, 4, 5)).toDouble() != 0 ? QStringLiteral("有") : QStringLiteral("無"); }},
        {6, 34, [](V v, C) { return v.text(Ref::cell(kVision, 5, 5)).toDouble() != 0 ? QStringLiteral("有") : QStringLiteral("無"); }},
        {12, 34, [](V v, C) { return v.text(Ref::cell(kHearing, 5, 3)) + QStringLiteral(" m"); }},
        typedCell(4, 42, Ref::text(3)),
        {11, 42, [](V v, C) { return QStringLiteral("*최종노동력상실율: ") + v.text(Ref::text(4)).leftJustified(5, u' ') + QStringLiteral(" %"); }},
        {8, 44, [](V, C c) { return datePicture(c.issueDate, QStringLiteral("YYYY년 MM월 DD일")); }},
        {6, 45, [](V, C c) { return QStringLiteral(" 소재지 : ") + c.setup(8); }},
        setupCell(7, 46, 9),
        {6, 47, [](V, C c) { return QStringLiteral(" 면허번호 : ") + c.setup(3); }},
        {10, 47, [](V, C c) { return QStringLiteral(" 요양기관번호 : ") + c.setup(2); }},
        setupCell(8, 48, 6),
        setupCell(8, 49, 11),
        {8, 50, [](V, C c) { return c.phoneAndFax(); }},
    };
    const struct {
        int col;
        Ref ref;
    } dates[] = {{4, Ref::mask(3)}, {7, Ref::mask(4)}, {12, Ref::mask(5)}};
    for (const auto& d : dates)
        cells.push_back({d.col, 6, [ref = d.ref](V v, C) { return datePicture(trimmedText(v, ref), QStringLiteral(" YYYY년 MM월 DD일")); }});
    for (int i = 1; i <= 6; ++i) {
        cells.push_back({3, 7 + i, [i](V v, C) { return diagnosis(v, i); }});
        cells.push_back({7, 7 + i, [i](V v, C) { return QStringLiteral("   ") + diagnosis(v, i + 6); }});
        cells.push_back(typedCell(3, 23 + i, Ref::cell(kMotion, i, 1)));
        cells.push_back({7, 23 + i, [i](V v, C) { return QStringLiteral("   ") + v.text(Ref::cell(kMotion, i + 6, 1)); }});
    }
    for (int i = 1; i <= kFirstLines; ++i) cells.push_back(typedCell(3, 14 + i, Ref::cell(kTreatment, i, 1)));
    // the McBride items, grid rows 3 to 6 in rows 38 to 41: the site, the five levels (the middle two centred), the loss
    for (int r = 3; r <= 6; ++r) {
        const int row = r + 35;
        cells.push_back(indentedCell(2, row, Ref::cell(kMcBride, r, 1), 1));
        cells.push_back(textCell(4, row, Ref::cell(kMcBride, r, 2)));
        cells.push_back(textCell(5, row, Ref::cell(kMcBride, r, 3)));
        cells.push_back({6, row, [r](V v, C) { return centredIn(cell(v, kMcBride, r, 4), 12); }});
        cells.push_back({8, row, [r](V v, C) { return centredIn(cell(v, kMcBride, r, 5), 12); }});
        cells.push_back(textCell(11, row, Ref::cell(kMcBride, r, 6)));
        cells.push_back(indentedCell(12, row, Ref::cell(kMcBride, r, 7), 1));
    }
    return cells;
}

std::vector<PrintCell> continuationCells() {
    std::vector<PrintCell> cells = {dashedCell(11, 2, Ref::mask(1), 4)};
    for (int row = 3; row < 3 + kSheetLines; ++row)
        cells.push_back({3, row, [row](V v, C c) { return cell(v, kTreatment, kFirstLines + kSheetLines * c.repeat + row - 2, 1); }});
    return cells;
}

}  // namespace

PrintSpec afterEffectPrint() {
    PrintSpec p;
    p.question = {QStringLiteral("후유장애진단서를 출력 합니다."), QStringLiteral("후유장애진단서 출력")};
    PrintPart more = designedSheet(QStringLiteral("frmdiagnose11_next.ss2"), continuationCells(), QStringLiteral("/c%n"));
    more.count = [](V v, C) { return std::max(0, (lastTreatmentLine(v) - kFirstLines + kSheetLines - 1) / kSheetLines); };
    p.parts = {designedSheet(QStringLiteral("frmdiagnose11_print.ss2"), formCells(), QStringLiteral("/c%n")), more};
    return p;
}

}  // namespace qel::cert
