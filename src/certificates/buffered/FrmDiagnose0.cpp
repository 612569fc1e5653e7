/*
 * Builds the whole description of sheet kind "00" as one KindSpec: the controls on screen, the
 * path of the focus, the person's data that fills them, the stored fields and the printed cells.
 * The constructor hands it to Diag_Form and adds nothing of its own. The parts meet only through
 * Ref: a box, its stored field and its printed cell belong together because they name the same
 * Ref, so renumbering a control means changing it in each of these lists. commonCells and
 * addressRow stand apart from kindSpec because FrmDiagnose1 prints with them too.
 */
#include "FrmDiagnose0.h"

#include <QLineEdit>

#include "AddressRow.h"
#include "KindMakers.h"

namespace qel::cert {

namespace {

constexpr int kCare = FrmDiagnose0::kCare;
constexpr int kFindings = FrmDiagnose0::kFindings;

using V = const SheetValues&;
using C = const PrintContext&;

}  // namespace

// Sets only what differs from a fresh KindSpec. FrmDiagnose1 calls this and alters the result, so
// a change here reaches that kind as well unless it sets the value again.
KindSpec FrmDiagnose0::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("00");
    s.caption = QStringLiteral("진 료 소 견 서");
    s.formTitle = QStringLiteral("진 료 소 견 서");
    s.widthTwips = 15300;
    s.heightTwips = 11160;
    // Takes off whichever box is last in the default header, so it depends on the order there and
    // on the list not being empty.
    s.header.boxes.pop_back();  // both registration numbers stand in the body
    s.footerRect = {0, 9270, 9345, 1845};
    // Dates 0 and 1 are the two ends of the care period, so the issue date is date 2, as in tt43
    // and in the printed cell.
    s.issueDate = Ref::date(2);
    s.issueDateRect = {1770, 120, 1515, 375};
    // FrmDiagnose1 replaces the caption at position 2, and commonCells prints positions 0 to 2, so
    // order and count matter to both.
    s.clinic = {
        {0, QStringLiteral("담당의사 : {11}  (서명 또는 날인)        면허번호 제 {3}호"), {300, 570, 8985, 375}},
        {1, QStringLiteral("요양기관 지정번호 : {2}"), {300, 990, 8985, 375}},
        {2, QStringLiteral("명    칭 : {6}    전화 및 FAX : {10}, {355}"), {300, 1410, 8985, 375}},
    };

