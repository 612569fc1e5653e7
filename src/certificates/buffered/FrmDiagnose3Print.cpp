// The print of the injury certificate: the report file DiagCrPrint3.rpt by its numbered formulas, and, where the
// clinic lacks that file, the print sheet diagprint3.ss2 with the same values, without a word.
#include "FrmDiagnose3.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;

// Serves twice in this file: as the option group in v.chosen() and as the grid index in
// Ref::cell(), both of which are 0 on the form.
constexpr int kDiagnoses = 0;
constexpr int kOnset = 1;
constexpr int kItems = FrmDiagnose3::kItems;

QString text(V v, const Ref& r) { return trimmedText(v, r); }
QString item(V v, int row) { return text(v, Ref::cell(kItems, row, 3)); }

// The date of the injury as the form states it: unknown, told by the patient, or the date alone.
QString injuryDate(V v, const QString& unknown, const QString& beforeDate) {
    const QString date = text(v, Ref::date(1));
    // With "불명" chosen the date is dropped even if one was typed. For a date D told by the patient
    // the result is D(환자진술에의함), without beforeDate; with no choice it is beforeDate and D. The
    // report passes an empty beforeDate, the sheet two blanks.
    switch (v.chosen(kOnset)) {
        case 0: return unknown;
        case 1: return date + QStringLiteral("(환자진술에의함)");
        default: return beforeDate + date;
    }
}

// Each slot joins a formula number with a function that reads the form's values. The numbers
// belong to the report file, so they do not follow the form's order: the second address line is
// 45, the last item 9.
std::vector<ReportSlot> reportSlots() {
    std::vector<ReportSlot> slots = {
        {0, QStringLiteral("병록번호"), [](V v, C) { return text(v, Ref::mask(0)); }},
        {1, QStringLiteral("연번호"), [](V v, C) { return text(v, Ref::mask(1)); }},
        {2, QStringLiteral("주민등록번호"), [](V v, C) {  // the first six, "-", the rest: "-" alone for none
             const QString number = text(v, Ref::mask(2));
             return number.isEmpty() ? QStringLiteral("-") : shapeText(number, QStringLiteral("######-#######"));
         }},
        {3, QStringLiteral("동반자"), [](V v, C) { return text(v, Ref::text(5)); }},
        {4, QStringLiteral("환자의 성명"), [](V v, C) { return text(v, Ref::text(0)); }},
        {5, QStringLiteral("성별"), [](V v, C) { return text(v, Ref::text(1)); }},
        {6, QStringLiteral("생년월일"), [](V v, C) { return shapeText(text(v, Ref::mask(4)), QStringLiteral("####-##-##")); }},
        {7, QStringLiteral("연령"), [](V v, C) { return QStringLiteral("만") + text(v, Ref::mask(3)) + QStringLiteral("세"); }},
        {8, QStringLiteral("환자의 주소"), [](V v, C) { return text(v, Ref::text(2)); }},
        {45, QStringLiteral("환자의 주소2"), [](V v, C) { return text(v, Ref::text(3)); }},
        {11, QStringLiteral("전화"), [](V v, C) { return text(v, Ref::text(4)); }},
        {43, QStringLiteral("임상적추정"), [](V v, C) { return mark(v.chosen(kDiagnoses) == 0) + QStringLiteral("임상적추정"); }},
        {44, QStringLiteral("최종 진단"), [](V v, C) { return mark(v.chosen(kDiagnoses) == 1) + QStringLiteral("최종  진단"); }},
        {12, QStringLiteral("상해년월일"), [](V v, C) { return injuryDate(v, QStringLiteral("불명"), {}); }},
        {36, QStringLiteral("진단일"), [](V v, C) { return text(v, Ref::date(2)); }},
        {25, QStringLiteral("발행일"), [](V v, C) { return text(v, Ref::date(3)); }},
    };
    // Codes fill formulas 30 to 35 and names 37 to 42; 36 between them is the diagnosis date,
    // which is why the two offsets are 29 and 36.
    for (int i = 1; i <= 6; ++i) {
        // The row is captured by value because the function is kept in the slot and runs after the
        // loop has ended.
        slots.push_back({29 + i, QStringLiteral("상병코드%1").arg(i), [i](V v, C) { return text(v, Ref::cell(kDiagnoses, i, 1)); }});
        slots.push_back({36 + i, QStringLiteral("상병명%1").arg(i), [i](V v, C) { return text(v, Ref::cell(kDiagnoses, i, 2)); }});
    }
    // the thirteen items; formula 23 is the report's own
    const struct {
        // Listed in the order of the grid's rows, not of the formulas: row 10 goes to 22, row 11
        // skips to 24, row 12 goes to 10 and row 13 to 9.
        int slot;
        const char16_t* name;
    } items[] = {{13, u"상해의 원인"},      {14, u"증상1"},    {15, u"증상2"},          {16, u"진료 경과 의견"}, {17, u"외과적 수술여부"},
                 {18, u"입원여부"},         {19, u"통상활동가능여부"}, {20, u"식사 가능 여부"}, {21, u"예상치료기간"},
                 {22, u"향후치료의견1"},    {24, u"향후치료의견2"},    {10, u"병발증발생가능여부"}, {9, u"비고"}};
    for (int row = 1; row <= 13; ++row)
        slots.push_back({items[row - 1].slot, QString::fromUtf16(items[row - 1].name), [row](V v, C) { return item(v, row); }});
    const char16_t* const clinic[] = {u"의료기관", u"주소 및 명칭", u"전화 및 FAX", u"면허번호"};
    // The four clinic lines take formulas 26 to 29, between the issue date at 25 and the first
    // disease code at 30.
    for (int i = 0; i < 4; ++i) slots.push_back({26 + i, QString::fromUtf16(clinic[i]), [i](V, C c) { return c.clinicLine(i); }});
    return slots;
}

