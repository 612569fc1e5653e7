// The military-service certificate's print on its own sheet, designed into the screen (frmdiagnose80_print.ss2):
// no file of the data folder replaces it.
#include "FrmDiagnose80.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;

// The period of further treatment, item 11: the form's periods with the chosen one marked, or the two lines of a
// certificate of the earlier layout.
QString periodLine(V v, int line) {
    const QString loaded = trimmedText(v, FrmDiagnose80::loadedPeriod());
    if ((!loaded.isEmpty() && FrmDiagnose80::earlierLayout(loaded)) || FrmDiagnose80::keepsEarlierPeriod(v))
        return trimmedText(v, Ref::text(7 + line));
    const int chosen = v.chosen(FrmDiagnose80::kPeriod);
    const auto m = [chosen](int i) { return chosen == i ? QStringLiteral("( V )") : QStringLiteral("(   )"); };
    // the form's rows as they stand, their closing blanks included
    if (line == 0)
        return QStringLiteral("ㆍ3개월 미만") + m(0) + QStringLiteral("   ㆍ3개월 이상") + m(1) + QStringLiteral("  ㆍ6개월 이상") + m(2) +
               (chosen == 0 ? QString() : QStringLiteral("  "));
    const QString other = chosen == FrmDiagnose80::kOther ? QStringLiteral("( ") + trimmedText(v, Ref::text(4)) + QStringLiteral(" ) ")
                                                          : QStringLiteral("(                      )");
    return QStringLiteral("ㆍ1년 이상") + m(3) + QStringLiteral("   ㆍ기타") + other;
}

PrintCell labelled(int col, int row, const char16_t* caption, int line) {
    return {col, row, [caption, line](V, C c) { return QString::fromUtf16(caption) + c.clinicLine(line); }};
}

}  // namespace

PrintSpec FrmDiagnose80::printSpec() {
    std::vector<PrintCell> cells = {
        {3, 5, [](V v, C) { return QStringLiteral("병록번호: ") + trimmedText(v, Ref::mask(0)); }},
        {3, 6, [](V v, C) { return QStringLiteral("연 번 호: ") + trimmedText(v, Ref::mask(1)); }},
        textCell(4, 8, Ref::text(0)),
        shapedCell(7, 8, Ref::mask(2), QStringLiteral("&&&&&&-&&&&&&&")),
        textCell(10, 8, Ref::text(1)),
        textCell(4, 9, Ref::text(2)),
        textCell(10, 9, Ref::text(3)),
        {4, 10, [](V v, C) { return u'[' + v.text(Ref::cell(0, 1, 1)) + u']' + v.text(Ref::cell(0, 1, 2)); }},  // the first only
        textCell(10, 10, Ref::date(0)),
        textCell(10, 11, Ref::date(1)),
        {4, 23, [](V v, C) { return periodLine(v, 0); }},
        {4, 24, [](V v, C) { return periodLine(v, 1); }},
        typedCell(5, 30, Ref::text(5)),
        typedCell(5, 31, Ref::text(6)),
        typedCell(10, 30, Ref::date(2)),
        {6, 34, [](V, C c) { return dateWords(c.issueDate, QStringLiteral("     YYYY 년 MM 월 DD 일")); }},
        labelled(3, 35, u"병.의원 주소 : ", 0),
        labelled(3, 36, u"병.의 원 명  : ", 1),
        labelled(7, 36, u"    전화 : ", 2),
        labelled(3, 37, u"의사면허번호 : ", 3),
        clinicCell(7, 37, 4),
    };
    // the lines as typed, blanks included
    for (int i = 1; i <= 12; ++i) cells.push_back(typedCell(4, 10 + i, Ref::cell(1, i, 1)));
    for (int i = 1; i <= 5; ++i) cells.push_back(typedCell(4, 24 + i, Ref::cell(2, i, 1)));
    PrintSpec p;
    p.question = {QStringLiteral("진단서를 출력 합니다."), QStringLiteral("진단서 출력")};
    p.parts = {designedSheet(Sp_Print(), std::move(cells))};
    return p;
}

}  // namespace qel::cert