    ControlSpec diseases = gridControl(0, GridRole::Disease, {1575, 4080, 7770, 1740}, 2, 6, {10, 63});
    diseases.grid.latinCols = {1};  // codes are typed in Latin letters, names in Hangul
    // The count of 17 rows comes back in lineFields below and in the print loop of commonCells;
    // the three have to change together.
    ControlSpec findings = gridControl(kFindings, GridRole::Lines, {1575, 6195, 7770, 3060}, 1, 17, {72});
    findings.grid.expandCols = {1};
    const QString rrn = QStringLiteral("######-#######");
    // From 1905 to 3705 the rows stand 360 twips apart with boxes 345 high, leaving 15 between
    // them. The address label is 345 + 15 + 345 = 705 high and so spans both address boxes, which
    // is why the second has no label. The two grids are copied into the list here, so their
    // settings must be complete before this point.
    s.controls = {
        box(Ref::text(0), {1575, 1905, 1680, 345}, QStringLiteral("보험자(기관)기호"), {0, 1905, 1560, 345}),
        box(Ref::text(1), {4845, 1905, 4500, 345}, QStringLiteral("보험자(기관)명칭"), {3270, 1905, 1560, 345}),
        box(Ref::text(2), {2460, 2265, 3000, 345}, QStringLiteral("의료보험증번호(세대관리번호)"), {0, 2265, 2445, 345}),
        box(Ref::text(3), {1575, 2625, 1680, 345}, QStringLiteral("피보험자성명"), {0, 2625, 1560, 345}),
        box(Ref::mask(2), {4845, 2625, 2025, 345}, QStringLiteral("주민등록번호"), {3270, 2625, 1560, 345}, rrn),
        box(Ref::text(4), {1575, 2985, 1680, 345}, QStringLiteral("수진자  성명"), {0, 2985, 1560, 345}),
        box(Ref::mask(3), {4845, 2985, 2025, 345}, QStringLiteral("주민등록번호"), {3270, 2985, 1560, 345}, rrn),
        box(Ref::text(5), {1575, 3345, 7770, 345}, QStringLiteral("수진자  주소"), {0, 3345, 1560, 705}),
        box(Ref::text(6), {1575, 3705, 7770, 345}),
        fixedLabel(16, {0, 4080, 1560, 1740}, QStringLiteral("상  병  명")),
        diseases,
        box(Ref::date(0), {1575, 5835, 1680, 345}, QStringLiteral("진 료 기 간"), {0, 5835, 1560, 345}),
        fixedLabel(14, {3270, 5835, 300, 345}, QStringLiteral("~"), Bevel::None),
        box(Ref::date(1), {3585, 5835, 1680, 345}),
        fixedLabel(15, {5400, 5835, 1380, 345}, QStringLiteral("진 료 구 분")),
        optionButton(0, kCare, {6900, 5850, 1155, 315}, QStringLiteral("1.입원")),
        optionButton(1, kCare, {8100, 5850, 1155, 315}, QStringLiteral("2.외래")),
        fixedLabel(kFindingsLabel, {0, 6195, 1560, 3060}, QStringLiteral("환자상태 및 진 료 소 견")),
        findings,
    };
    s.optionGroups = {{kCare}};
    // Text 0 has two entries: Enter runs unionNameInto on the way to text 1, Down makes the same
    // move without it. The chain ends in the first cell of the disease grid.
    s.focus = {
        {Ref::text(0), Ref::text(1), Enter, unionNameInto(Ref::text(0), Ref::text(1))},
        {Ref::text(0), Ref::text(1), Down},
        {Ref::text(1), Ref::text(2)},
        {Ref::text(2), Ref::text(3)},
        {Ref::text(3), Ref::mask(2)},
        {Ref::mask(2), Ref::text(4)},
        {Ref::text(4), Ref::mask(3)},
        {Ref::mask(3), Ref::text(5)},
        {Ref::text(5), Ref::text(6)},
        {Ref::text(6), Ref::cell(0, 1, 1)},
    };
    s.afterNumberEnter = Ref::text(0);
    // the fifth of the patient's insurances, the insured person and the patient; no age, sex or birth date
    using W = PersonEntry::What;
    // Mask 2 is the insured person's number and mask 3 the patient's; exchanging the two names
    // would put each number beside the other person's name, on screen and on paper.
    s.person = {
        {Ref::text(0), W::Field, QStringLiteral("Jh5")},   {Ref::text(1), W::Field, QStringLiteral("JhNm5")},
        {Ref::text(2), W::Field, QStringLiteral("JhId5")}, {Ref::text(3), W::Field, QStringLiteral("Pnm5")},
        {Ref::text(4), W::Field, QStringLiteral("Nm")},    {Ref::text(5), W::Field, QStringLiteral("Addr1")},
        {Ref::text(6), W::Field, QStringLiteral("Addr2")}, {Ref::mask(2), W::Field, QStringLiteral("PId")},
        {Ref::mask(3), W::Field, QStringLiteral("Id")},
    };

    // The keys do not run in step with the controls: tt1 belongs to text 3, tt36 to text 0. Mask
    // 0, the chart number, is not among the controls listed above.
    s.fields = {
        {"tt1", Ref::text(3), Conv::Text, u"피보험자 성명"},
        {"tt2", Ref::text(4), Conv::Text, u"수진자 성명"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(5), Conv::Text, u"수진자 주소 (첫째 줄)"},
        {"tt12", Ref::text(6), Conv::Text, u"수진자 주소 (둘째 줄)"},
        {"tt36", Ref::text(0), Conv::Text, u"보험자(기관)기호"},
        {"tt37", Ref::text(1), Conv::Text, u"보험자(기관)명칭"},
        {"tt38", Ref::text(2), Conv::Text, u"의료보험증번호(세대관리번호)"},
        {"tt39", Ref::mask(2), Conv::Text, u"피보험자 주민등록번호"},
        {"tt40", Ref::mask(3), Conv::Text, u"수진자 주민등록번호"},
        {"tt41", Ref::date(0), Conv::Text, u"진료 기간 (시작)"},
        {"tt42", Ref::date(1), Conv::Text, u"진료 기간 (끝)"},
        {"tt43", Ref::date(2), Conv::Text, u"발행 일자"},
        {"tn1", Ref::options(kCare), Conv::Pair, u"진료 구분"},
    };
    // The grids' fields are appended after the list, since the assignment above would drop
    // whatever was added before it.
    for (const FieldMapEntry& f : diseaseFields(0)) s.fields.push_back(f);
    for (const FieldMapEntry& f : lineFields(kFindings, 1, 1, 17, 19, u"환자상태 및 진료소견")) s.fields.push_back(f);

