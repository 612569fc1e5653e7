// The treatment confirmation's table: its screen, focus order, patient block, field map, list and print cells.
#include "FrmDiagnose14.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

namespace {

// These indices also reach outside this table: CmdDateSelect_Click takes the period from date
// boxes 0 and 1 by number, so the two must keep their places.
constexpr int kPeriodFrom = 0, kPeriodTo = 1, kIssue = 2;  // date boxes
const Ref kAddress = Ref::text(0), kName = Ref::text(1), kSex = Ref::text(2), kNumberShown = Ref::text(7);
// The header of this kind uses mask boxes 0 and 1 for the chart and serial numbers, so the birth
// date in the body takes the next index.
const Ref kBirth = Ref::mask(2);

// "YYYY년 MM월 DD일", each part as far as the date has it.
QString dateInWords(const QString& date) { return datePicture(date, QStringLiteral("YYYY년 MM월 DD일")); }

std::vector<ClinicLine> clinicLines() {
    const auto line = [](int index, const char16_t* caption, int y, bool hidden = false) {
        ClinicLine l;
        l.index = index;
        l.caption = QString::fromUtf16(caption);
        l.rect = {300, y, 8745, 375};
        l.hidden = hidden;
        return l;
    };
    return {
        line(9, u"  의료기관 주소 : {8} {9}", 540),
        line(10, u"  의료기관 명칭 : {6}", 930),
        line(11, u"  전화 및 FAX : {10}, {355}", 1320),
        line(12, u"  면허번호 : 제 {3}호", 1710),
        line(13, u"  전문의번호 : 제 {5}호", 2100, true),
        line(14, u"  의사성명 : {11} (서명 또는 날인)", 2100),
    };
}

std::vector<ControlSpec> controls() {
    ControlSpec noDiseases = placed(tick(FrmDiagnose14::kNoDiseases, {6900, 750, 2340, 285}, QStringLiteral("병명 제외")), Place::Header);
    noDiseases.atNewSheet = NewSheet::keep();  // ticked whenever a header box gets the focus
    ControlSpec from = box(Ref::date(kPeriodFrom), {2475, 4875, 1680, 375});
    ControlSpec to = box(Ref::date(kPeriodTo), {4785, 4875, 1680, 375});
    // A new sheet starts without a period. Until both boxes hold a valid date the fetch button
    // returns without a message and leaves the remarks alone.
    from.atNewSheet = to.atNewSheet = NewSheet::empty();
    // Column 1 holds the code and column 2 the name, in six rows. fieldMap stores six pairs and
    // printSpec prints six names, so a row added here alone would be neither saved nor printed.
    ControlSpec diseases = gridControl(FrmDiagnose14::kDiseases, GridRole::Disease, {1410, 3120, 7935, 1740}, 2, 6, {10, 64},
                                       QStringLiteral("병  명"), {0, 3120, 1395, 1740});
    diseases.grid.latinCols = {1};  // codes are typed in Latin letters
    // The fetch takes its room from the grid's own row count, while fieldMap names ten lines by
    // number. More rows here without more fields there would let visit days be written that are
    // not stored.
    ControlSpec remarks = gridControl(FrmDiagnose14::kRemarks, GridRole::Lines, {1410, 5655, 7935, 2430}, 1, 10, {74},
                                      QStringLiteral("특기사항"), {0, 5655, 1395, 2430});
    remarks.grid.expandCols = {1};  // a line of phrase codes becomes its phrases
    return {
        noDiseases,
        box(kAddress, {1410, 1950, 7935, 375}, QStringLiteral("주  소"), {0, 1950, 1395, 375}),
        box(kName, {1410, 2340, 1890, 375}, QStringLiteral("성  명"), {0, 2340, 1395, 375}),
        box(kSex, {4230, 2340, 690, 375}, QStringLiteral("성  별"), {3315, 2340, 900, 375}),
        box(kNumberShown, {6090, 2340, 3255, 375}, QStringLiteral("주민번호"), {4935, 2340, 1140, 375}),
        box(kBirth, {1410, 2730, 2100, 375}, QStringLiteral("생년월일"), {0, 2730, 1395, 375}, QStringLiteral("&&&&년&&월&&일")),
        diseases,
        fixedLabel(20, {0, 4875, 1395, 765}, QStringLiteral("확인사항")),
        fixedLabel(3, {1410, 4875, 1050, 375}, QStringLiteral("위 사람은"), Bevel::None),
        from,
        fixedLabel(4, {4170, 4875, 600, 375}, QStringLiteral("부터"), Bevel::None),
        to,
        fixedLabel(5, {6480, 4875, 600, 375}, QStringLiteral("까지"), Bevel::None),
        fixedLabel(6, {1410, 5265, 5655, 375}, QStringLiteral("본원에서 진료받은 사실이 있음."), Bevel::None, Qt::AlignLeft | Qt::AlignVCenter),
        button(FrmDiagnose14::kFetch, {7095, 5265, 2250, 375}, QStringLiteral("진료일자 가져오기")),
        remarks,
    };
}

FieldMap fieldMap() {
    FieldMap f = {
        {"tt1", kName, Conv::Text, u"성명"},
        {"tt2", kSex, Conv::Text, u"성별"},
        {"tt3", kBirth, Conv::Text, u"생년월일"},
        {"tt4", Ref::date(kPeriodFrom), Conv::Text, u"진료 시작일"},
        {"tt5", Ref::date(kPeriodTo), Conv::Text, u"진료 종료일"},
        {"tt10", Ref::mask(0), Conv::Text, u"챠트번호"},
        {"tt31", kAddress, Conv::Text, u"주소"},
        {"tt39", kNumberShown, Conv::Text, u"주민번호"},
        {"tt41", Ref::date(kIssue), Conv::Text, u"발행일"},
    };
    // The ten remark lines are numbered from 11, so they fill tt11 to tt20, and the diagnosis
    // codes follow from tt21.
    for (const FieldMapEntry& e : lineFields(FrmDiagnose14::kRemarks, 1, 1, 10, 11, u"특기사항")) f.push_back(e);
    // the names of rows 5 and 6 in tt33 and tt32, the fields after the address the kind leaves free
    static const char* const codes[] = {"tt21", "tt22", "tt23", "tt24", "tt25", "tt26"};
    // The position in this array is the grid row, so tt33 before tt32 must stay: sorting them
    // would swap the fifth and sixth names of certificates already stored.
    static const char* const names[] = {"tt27", "tt28", "tt29", "tt30", "tt33", "tt32"};
    static const char16_t* const codeLabels[] = {u"병명 코드 1", u"병명 코드 2", u"병명 코드 3", u"병명 코드 4", u"병명 코드 5", u"병명 코드 6"};
    static const char16_t* const nameLabels[] = {u"병명 1", u"병명 2", u"병명 3", u"병명 4", u"병명 5", u"병명 6"};
    // Grid rows count from 1 and the arrays from 0: i = 4 ties tt25 and tt33 to row 5, columns 1
    // and 2.
    for (int i = 0; i < 6; ++i) {
        f.push_back({codes[i], Ref::cell(FrmDiagnose14::kDiseases, i + 1, 1), Conv::Text, codeLabels[i]});
        f.push_back({names[i], Ref::cell(FrmDiagnose14::kDiseases, i + 1, 2), Conv::Text, nameLabels[i]});
    }
    return f;
}

// Every cell goes to column 2: the patient on rows 4 to 8, the diagnosis names on 10 to 15, the
// period on 17, the remarks from 20 and the clinic on 34 to 38. The cells hold functions, so their
// text comes from the values handed in when they run, not from the moment this table is built.
PrintSpec printSpec() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    PrintSpec p;
    p.question = {QStringLiteral("진료확인서를 출력 합니다."), QStringLiteral("진료확인서 출력")};
    // The label is captured as a bare pointer and read only when the cell runs, so it has to be a
    // string literal or something else that outlives the table.
    const auto labelled = [](int row, const char16_t* label, Ref ref) {
        return PrintCell{2, row, [label, ref](V v, C) { return QString::fromUtf16(label) + trimmedText(v, ref); }};
    };
    std::vector<PrintCell> cells = {
        labelled(4, u"주  소 : ", kAddress),
        labelled(5, u"성  명 : ", kName),
        labelled(6, u"성  별 : ", kSex),
        labelled(7, u"주민번호 : ", kNumberShown),
        {2, 8, [](V v, C) { return QStringLiteral("생년월일 : ") + dateInWords(trimmedText(v, kBirth)); }},
        {2, 17, [](V v, C) {
             return QStringLiteral("  위 사람은 ") + dateInWords(trimmedText(v, Ref::date(kPeriodFrom))) + QStringLiteral(" 부터 ") +
                    dateInWords(trimmedText(v, Ref::date(kPeriodTo))) + QStringLiteral(" 까지");
         }},
    };
    // Name i keeps its own row, 9 + i, so an empty second line leaves row 11 blank and the names
    // below it do not move up.
    for (int i = 1; i <= 6; ++i)  // codes never print; the names not where "병명 제외" is ticked
        cells.push_back({2, 9 + i, [i](V v, C) {
                             return v.checked(FrmDiagnose14::kNoDiseases) ? QString() : trimmedText(v, Ref::cell(FrmDiagnose14::kDiseases, i, 2));
                         }});
    for (int i = 1; i <= 14; ++i)  // rows 20 to 33: two blanks and the remark line (the grid's ten, then none)
        cells.push_back(indentedCell(2, 19 + i, Ref::cell(FrmDiagnose14::kRemarks, i, 1), 2));
    // Row 32 is also 19 + 13, a remark line that the grid of ten does not have. The date has to be
    // added after that loop so that it, and not the blank line, is what stands there.
    cells.push_back({2, 32, [](V, C c) { return dateInWords(c.issueDate); }});  // after the remarks, over line 13
    const int panels[] = {9, 10, 11, 12, 14};
    for (int i = 0; i < 5; ++i) cells.push_back({2, 34 + i, [panel = panels[i]](V v, C) { return v.text(Ref::label(panel)); }});
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace

// Called as the argument of the base class constructor, before the form exists, which is why it is
// static and can only put values together.
KindSpec FrmDiagnose14::kindSpec() {
    KindSpec s;
    directStorage(s);
    s.sw = QStringLiteral("14");
    s.caption = QStringLiteral("진료확인서");
    s.formTitle = QStringLiteral("진 료 확 인 서");
    s.header.boxes = {
        {0, QStringLiteral("챠트번호"), QStringLiteral("&&&&&&-&&&&&&&"), {1050, 480, 2025, 315}, {60, 480, 975, 315}, {}},
        {1, QStringLiteral("일련번호"), QStringLiteral("&&&&-&&&&"), {1050, 780, 2025, 315}, {60, 780, 975, 315}, {}},
    };
    s.footerRect = {0, 8115, 9345, 3000};
    s.issueDate = Ref::date(kIssue);
    s.issueDateRect = {1470, 90, 1845, 375};
    s.issueLabel = QStringLiteral("발행일");
    s.clinic = clinicLines();
    s.controls = controls();
    s.textsSelectOnFocus = true;

    // The resident number box and the diagnosis grid are not in the chain: from the sex box the
    // focus goes to the birth date, and from the end of the period straight to the remarks.
    s.focus = focusChain({Ref::mask(1), kAddress, kName, kSex, kBirth, Ref::date(kPeriodFrom), Ref::date(kPeriodTo),
                          Ref::grid(kRemarks)});
    s.focus.push_back({Ref::mask(1), Ref::mask(0), Up});
    s.afterChartEnter = Ref::mask(1);
    s.chartDown = Ref::mask(1);
    s.afterNumberEnter = kAddress;
    s.firstField = Ref::cell(kDiseases, 1, 1);
    s.person = {
        {kAddress, PersonEntry::What::Joined, QStringLiteral("Addr1 Addr2")},
        {kName, PersonEntry::What::Field, QStringLiteral("Nm")},
        {kNumberShown, PersonEntry::What::Shaped, QStringLiteral("######-#######")},
        {kBirth, PersonEntry::What::Birth},
        {kSex, PersonEntry::What::Sex},
    };
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    // Grid rows count from 1, so row 0 is no line of its own: this gives the grid and the column,
    // and the FirstEmpty rule decides the row.
    s.phrases.target = Ref::cell(kRemarks, 0, 1);
    s.phrases.groups = false;
    s.phrases.cursor = PhrasePick::Cursor::Next;
    s.tabs.monthEvent = TabsSpec::MonthEvent::Advance;
    s.messages.badNumber = QStringLiteral("일련번호를 정확히 입력하세요");
    s.printStoresNewSheet = false;  // the certificate prints no number

    s.fields = fieldMap();
    s.print = printSpec();
    return s;
}

}  // namespace qel::cert
