/*
 * Describes the general diagnosis certificate in one KindSpec, which the constructor passes to
 * Diag_Form. The patient's part of the stored fields and of the printed cells comes from the
 * shared patientBlockFields and patientBlockCells; this kind adds its diagnoses, onset, opinion,
 * remarks and purpose to them. Controls, focus, fields and cells are joined only by their Ref
 * numbers, so those have to agree across the lists.
 */
#include "FrmDiagnose2.h"

#include "KindMakers.h"

namespace qel::cert {

namespace {

constexpr int kDiagnoses = 0;  // option group: 임상적추정 / 최종진단
constexpr int kOnset = 1;      // option group: 불명 / 환자진술에 의함

// `Frame1`: the white borderless frame the onset's two options stand in
ControlSpec frame1() {
    // The frame reaches from 3180 to 5595 twips and so encloses both options, which run from 3240
    // to 5580.
    ControlSpec c = flatLabel(FrmDiagnose2::kFrame1, {3180, 4725, 2415, 375}, {});
    c.fill = Qt::white;
    return c;
}

// The kind's two grids: the diagnoses (the code column typed as the input method stands) and the lines of
// the opinion (a line of phrase codes becomes its phrases).
ControlSpec grid(int index, GridRole role, QRect rect, int cols, int rows, std::vector<double> widths, const QString& label,
                 QRect labelRect) {
    ControlSpec c = gridControl(index, role, rect, cols, rows, std::move(widths), label, labelRect);
    // Only the opinion's lines get the expansion; the disease grid leaves here as gridControl made
    // it.
    if (role == GridRole::Lines) c.grid.expandCols = {1};
    return c;
}

}  // namespace

KindSpec FrmDiagnose2::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("02");
    s.caption = QStringLiteral("일 반 진 단 서");
    s.formTitle = QStringLiteral("진  단  서");
    s.widthTwips = 15270;
    s.heightTwips = 11115;
    s.footerCaption = QString(59, u' ') + QStringLiteral("위와 같이 진단함.");
    // Dates 0 to 2 are used in the body, date 1 for the onset and date 2 for the diagnosis, so the
    // issue date is date 3.
    s.issueDate = Ref::date(3);
    s.issueDateRect = QRect(1770, 690, 1515, 375);
    s.print.question = {QStringLiteral("일반진단서를 출력 합니다."), QStringLiteral("일반진단서 출력")};

    // Date 0 and mask 4 start at the same point, 5400 by 1890. The mask is 1560 wide against 1845,
    // which leaves the last 285 twips of the calendar uncovered by it.
    s.controls = {
        box(Ref::text(0), {1410, 1890, 1395, 375}, QStringLiteral("환자의  성명"), {0, 1890, 1395, 375}),
        box(Ref::text(1), {3570, 1890, 645, 375}, QStringLiteral("성 별"), {2820, 1890, 735, 375}),
        box(Ref::date(0), {5400, 1890, 1845, 375}),
        box(Ref::mask(4), {5400, 1890, 1560, 345}, QStringLiteral("생년월일"), {4230, 1890, 1155, 375}, QStringLiteral("####-##-##")),
        box(Ref::mask(3), {8190, 1890, 1155, 375}, QStringLiteral("연 령"), {7260, 1890, 915, 375}, QStringLiteral("만###세")),
        box(Ref::text(2), {1410, 2250, 7935, 375}, QStringLiteral("수진자  주소"), {0, 2250, 1395, 735}),
        box(Ref::text(3), {1410, 2610, 4665, 360}),
        box(Ref::text(4), {6780, 2610, 2565, 360}, QStringLiteral("전화:"), {6090, 2610, 675, 360}),
        grid(0, GridRole::Disease, {1425, 2985, 7935, 1725}, 2, 6, {10, 64}, QStringLiteral("          상  병  명"), {0, 3000, 1425, 1725}),
        optionButton(0, kDiagnoses, {90, 3660, 1320, 300}, QStringLiteral("임상적추정")),
        optionButton(1, kDiagnoses, {60, 4290, 1350, 300}, QStringLiteral("최 종 진 단")),
        box(Ref::date(1), {1410, 4725, 1785, 375}, QStringLiteral("발 병 일 자"), {0, 4725, 1395, 375}),
        frame1(),
        optionButton(10, kOnset, {3240, 4755, 720, 315}, QStringLiteral("불명")),
        optionButton(11, kOnset, {3990, 4755, 1590, 315}, QStringLiteral("환자진술에 의함")),
        box(Ref::date(2), {6915, 4725, 2460, 375}, QStringLiteral("진단 일자"), {5610, 4725, 1290, 375}),
        grid(1, GridRole::Lines, {1425, 5115, 7935, 2430}, 1, 15, {74}, QStringLiteral("향후치료의견"), {0, 5115, 1410, 2430}),
        box(Ref::text(5), {1410, 7560, 4125, 375}, QStringLiteral("비      고"), {0, 7560, 1395, 750}),
        box(Ref::text(6), {1425, 7935, 4110, 375}),
        box(Ref::text(7), {6240, 7560, 3075, 375}, QStringLiteral("용 도"), {5550, 7560, 675, 750}),
        box(Ref::text(8), {6240, 7935, 3075, 375}),
    };
    s.calendars = {{0, Ref::mask(4)}};  // the birth date's calendar
    // These are several chains, not one. Text 4 ends in the disease grid and date 2 in the
    // opinion's grid, while the remarks run from text 5 through text 8 to the issue date and on to
    // mask 4, which has no entry of its own here.
    s.focus = {
        {Ref::mask(2), Ref::text(0)},    {Ref::mask(3), Ref::text(2)},
        {Ref::text(0), Ref::text(1)},    {Ref::text(1), Ref::mask(4)},   {Ref::text(2), Ref::text(3)},
        {Ref::text(3), Ref::text(4)},    {Ref::text(4), Ref::cell(0, 1, 1)}, {Ref::text(5), Ref::text(6)},
        {Ref::text(6), Ref::text(7)},    {Ref::text(7), Ref::text(8)},   {Ref::text(8), Ref::date(3)},
        {Ref::date(0), Ref::mask(3)},    {Ref::date(1), Ref::date(2)},   {Ref::date(2), Ref::cell(1, 1, 1)},
        {Ref::date(3), Ref::mask(4)},
    };
    // With position 0 preset, the onset of a new sheet prints as "불명" until the user picks the
    // other option.
    s.optionGroups = {{kDiagnoses}, {kOnset, NewSheet::position(0)}};  // a new sheet: "불명"
    s.afterChartEnter = Ref::cell(0, 1, 1);
    s.afterNumberEnter = Ref::mask(2);
    s.firstField = Ref::cell(0, 1, 1);
    s.phrases.target = Ref::cell(1, 0, 1);