    s.print.question = {QStringLiteral("진료소견서를 출력 합니다."), QStringLiteral("진료소견서 출력")};
    s.printStoresNewSheet = false;  // the page carries neither the chart nor the certificate number
    std::vector<PrintCell> cells = commonCells();
    // Kept out of commonCells because the twin prints the same date without the heading, in column
    // 5 of this row.
    cells.push_back({4, 32, [](V v, C) { return QStringLiteral("발  행  일  자:") + trimmedText(v, Ref::date(2)); }});
    PrintPart sheet = layoutSheet(std::move(cells), QStringLiteral("/c"));
    sheet.preparePrint = addressRow;
    // The part is copied here, so preparePrint has to be set first.
    s.print.parts = {sheet};
    return s;
}

// A cell is given by column, then row. Rows 3 to 6 take the insurer and the persons, 7 to 12 the
// diagnoses, 13 the care period and type, 14 to 30 the findings, and 34, 36 and 38 the clinic.
std::vector<PrintCell> FrmDiagnose0::commonCells() {
    std::vector<PrintCell> cells = {
        textCell(3, 3, Ref::text(0)),
        textCell(5, 3, Ref::text(1)),
        textCell(7, 3, Ref::text(2)),
        textCell(3, 4, Ref::text(3)),
        textCell(5, 4, Ref::mask(2)),
        textCell(3, 5, Ref::text(4)),
        textCell(5, 5, Ref::mask(3)),
        {3, 6, [](V v, C) { return trimmedText(v, Ref::text(5)) + u' ' + trimmedText(v, Ref::text(6)); }},
        {3, 13, [](V v, C) { return trimmedText(v, Ref::date(0)) + QStringLiteral(" ~"); }},
        textCell(4, 13, Ref::date(1)),
        {6, 13, [](V v, C) { return optionLine(v.chosen(kCare), {QStringLiteral("1.입원"), QStringLiteral("2.외래")}); }},
    };
    // Grid rows count from 1, so diagnosis 1 goes to sheet row 7 and diagnosis 6 to row 12. The
    // code, first in the grid, is printed to the right of the name.
    for (int i = 1; i <= 6; ++i) {
        cells.push_back(textCell(7, 6 + i, Ref::cell(0, i, 1)));
        cells.push_back(textCell(3, 6 + i, Ref::cell(0, i, 2)));
    }
    for (int i = 1; i <= 17; ++i) cells.push_back(textCell(3, 13 + i, Ref::cell(kFindings, i, 1)));
    for (int i = 0; i < 3; ++i) cells.push_back(clinicCell(3, 34 + 2 * i, i));
    return cells;
}

// The row numbers go with commonCells, whose last clinic line is in row 38, just above the
// insertion; moving the clinic block means adjusting them too. The values are not used here.
void FrmDiagnose0::addressRow(sheet::Sheet& sheet, const SheetValues&, const PrintContext& context) {
    // two rows inserted before row 39, the form's frame carried down to the address and closed under it
    addAddressRow(sheet, {.row = 41, .labelCol = 3, .insertBefore = 39, .inserts = 2, .frameLeft = 2, .frameRight = 7, .rowCount = 42},
                  context);
}

// kindSpec has to be static: it is called for the base class's argument, before the object's own
// part exists.
FrmDiagnose0::FrmDiagnose0(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
