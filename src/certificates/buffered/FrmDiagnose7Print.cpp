// What the stillbirth certificate prints, cell by cell of its layout diagprint7.ss2.
#include "FrmDiagnose7.h"

namespace qel::cert {

namespace {

using namespace parents_print;
using V = const SheetValues&;
using C = const PrintContext&;

}  // namespace

// Puts this kind's cells after those that sharedCells() makes from the layout. The option numbers
// passed to markOf() and optionsLine() are the ones controls() gave the buttons.
PrintSpec FrmDiagnose7::printSpec() {
    PrintSpec p;
    p.question = {QStringLiteral("사산증명서를 출력 합니다."), QStringLiteral("사산증명서 출력")};
    std::vector<PrintCell> cells = sharedCells(layout());
    // Captured by value below, because the lambdas are called after this function has returned.
    const QString three(3, u' ');
    // The five kinds of stillbirth, two rows on the screen, are joined in row 20 with text box 9
    // in brackets. The reasons stay apart in rows 22 and 23, as text box 11 belongs to option 22
    // alone.
    cells.insert(cells.end(), {
        {8, 8, [](V v, C) { return birthLine(v, mother(layout())); }},
        {4, 9, [](V v, C) { return trimmedText(v, Ref::text(4)) + u' ' + trimmedText(v, Ref::text(5)); }},
        {4, 10, [](V v, C) { return trimmedText(v, Ref::text(6)) + u' ' + trimmedText(v, Ref::text(7)); }},
        {4, 11, [](V v, C) { return optionsLine(v, 0, 4); }},
        {4, 12, [](V v, C) { return QStringLiteral("⑥(②~⑤의명칭:") + trimmedText(v, Ref::text(8)) + u')' + optionsLine(v, 5, 5); }},
        {4, 13, [](V v, C) {
             // Date box 2 is itself the typed box here, so the date is read from it directly.
             return dateWords(trimmedText(v, Ref::date(2)), QStringLiteral("YYYY년MM월DD일")) +
                    maskShown(trimmedText(v, Ref::mask(4)), QStringLiteral("##시 ##분"));
         }},
        {8, 13, [three](V v, C) { return markOf(v, 6) + three + markOf(v, 7) + three + markOf(v, 8); }},
        {5, 15, [](V v, C) { return maskShown(trimmedText(v, Ref::mask(5)), QStringLiteral("###주")); }},
        {8, 15, [three](V v, C) { return optionsLine(v, 15, 15) + three + markOf(v, 16); }},
        {4, 20, [](V v, C) { return optionsLine(v, 17, 21) + inBrackets(v, Ref::text(9)); }},  // the kind of stillbirth and the other kind
        typedCell(4, 21, Ref::text(10)),
        {4, 22, [](V v, C) { return markOf(v, 22) + inBrackets(v, Ref::text(11)); }},
        {4, 23, [](V v, C) { return markOf(v, 23); }},
        textCell(4, 27, Ref::date(3)),
    });
    for (int i = 0; i < 4; ++i) cells.push_back(clinicCell(3, 29 + 2 * i, i));
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace qel::cert
