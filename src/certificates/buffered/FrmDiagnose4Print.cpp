// What the death certificate prints, cell by cell of its layout diagprint4.ss2.
#include "FrmDiagnose4.h"

#include "KindMakers.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;
using G = FrmDiagnose4::Group;

// The options first..last of a group, each "  ●" (chosen) or "  ○" and its caption, one after another.
QString options(V v, const G& g, int first, int last) {
    // The last argument turns a button index into a position within its group, because v.chosen()
    // counts from the group's first button. For accident buttons 22 and 23 it is 22 - 17 = 5, so a
    // chosen position of 5 fills the circle of button 22.
    return optionRun(v.chosen(g.group), captionRange(&FrmDiagnose4::optionCaption, first, last), first - g.first);
}

// A masked box as it shows, or "미  상" when its tick says the time is not known.
QString shownOrUnknown(V v, int tick, int box, const QString& mask) {
    // The tick wins over the box: a time that is still typed there is not printed while the tick
    // is set.
    return v.checked(tick) ? QStringLiteral("미  상") : maskShown(trimmedText(v, Ref::mask(box)), mask);
}

}  // namespace

PrintSpec FrmDiagnose4::printSpec() {
    PrintSpec p;
    p.question = {QStringLiteral("사망진단서를 출력 합니다."), QStringLiteral("사망진단서 출력")};
    // Cells are given as column, then row. The groups are broken where the paper needs it, not
    // where the screen breaks them: the accident's place is 24 to 28 and 29 to 31 on the form but
    // 24 to 27, 28 to 29 and 30 to 31 here. Each group's parts must still cover its whole range,
    // or a chosen option would not show.
    std::vector<PrintCell> cells = {
        {5, 1, [](V v, C) { return v.checked(kAutopsy) ? QStringLiteral("  사 체 검 안 서") : QStringLiteral("  사 망 진 단 서"); }},
        {5, 2, [](V, C) { return QString(); }},
        textCell(4, 4, Ref::mask(0)),
        shapedCell(4, 5, Ref::mask(1), QStringLiteral("####-####")),
        textCell(5, 7, Ref::text(0)),
        textCell(8, 7, Ref::text(1)),
        shapedCell(11, 7, Ref::mask(2), QStringLiteral("&&&&&&-&&&&&&&")),
        shapedCell(5, 8, Ref::mask(7), QStringLiteral("####-##-##")),
        textCell(8, 8, Ref::text(2)),
        textCell(4, 9, Ref::text(3)),
        textCell(4, 10, Ref::text(4)),
        {4, 11, [](V v, C) { return shownOrUnknown(v, kOnsetUnknown, 3, QStringLiteral("####년##월##일")); }},
        {4, 12, [](V v, C) {
             // Uses the same mask as the box on the form. The note for an estimated time is added
             // afterwards, outside the mask's places.
             const QString shown = maskShown(trimmedText(v, Ref::mask(4)), QStringLiteral("####년##월##일 ##시##분"));
             return v.checked(kEstimated) ? shown + QStringLiteral("( 추 정 )") : shown;
         }},
        textCell(5, 13, Ref::text(5)),
        {5, 14, [](V v, C) { return options(v, kPlace, 0, 3); }},
        {5, 15, [](V v, C) { return options(v, kPlace, 4, 6) + inBrackets(v, Ref::text(6)); }},
        {4, 16, [](V v, C) { return options(v, kKind, 7, 8); }},
        {7, 16, [](V v, C) { return options(v, kCause, 10, 12); }},
        {4, 17, [](V v, C) { return options(v, kKind, 9, 9); }},
        {7, 17, [](V v, C) { return options(v, kCause, 13, 16); }},
        textCell(6, 18, Ref::text(7)),
        textCell(6, 19, Ref::text(8)),
        textCell(6, 20, Ref::text(9)),
        textCell(11, 20, Ref::mask(5)),
        textCell(8, 21, Ref::text(10)),
        textCell(6, 22, Ref::text(11)),
        shapedCell(11, 22, Ref::mask(8), QStringLiteral("####-##-##")),
        textCell(6, 23, Ref::text(12)),
        // the accident's date (when one was typed) before its time
        {6, 24, [](V v, C) {
             const QString date = trimmedText(v, Ref::date(kAccidentDate));
             const QString time = shownOrUnknown(v, kAccidentUnknown, 6, QStringLiteral("##시 ##분(24시각제에 한함.)"));
             // The blank is added only with a date, so a time alone starts at the cell's edge.
             // With a date D and the unknown tick set, the cell reads D, a blank and "미  상".
             return date.isEmpty() ? time : date + u' ' + time;
         }},
        {5, 25, [](V v, C) { return options(v, kAccident, 17, 20); }},
        {5, 26, [](V v, C) { return options(v, kAccident, 21, 21) + inBrackets(v, Ref::text(13)); }},
        {5, 27, [](V v, C) { return options(v, kAccident, 22, 23) + inBrackets(v, Ref::text(14)); }},
        textCell(6, 28, Ref::text(15)),
        {6, 29, [](V v, C) { return options(v, kAccidentPlace, 24, 27); }},
        {6, 30, [](V v, C) { return options(v, kAccidentPlace, 28, 29); }},
        {6, 31, [](V v, C) { return options(v, kAccidentPlace, 30, 30) + inBrackets(v, Ref::text(16)) + options(v, kAccidentPlace, 31, 31); }},
        {6, 32, [](V v, C) { return options(v, kSituation, 32, 33); }},
        textCell(10, 35, Ref::date(3)),
        clinicCell(3, 36, 0),
        clinicCell(3, 38, 7),
    };
    // the examining doctor at the left, the issuing doctor at the right: heading, licence, name
    for (int i = 0; i < 3; ++i) {
        cells.push_back(clinicCell(3, 40 + 2 * i, 1 + i));
        cells.push_back(clinicCell(8, 40 + 2 * i, 4 + i));
    }
    // The cells are moved into the sheet, so further ones must be added above this line. The sheet
    // is the only part; this print has no report file before it.
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace qel::cert