    // This assignment must come before the additions below, which would otherwise be lost. Texts 0
    // to 4 are not in the list that follows.
    s.fields = patientBlockFields();
    s.fields.insert(s.fields.end(), {
        {"tt19", Ref::text(5), Conv::Text, u"비고 (첫째 줄)"},
        {"tt20", Ref::text(6), Conv::Text, u"비고 (둘째 줄)"},
        {"tt37", Ref::text(7), Conv::Text, u"용도 (첫째 줄)"},
        {"tt38", Ref::text(8), Conv::Text, u"용도 (둘째 줄)"},
        {"tt41", Ref::date(1), Conv::Text, u"발병 일자"},
        {"tt42", Ref::date(2), Conv::Text, u"진단 일자"},
        {"tn1", Ref::options(kDiagnoses), Conv::Pair, u"임상적추정/최종진단"},
        {"tn2", Ref::options(kOnset), Conv::Pair, u"불명/환자진술"},
    });
    for (const FieldMapEntry& f : diseaseFields(0)) s.fields.push_back(f);
    for (const FieldMapEntry& f : lineFields(1, 1, 1, 15, 21, u"향후치료의견")) s.fields.push_back(f);

    using V = const SheetValues&;
    using C = const PrintContext&;
    std::vector<PrintCell> cells = patientBlockCells();
    // Both diagnosis options are printed whatever is chosen; mark gets true for the chosen one,
    // and false for both when there is no choice.
    cells.insert(cells.end(), {
        {2, 10, [](V v, C) { return mark(v.chosen(kDiagnoses) == 0) + QStringLiteral("임상적추정"); }},
        {2, 12, [](V v, C) { return mark(v.chosen(kDiagnoses) == 1) + QStringLiteral("최종  진단"); }},
        {3, 15, [](V v, C) {
             const QString date = trimmedText(v, Ref::date(1));
             // Position 0 prints "불명" and drops the date even if the box is filled. Position 1
             // prints the date with the note that the patient stated it, and no choice prints the
             // date alone. The lambda declares no return type, so the branches must all yield the
             // same one.
             switch (v.chosen(kOnset)) {
                 case 0: return QStringLiteral("  불명");
                 case 1: return u' ' + date + QStringLiteral("  (환자진술에 의함)");
                 default: return QStringLiteral("  ") + date;
             }
         }},
        indentedCell(7, 15, Ref::date(2), 2),
        textCell(3, 31, Ref::text(5)),
        textCell(8, 31, Ref::text(7)),
        textCell(3, 32, Ref::text(6)),
        textCell(8, 32, Ref::text(8)),
        textCell(4, 36, Ref::date(3)),
    });
    // The grid's rows count from 1, hence i + 1: diagnosis 1 goes to sheet row 9 and diagnosis 6
    // to row 14, just above the onset in row 15.
    for (int i = 0; i < 6; ++i) {
        cells.push_back(textCell(3, 9 + i, Ref::cell(0, i + 1, 2)));
        cells.push_back(textCell(9, 9 + i, Ref::cell(0, i + 1, 1)));
    }
    // The fifteen lines fill rows 16 to 30. A sixteenth would fall on column 3 of row 31, where
    // the first remark is printed.
    for (int i = 0; i < 15; ++i) cells.push_back(textCell(3, 16 + i, Ref::cell(1, i + 1, 1)));
    for (int i = 0; i < 4; ++i) cells.push_back(clinicCell(3, 38 + 2 * i, i));
    s.print.parts = {layoutSheet(std::move(cells))};
    return s;
}

FrmDiagnose2::FrmDiagnose2(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