// Places the values by column, then row, the reverse of Ref::cell. Some are joined differently
// from the report: both address lines share one cell with a blank between them, and the age has a
// blank after "만".
std::vector<PrintCell> sheetCells() {
    std::vector<PrintCell> cells = {
        textCell(4, 4, Ref::mask(0)),
        shapedCell(4, 5, Ref::mask(1), QStringLiteral("####-####")),
        shapedCell(7, 5, Ref::mask(2), QStringLiteral("######-#######")),
        indentedCell(10, 5, Ref::text(5), 1),
        textCell(4, 7, Ref::text(0)),
        textCell(6, 7, Ref::text(1)),
        shapedCell(8, 7, Ref::mask(4), QStringLiteral("####-##-##")),
        {10, 7, [](V v, C) { return QStringLiteral("만 ") + text(v, Ref::mask(3)) + QStringLiteral("세"); }},
        {4, 8, [](V v, C) { return text(v, Ref::text(2)) + u' ' + text(v, Ref::text(3)); }},
        textCell(10, 8, Ref::text(4)),
        {2, 11, [](V v, C) { return mark(v.chosen(kDiagnoses) == 0) + QStringLiteral("임상적추정"); }},
        {2, 13, [](V v, C) { return mark(v.chosen(kDiagnoses) == 1) + QStringLiteral("최종  진단"); }},
        {4, 16, [](V v, C) { return injuryDate(v, QStringLiteral(" 불명"), QStringLiteral("  ")); }},
        indentedCell(8, 16, Ref::date(2), 3),
        textCell(4, 33, Ref::date(3)),
    };
    // Diagnosis i lands on row 9 + i, so rows 10 to 15, with the name in column 4 and the code in
    // column 10. Row 16 then holds the two dates.
    for (int i = 1; i <= 6; ++i) {
        cells.push_back(textCell(4, 9 + i, Ref::cell(kDiagnoses, i, 2)));
        cells.push_back(textCell(10, 9 + i, Ref::cell(kDiagnoses, i, 1)));
    }
    // Items 1 to 13 fill rows 17 to 29, directly below the dates; the period, item 9, is on row
    // 25.
    for (int row = 1; row <= 13; ++row) cells.push_back({4, 16 + row, [row](V v, C) { return item(v, row); }});
    // Every second row is used: 35, 37, 39 and 41.
    for (int i = 0; i < 4; ++i) cells.push_back(clinicCell(3, 35 + 2 * i, i));
    return cells;
}

}  // namespace

PrintSpec FrmDiagnose3::printSpec() {
    PrintSpec p;
    p.question = {QStringLiteral("상해진단서를 출력 합니다."), QStringLiteral("상해진단서 출력")};
    PrintPart report = reportFile(QStringLiteral("C:\\Qel\\Rpt\\DiagCrPrint3.rpt"), reportSlots());
    // The sheet hangs on the report as its substitute and is not a part of its own, so the two are
    // not printed together. It must be attached before the report is copied into p.parts on the
    // next line.
    report.whenMissing = {layoutSheet(sheetCells(), QStringLiteral("/c"))};
    p.parts = {report};
    return p;
}

}  // namespace qel::cert
