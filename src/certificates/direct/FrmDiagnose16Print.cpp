// The English certificate II's print: the upper part written into the layout's cells, then, at each print, the
// vaccine table (at least 20 rows, bordered) and the lower part appended row by row below it.
#include "EnglishCertificate.h"
#include "FrmDiagnose16.h"
#include "PrintSheet.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;
using F = FrmDiagnose16;
using sheet::Sheet;

constexpr int kHeadRows = 16;    // the layout's upper part and the vaccine table's headings
constexpr int kLeastVaccineRows = 20;
constexpr int kFirstCol = 2, kLastCol = 9;
const QString kArial = QStringLiteral("Arial");

// the lower part's texts: its labels in Arial 12 bold italic, the boxes' texts in 10, the doctor's block in 11
const CellLook kLabel{kArial, 12, 1, 1, true}, kBox{kArial, 10, 0, 0, true}, kDoctor{kArial, 11, 0, 0, true};

// The vaccine rows of the screen's grid: from row 3 down to the first without a vaccine.
int vaccineRows(V v) {
    int n = 0;
    while (!trimmedText(v, Ref::cell(F::kVaccines, n + 3, 1)).isEmpty()) ++n;
    return n;
}

void vaccineTable(Sheet& s, V v, int n, int f) {
    for (int r = kHeadRows + 1; r <= s.maxRows(); ++r)  // what an earlier design left below the headings
        for (int c = 1; c <= s.maxCols(); ++c) s.setText(c, r, QString());
    s.setMaxRows(kHeadRows + f);
    for (int k = 1; k <= f; ++k) {
        const int row = kHeadRows + k;
        s.setRowHeight(row, 13.5);
        for (int c = kFirstCol; c <= kLastCol; ++c) {
            if (k <= n) s.setText(c, row, trimmedText(v, Ref::cell(F::kVaccines, k + 2, c - 1)));
            s.setFont(c, row, kArial, 10, c == kFirstCol, c == kFirstCol);
            s.setBorder(c, row, {sheet::Side::Left, sheet::Side::Top, sheet::Side::Right, sheet::Side::Bottom}, sheet::BorderStyle::Thin);
        }
    }
}

void lowerPart(Sheet& s, V v, C c, int f) {
    const int top = kHeadRows + f;  // the last vaccine row
    const auto row = [&s](int r, double height) {
        if (s.maxRows() < r) s.setMaxRows(r);
        if (height > 0) s.setRowHeight(r, height);
    };
    row(top + 1, 10);
    row(top + 2, 15);
    writeAcross(s, 2, top + 2, QStringLiteral("Tb Skin Test :"), kLabel);
    writeAcross(s, 3, top + 2, trimmedText(v, Ref::text(4)), kBox, 6);
    writeAcross(s, 7, top + 2, QStringLiteral("Blood Type :"), kLabel, 8);
    writeAcross(s, 9, top + 2, trimmedText(v, Ref::text(5)), kBox);
    row(top + 3, 15);
    writeAcross(s, 2, top + 3, QStringLiteral("Past Medical History :"), kLabel, kLastCol);
    for (int i = 0; i < 2; ++i) {
        row(top + 4 + i, 13);
        writeAcross(s, 2, top + 4 + i, indented(trimmedText(v, Ref::text(6 + i)), 4), kBox, kLastCol);
    }
    row(top + 6, 15);
    writeAcross(s, 2, top + 6, QStringLiteral("Family History :"), kLabel, kLastCol);
    for (int i = 0; i < 3; ++i) {
        row(top + 7 + i, 13);
        writeAcross(s, 2, top + 7 + i, indented(trimmedText(v, Ref::text(8 + i)), 4), kBox, kLastCol);
    }
    const char16_t* const doctorLabels[] = {u"Certified by : ", u"Address : ", nullptr};
    for (int i = 0; i < 3; ++i) {
        row(top + 10 + i, i < 2 ? 15 : 13);
        if (doctorLabels[i]) writeAcross(s, 2, top + 10 + i, QString::fromUtf16(doctorLabels[i]), kLabel);
        writeAcross(s, 3, top + 10 + i, trimmedText(v, Ref::cell(F::kDoctor, i + 1, 1)), kDoctor, kLastCol);
    }
    row(top + 13, 0);
    writeAcross(s, 6, top + 13, QStringLiteral("Tel / FAX : ") + c.phoneAndFax(), kBox, kLastCol);
}

}  // namespace

PrintPart FrmDiagnose16::printPart() {
    std::vector<PrintCell> cells = {
        {8, 5, [](V v, C) { return dayFirstDate(v, kIssue); }},
        indentedCell(2, 6, Ref::text(0), 4),
        indentedCell(2, 7, Ref::text(1), 4),
        textCell(3, 8, Ref::text(2)),
        {8, 8, [](V v, C) {
             return v.checked(kMale) ? QStringLiteral("[√]M   [  ]F") : v.checked(kFemale) ? QStringLiteral("[  ]M   [√]F") : QStringLiteral("[  ]M   [  ]F");
         }},
        {3, 9, [](V v, C) { return dayFirstDate(v, kBirth); }},
        textCell(3, 10, Ref::text(3)),
    };
    PrintPart part = layoutSheet(std::move(cells));
    part.preparePrint = [](Sheet& s, V v, C c) {
        s.setRowHeight(9, s.rowHeight(8));
        const int n = vaccineRows(v);
        const int f = std::max(n, kLeastVaccineRows);
        vaccineTable(s, v, n, f);
        lowerPart(s, v, c, f);
    };
    return part;
}

}  // namespace qel::cert
