/*
 * Describes the certificate as data: kindSpec() gathers the controls built by the five part
 * functions, the focus steps, the sources of the patient's values, the field map and the print,
 * and the constructor hands the result to Diag_Form. A box is known throughout by its Ref, a type
 * and a number, so text(5) in the layout is also text(5) in the focus steps, in fieldMap() and in
 * printSpec(). Renumbering a box therefore means changing all of these together. The age boxes are
 * filled while the form is in use: Enter in either date of the disability calls ageAt().
 */
#include "FrmDiagnose9.h"

#include "KindMakers.h"
#include "PersonValues.h"

namespace qel::cert {

namespace {

// The age at the date of a date box, from the registration number's birth date; empty when it cannot be told.
void ageAt(Diag_Form& f, int date, int ageBox) {
    // ageAt(f, 1, 3) reads the number in mask(2) and the date in date(1) and writes mask(3). The
    // result replaces whatever the age box held, an age typed by hand included, and an empty
    // result clears it.
    f.setControlText(Ref::mask(ageBox), ageText(birthOfNumber(f.controlText(Ref::mask(2))), f.controlText(Ref::date(date))));
}

// Ticks 0 to 3, for the kinds of disorder. grading() goes on with 4 to 7, and the field map stores
// all eight in that order as tn1 to tn8, so the two number ranges must not overlap.
std::vector<ControlSpec> heading() {
    std::vector<ControlSpec> c;
    for (int i = 0; i < 4; ++i)
        c.push_back(placed(tick(i, {6300, 120 + 240 * i, 2000, 240}, QString::fromUtf16(FrmDiagnose9::kDisorders[i])), Place::Header));
    return c;
}

// The upper body: text(0) to text(4), the registration number mask(2), the site grid and the
// disease grid. The second address line, text(3), has no caption of its own; the caption of
// text(2) is 615 high and spans both.
std::vector<ControlSpec> patientAndSite() {
    ControlSpec site = gridControl(FrmDiagnose9::kSite, GridRole::Lines, {0, 2850, 9330, 1275}, 7, 5, {});
    site.grid.design = QStringLiteral("frmdiagnose9_audiometry.ss2");
    // A block is first column, first row, last column, last row, while Ref::cell takes the grid,
    // then row, then column. {4, 3, 7, 4} is thus rows 3 and 4 of columns 4 to 7, the eight cells
    // that fieldMap() stores as thresholds. A block drawn too wide would wipe labels of the
    // design.
    site.grid.clear = {{1, 2, 1, 5}, {4, 3, 7, 4}};  // the four lines and the thresholds; the table's labels stay
    site.grid.expandCols = {1};
    // Column first here too: column 1, row 2, the first site line and the cell to which Enter in
    // text(3) leads.
    site.grid.entry = {1, 2};
    ControlSpec diseases = gridControl(0, GridRole::Disease, {1410, 4455, 3390, 810}, 2, 3, {9, 22}, QStringLiteral("장애원인이 된 질병,외상병"),
                                       {0, 4455, 1395, 810});  // codes typed as the input method stands
    return {
        box(Ref::text(0), {1410, 1905, 1800, 300}, QStringLiteral(" 1.성    명"), {0, 1905, 1395, 300}),
        box(Ref::mask(2), {4575, 1905, 2100, 300}, QStringLiteral("주민등록번호"), {3225, 1905, 1335, 300}, QStringLiteral("&&&&&&-&&&&&&&")),
        box(Ref::text(1), {7605, 1905, 700, 300}, QStringLiteral("성별"), {6690, 1905, 900, 300}),
        box(Ref::text(2), {1410, 2220, 7920, 300}, QStringLiteral("주      소"), {0, 2220, 1395, 615}),
        box(Ref::text(3), {1410, 2535, 7920, 300}),
        site,
        box(Ref::text(4), {1410, 4140, 7920, 300}, QStringLiteral("중복장애여부"), {0, 4140, 1395, 300}),
        diseases,
    };
}

// The causes to the right of the disease grid, then the two dates, each followed by its age box:
// date(1) with mask(3), date(2) with mask(4). The focus steps rely on the same pairs.
std::vector<ControlSpec> causeAndDates() {
    std::vector<ControlSpec> c{flatLabel(10, {4815, 4455, 685, 810}, QStringLiteral("장  애  원  인"), Qt::AlignCenter)};
    // Two columns of three: i % 2 picks the column and i / 2 the row. Option 3 comes to x 6715, y
    // 4725; option 5, "기타", to x 6715, y 4995, where it ends at 7500, just before text(5), which
    // takes the other cause in words.
    for (int i = 0; i < 6; ++i)
        c.push_back(optionButton(i, FrmDiagnose9::kCause, {i % 2 ? 6715 : 5515, 4455 + 270 * (i / 2), i % 2 ? 785 : 1185, 270},
                                 QString::fromUtf16(FrmDiagnose9::kCauses[i])));
    c.insert(c.end(), {
        box(Ref::text(5), {7515, 4995, 1815, 270}),
        box(Ref::date(1), {2415, 5280, 1485, 300}, QStringLiteral("장애원인 발생시기(추정)"), {0, 5280, 2400, 300}),
        box(Ref::mask(3), {3915, 5280, 685, 300}, {}, {}, QStringLiteral("###세")),
        box(Ref::date(2), {7015, 5280, 1485, 300}, QStringLiteral("장애고정(확정)일 (추정)"), {4615, 5280, 2385, 300}),
        box(Ref::mask(4), {8515, 5280, 685, 300}, {}, {}, QStringLiteral("###세")),
    });
    return c;
}

// The overall diagnosis: each line's caption, and the boxes laid into the brackets of the longer ones.
std::vector<ControlSpec> overall() {
    // The label's number comes from its height: y 5595 gives 30, 6225 gives 32 and 6855 gives 34.
    // Rows must stay at least 315 apart, or two would share a number; 30 to 34 also keep clear of
    // 10 to 28, which the other labels of the form use.
    const auto row = [](int y, const char16_t* caption) {
        return fixedLabel(30 + (y - 5595) / 315, {435, y, 1365, 300}, QString::fromUtf16(caption), Bevel::Raised, Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto field = [](int index, int x, int y, int width) { return box(Ref::text(index), {x, y, width, 300}); };
    std::vector<ControlSpec> c{
        fixedLabel(11, {0, 5595, 420, 3135}, QStringLiteral("종\n합\n진\n단")),
        row(5595, u" 목  적 :"), flatLabel(12, {1815, 5595, 1200, 300}, QStringLiteral("장애상태개선(")), field(6, 3030, 5595, 675),
        flatLabel(13, {3720, 5595, 1335, 300}, QStringLiteral("). 보장구지급(")), field(7, 5070, 5595, 675),
        flatLabel(14, {5760, 5595, 945, 300}, QStringLiteral("). 불필요(")), field(8, 6720, 5595, 675),
        flatLabel(15, {7410, 5595, 300, 300}, QStringLiteral(")")),
        row(5910, u" 예상진료기간 :"), field(9, 1815, 5910, 690), flatLabel(16, {2520, 5910, 300, 300}, QStringLiteral("년")),
        flatLabel(17, {3105, 5910, 1300, 300}, QStringLiteral("진료비계산액 :")), field(10, 4420, 5910, 1485),
        flatLabel(18, {5920, 5910, 300, 300}, QStringLiteral("원")),
        row(6225, u" 치료효과 :"), field(11, 1815, 6225, 7515),
        row(6540, u" 필요한 보장구"), field(12, 1815, 6540, 7515),
        row(6855, u" 장래 재확인 :"), flatLabel(19, {1815, 6855, 150, 300}, QStringLiteral("(")), field(13, 1980, 6855, 675),
        flatLabel(20, {2670, 6855, 1200, 300}, QStringLiteral(")년후 필요.")), flatLabel(21, {4005, 6855, 700, 300}, QStringLiteral("불필요(")),
        field(14, 4720, 6855, 675), flatLabel(22, {5410, 6855, 300, 300}, QStringLiteral(")")),
        fixedLabel(23, {435, 7170, 1365, 1560}, QStringLiteral(" 종합의견")),
    };
    // text(15) to text(19), the five lines of the opinion. The last starts at 8430 and ends at
    // 8730, level with the lower edge of the tall caption on the left.
    for (int i = 0; i < 5; ++i) c.push_back(field(15 + i, 1815, 7170 + 315 * i, 7515));
    return c;
}

// One sentence across the sheet with ticks and boxes set into it. printSpec() builds the same
// sentence again from ticks 4 to 7, text(20) and text(21), so a change of wording belongs in both.
std::vector<ControlSpec> grading() {
    std::vector<ControlSpec> c{
        fixedLabel(24, {0, 8745, 1095, 300}, QStringLiteral(" 등급판정")),
        flatLabel(25, {1110, 8745, 2760, 300}, QStringLiteral("심신장애자복지법시행규칙에의해(")),
    };
    // The last tick starts at 5850 and ends at 6510, exactly where the label closing the bracket
    // begins.
    for (int i = 0; i < 4; ++i) c.push_back(tick(4 + i, {3870 + 660 * i, 8745, 660, 300}, QString::fromUtf16(FrmDiagnose9::kGraded[i])));
    c.insert(c.end(), {
        flatLabel(26, {6510, 8745, 675, 300}, QStringLiteral(")장애(")), box(Ref::text(20), {7185, 8745, 390, 300}),
        flatLabel(27, {7575, 8745, 480, 300}, QStringLiteral(")급(")), box(Ref::text(21), {8055, 8745, 390, 300}),
        flatLabel(28, {8445, 8745, 885, 300}, QStringLiteral(")호해당")),
    });
    return c;
}

}  // namespace

// Ties columns of the record to boxes. Column names say nothing by themselves: tt32 is a site line
// here but the coded period of treatment in kind 08. Nor do they follow the box numbers, as tt1 is
// text(1) and tt2 is text(0). Changing a pair makes certificates already saved load into the wrong
// box.
FieldMap FrmDiagnose9::fieldMap() {
    FieldMap m = {
        {"tt1", Ref::text(1), Conv::Text, u"성별"},
        {"tt2", Ref::text(0), Conv::Text, u"성명"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(2), Conv::Text, u"주소 (첫째 줄)"},
        {"tt12", Ref::text(3), Conv::Text, u"주소 (둘째 줄)"},
        {"tt16", Ref::text(4), Conv::Text, u"중복장애여부"},
        {"tt17", Ref::text(5), Conv::Text, u"기타 장애원인"},
        {"tt18", Ref::text(6), Conv::Text, u"목적 (장애상태개선)"},
        {"tt19", Ref::text(7), Conv::Text, u"목적 (보장구지급)"},
        {"tt20", Ref::text(8), Conv::Text, u"목적 (불필요)"},
        {"tt21", Ref::text(9), Conv::Text, u"예상진료기간"},
        {"tt22", Ref::text(10), Conv::Text, u"진료비계산액"},
        {"tt23", Ref::text(11), Conv::Text, u"치료효과"},
        {"tt24", Ref::text(12), Conv::Text, u"필요한 보장구"},
        {"tt25", Ref::text(13), Conv::Text, u"장래 재확인 (년후 필요)"},
        {"tt26", Ref::text(14), Conv::Text, u"장래 재확인 (불필요)"},
        {"tt27", Ref::text(15), Conv::Text, u"종합의견 1줄"},
        {"tt28", Ref::text(16), Conv::Text, u"종합의견 2줄"},
        {"tt29", Ref::text(17), Conv::Text, u"종합의견 3줄"},
        {"tt30", Ref::text(18), Conv::Text, u"종합의견 4줄"},
        {"tt31", Ref::text(19), Conv::Text, u"종합의견 5줄"},
        {"tt36", Ref::text(20), Conv::Text, u"등급 (급)"},
        {"tt37", Ref::text(21), Conv::Text, u"등급 (호)"},
        {"tt39", Ref::mask(2), Conv::Text, u"주민등록번호"},
        {"tt41", Ref::date(1), Conv::Text, u"장애원인 발생시기"},
        {"tt42", Ref::date(2), Conv::Text, u"장애고정(확정)일"},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tn9", Ref::mask(3), Conv::Number, u"장애원인 발생시 나이"},
        {"tn10", Ref::mask(4), Conv::Number, u"장애고정시 나이"},
        optionIndexField("tn11", kCause, 0, 5, u"장애원인"),
    };
    for (const FieldMapEntry& f : diseaseFields(0, 3)) m.push_back(f);
    static const char* const lines[] = {"tt32", "tt33", "tt34", "tt35"};
    static const char16_t* const lineLabels[] = {u"장애부위, 상태 1줄", u"장애부위, 상태 2줄", u"장애부위, 상태 3줄", u"장애부위, 상태 4줄"};
    // The lines start in row 2, below the heading, so tt32 is row 2 and tt35 row 5.
    for (int r = 0; r < 4; ++r) m.push_back({lines[r], Ref::cell(kSite, r + 2, 1), Conv::Text, lineLabels[r]});
    static const char* const left[] = {"tt6", "tt7", "tt8", "tt9"};
    static const char* const right[] = {"tt44", "tt45", "tt46", "tt47"};
    static const char16_t* const leftLabels[] = {u"좌측 청력 500HZ", u"좌측 청력 1000HZ", u"좌측 청력 2000HZ", u"좌측 청력 평균"};
    static const char16_t* const rightLabels[] = {u"우측 청력 500HZ", u"우측 청력 1000HZ", u"우측 청력 2000HZ", u"우측 청력 평균"};
    // Row 3 is the left ear and row 4 the right. With c = 0, 500HZ, tt6 and tt44 go to column 4;
    // with c = 3, the average, tt9 and tt47 go to column 7.
    for (int c = 0; c < 4; ++c) {
        m.push_back({left[c], Ref::cell(kSite, 3, c + 4), Conv::Text, leftLabels[c]});
        m.push_back({right[c], Ref::cell(kSite, 4, c + 4), Conv::Text, rightLabels[c]});
    }
    static const char* const ticks[] = {"tn1", "tn2", "tn3", "tn4", "tn5", "tn6", "tn7", "tn8"};
    // The label comes from the tick's group: tn4 is tick 3 with kDisorders[3], tn5 is tick 4 with
    // kGraded[0].
    for (int i = 0; i < 8; ++i) m.push_back({ticks[i], Ref::check(i), Conv::Check01, i < 4 ? kDisorders[i] : kGraded[i - 4]});
    return m;
}

KindSpec FrmDiagnose9::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("09");
    s.caption = QStringLiteral("장애자 진단서(청각,음성,언어,평형기능장애)");
    s.formTitle = QStringLiteral("진  단  서");
    s.widthTwips = 15225;
    s.heightTwips = 11115;
    s.header.diseaseNameMode = false;
    // Counts on the registration number being the last of the header's default boxes; with another
    // box behind it, that one would be dropped instead.
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.footerRect = {0, 9075, 9345, 2040};
    s.issueDateRect = {1770, 90, 1515, 330};
    for (int i = 0; i < 4; ++i) s.clinic[static_cast<size_t>(i)].rect = {i == 3 ? 330 : 300, 480 + 375 * i, 8985, 345};
    s.textsSelectOnFocus = true;

    for (auto part : {heading, patientAndSite, causeAndDates, overall, grading}) append(s.controls, part());
    s.optionGroups = {{.group = kCause}};  // a right click leaves the chosen cause

    // Each pair is a box and the one that follows it. The dates run date(1), mask(3), date(2),
    // mask(4), then text(6); the steps out of the two dates also call ageAt() for the age box they
    // lead to.
    s.focus = {
        {Ref::mask(2), Ref::text(1)}, {Ref::mask(3), Ref::date(2)}, {Ref::mask(4), Ref::text(6)},
        {Ref::text(0), Ref::mask(2)}, {Ref::text(1), Ref::text(2)}, {Ref::text(2), Ref::text(3)},
        {Ref::text(3), Ref::cell(1, 2, 1)}, {Ref::text(4), Ref::cell(0, 1, 1)}, {Ref::text(5), Ref::date(1)},
        {Ref::text(19), Ref::check(4)}, {Ref::text(20), Ref::text(21)}, {Ref::text(21), Ref::date(3)},
        {Ref::date(1), Ref::mask(3), Enter, [](Diag_Form& f) { ageAt(f, 1, 3); }},
        {Ref::date(2), Ref::mask(4), Enter, [](Diag_Form& f) { ageAt(f, 2, 4); }},
        {Ref::date(3), Ref::command(0)},
    };
    // Chains text(6) to text(19) one by one. The step out of text(19), to the first grading tick,
    // stands in the list above.
    for (int i = 6; i <= 18; ++i) s.focus.push_back({Ref::text(i), Ref::text(i + 1)});
    s.afterChartEnter = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);

    // the chart's diagnoses come with a number that finds nothing: three rows, all written, the record's names
    s.chartDiseases = {.rows = 3, .stopAtEmpty = false, .names = ChartDiseaseSpec::Names::Record, .onChartEnter = false};
    s.typedCodeInOwnMode = true;
    using W = PersonEntry::What;
    // Four boxes name the field they take; the sex has an entry type of its own and names none.
    s.person = {
        {Ref::text(0), W::Field, QStringLiteral("Nm")},    {Ref::text(2), W::Field, QStringLiteral("Addr1")},
        {Ref::text(3), W::Field, QStringLiteral("Addr2")}, {Ref::mask(2), W::Field, QStringLiteral("Id")},
        {Ref::text(1), W::Sex},
    };
    s.phrases.target = Ref::cell(1, 0, 1);  // from row 2: the heading stands in row 1

    s.fields = fieldMap();
    s.print = printSpec();
    return s;
}

// kindSpec() runs before the base class exists, so it has to stay static and use nothing of the
// object.
FrmDiagnose9::FrmDiagnose9(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
