// The disability certificate's print cells on diagprint9.ss2.
#include "FrmDiagnose9.h"
#include "KindMakers.h"

namespace qel::cert {

namespace {

// Row before column, as in Ref::cell: rows 2 to 5 of column 1 are the site lines, rows 3 and 4 of
// columns 4 to 7 the thresholds.
Ref site(int row, int col) { return Ref::cell(FrmDiagnose9::kSite, row, col); }

}  // namespace

PrintSpec FrmDiagnose9::printSpec() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    const auto text = [](V v, int box) { return trimmedText(v, Ref::text(box)); };
    // causes from `first` on as the form lists them: "●" before the chosen one, "○" before the others
    const auto causes = [](int first, int n) {
        // The returned function runs after causes() has ended, hence the copies of first and n.
        return [first, n](V v, C) {
            QStringList captions;
            for (int i = first; i < first + n; ++i) captions << QString::fromUtf16(kCauses[i]);
            // Passing first lets the chosen number be matched in a partial list: with causes(2, 2)
            // and option 3 chosen, the second caption gets the "●".
            return optionRun(v.chosen(kCause), captions, first).trimmed();
        };
    };
    const auto dated = [](int date, int age) {
        return [date, age](V v, C) { return trimmedText(v, Ref::date(date)) + u'(' + trimmedText(v, Ref::mask(age)) + QStringLiteral("세)"); };
    };
    // Each cell is a column and row of the printed sheet with the source of its text. The
    // functions are called after printSpec() has returned, so they capture by copy; a reference to
    // text, causes or dated would dangle.
    std::vector<PrintCell> cells = {
        textCell(3, 4, Ref::mask(0)),
        shapedCell(3, 5, Ref::mask(1), QStringLiteral("####-####")),
        textCell(3, 7, Ref::text(0)),
        shapedCell(6, 7, Ref::mask(2), QStringLiteral("&&&&&&-&&&&&&&")),
        textCell(10, 7, Ref::text(1)),
        {3, 8, [=](V v, C) { return text(v, 2) + u' ' + text(v, 3); }},
        textCell(3, 14, Ref::text(4)),
        {6, 15, causes(0, 2)},
        {6, 16, causes(2, 2)},
        {6, 17, causes(4, 1)},
        {6, 18, [=](V v, C c) { return causes(5, 1)(v, c) + inBrackets(v, Ref::text(5)); }},
        {2, 20, dated(1, 3)},
        {6, 20, dated(2, 4)},
        {4, 21, [=](V v, C) {
             return QStringLiteral("장애상태개선(") + text(v, 6) + QStringLiteral("). 보장구지급(") + text(v, 7) + QStringLiteral("). 불필요(") +
                    text(v, 8) + QStringLiteral(").");
         }},
        {4, 22, [=](V v, C) { return text(v, 9) + QStringLiteral("년                진료비계산액 : ") + text(v, 10) + u'원'; }},
        textCell(4, 23, Ref::text(11)),
        textCell(4, 24, Ref::text(12)),
        {4, 25, [=](V v, C) { return text(v, 13) + QStringLiteral("년후 필요.                불필요 ( ") + text(v, 14) + u')'; }},
        textCell(4, 26, Ref::text(15)),
        {3, 31, [=](V v, C) {
             QString s = QStringLiteral("심신장애자복지법시행규칙에의해(");
             // Tick 4 + i goes with kGraded[i], so tick 5 marks "음성". All four captions print,
             // ticked or not.
             for (int i = 0; i < 4; ++i) s += mark(v.checked(4 + i)) + QString::fromUtf16(kGraded[i]);
             return s + QStringLiteral(" ) 장애(") + text(v, 20) + QStringLiteral(")급 (") + text(v, 21) + QStringLiteral(")호해당");
         }},
        textCell(4, 35, Ref::date(3)),
    };
    for (int i = 0; i < 4; ++i) {
        cells.push_back({5, 2 + i, [i](V v, C) { return mark(v.checked(i)) + QString::fromUtf16(kDisorders[i]); }});
        cells.push_back(textCell(2, 10 + i, site(2 + i, 1)));
        cells.push_back(textCell(7 + i, 11, site(3, 4 + i)));
        cells.push_back(textCell(7 + i, 12, site(4, 4 + i)));
        cells.push_back(textCell(3, 27 + i, Ref::text(16 + i)));
        cells.push_back(clinicCell(3, 37 + 2 * i, i));
    }
    for (int r = 1; r <= 3; ++r)
        cells.push_back({2, 15 + r, [r](V v, C) { return trimmedText(v, Ref::cell(0, r, 1)) + QStringLiteral("  ") + trimmedText(v, Ref::cell(0, r, 2)); }});
    PrintSpec p;
    p.question = {QStringLiteral("장애자진단서를 출력 합니다."), QStringLiteral("장애자진단서 출력")};
    // The cells are moved into the sheet, so any further cell has to be added before this.
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace qel::cert
