// What the birth certificate prints, cell by cell of its layout diagprint5.ss2.
#include "FrmDiagnose5.h"

namespace qel::cert {

namespace {

using namespace parents_print;
using V = const SheetValues&;
using C = const PrintContext&;

}  // namespace

// Lists the printed cells as column, row and a function that makes the text. The functions read
// the SheetValues they are given and not the live boxes, so they need no form object.
PrintSpec FrmDiagnose5::printSpec() {
    PrintSpec p;
    p.question = {QStringLiteral("출생증명서를 출력 합니다."), QStringLiteral("출생증명서 출력")};
    std::vector<PrintCell> cells = sharedCells(layout());
    // The lambdas are stored in the returned spec and run after this function has ended, so they
    // must capture the spaces by value; a reference would dangle.
    const QString five(5, u' ');
    cells.insert(cells.end(), {
        {8, 8, [](V v, C) { return birthLine(v, mother(layout()), true); }},
        {4, 9, [](V v, C) { return u' ' + trimmedText(v, Ref::text(4)) + u' ' + trimmedText(v, Ref::text(5)); }},
        {4, 10, [](V v, C) { return u' ' + trimmedText(v, Ref::text(6)) + u' ' + trimmedText(v, Ref::text(7)); }},
        {4, 11, [five](V v, C) { return markOf(v, 0) + five + markOf(v, 2) + five + markOf(v, 4); }},
        {4, 12, [five](V v, C) {
             // The place options print down the columns: 0, 2 and 4 stand in row 11 with 1, 3 and
             // 5 below them in row 12, and 6 to 8 follow in row 13. Text box 8 closes row 12 in
             // brackets.
             return markOf(v, 1) + five + markOf(v, 3) + u' ' + markOf(v, 5) + inBrackets(v, Ref::text(8));
         }},
        textCell(8, 11, Ref::text(9)),  // the institution, in the form's box "⑥ ②~⑤의 명칭"
        {4, 13, [](V v, C) {
             // The date comes from mask box 13, not from date box 2 beneath it, and the time from
             // mask box 4.
             return dateWords(trimmedText(v, Ref::mask(13)), QStringLiteral("YYYY년MM월DD일")) +
                    maskShown(trimmedText(v, Ref::mask(4)), QStringLiteral("##시 ##분"));
         }},
        {8, 13, [five](V v, C) { return markOf(v, 6) + five + markOf(v, 7) + u' ' + markOf(v, 8); }},
        {5, 15, [](V v, C) { return shownNumber(v, Ref::mask(5), QStringLiteral("###주")) + QStringLiteral(" 주"); }},
        typedCell(8, 15, Ref::text(10), 1),
        {4, 20, [](V v, C) { return u' ' + maskShown(trimmedText(v, Ref::mask(9)), QStringLiteral("#명중, 생존자 #명, 사망자 #명, 사산자 #태")); }},
        typedCell(4, 21, Ref::text(11)),
        {10, 21, [](V v, C) { return u' ' + shownNumber(v, Ref::mask(10), QStringLiteral("#.## Kg")) + QStringLiteral("kg"); }},
        typedCell(4, 22, Ref::text(12)),
        {4, 26, [](V v, C) { return dateWords(trimmedText(v, Ref::date(3)), QStringLiteral("YYYY년 MM월 DD일")); }},
        clinicCell(3, 28, 0),
        clinicCell(3, 30, 1),
        // whoever delivered the child, the licence number and the name whole
        {3, 32, [](V v, C) {
             return QStringLiteral("조산의사 면허번호:제") + trimmedText(v, Ref::text(kDelivered)).rightJustified(5, u' ') +
                    QStringLiteral("호 조산(의사,한의사,조산사)성명:") + trimmedText(v, Ref::text(kDelivered + 1)).rightJustified(8, u' ') +
                    QStringLiteral("(서명또는인)");
         }},
        clinicCell(3, 34, 3),
    });
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace qel::cert
