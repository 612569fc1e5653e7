// The table of the medical-aid referral letter: its screen, its flows, its field map onto `Diagnose` and its print
// cells on the layout diagprint17.ss2.
#include "FrmDIagnose17.h"
#include "KindMakers.h"
#include "KindStores.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;

constexpr int kInstitutionBytes = 12;  // the width of `tt2`, where older programs kept the name's first bytes

ControlSpec careType(int index, QRect rect, const QString& caption) {
    return optionButton(index, FrmDIagnose17::kCareType, rect, caption);
}

std::vector<ControlSpec> controls() {
    const QString address = QStringLiteral("주       소");
    ControlSpec diseases = gridControl(FrmDIagnose17::kDiseases, GridRole::Disease, {1410, 3705, 7920, 1035}, 2, 3, {10, 64},
                                       QStringLiteral("상  병   명"), {0, 3705, 1395, 1035});
    diseases.grid.latinCols = {1};  // codes are typed in Latin letters
    ControlSpec opinion = gridControl(FrmDIagnose17::kOpinion, GridRole::Lines, {1410, 6225, 7920, 2070}, 1, 7, {74},
                                      QStringLiteral(" 환자상태 및  　　　　　　　진 료 의 견"), {0, 6225, 1395, 2070});
    opinion.grid.expandCols = {1};  // a line of phrase codes becomes its phrases
    return {
        box(Ref::text(0), {1410, 1905, 1800, 345}, QStringLiteral("보호기관기호"), {0, 1905, 1395, 345}),
        box(Ref::text(1), {4650, 1905, 4680, 345}, QStringLiteral("보호기관명칭"), {3240, 1905, 1395, 345}),
        box(Ref::text(2), {1410, 2265, 1800, 345}, QStringLiteral("세대주  성명"), {0, 2265, 1395, 345}),
        box(Ref::mask(2), {4650, 2265, 2025, 345}, QStringLiteral("주민등록번호"), {3240, 2265, 1395, 345}, QStringLiteral("######-#######")),
        box(Ref::text(3), {1410, 2625, 1800, 345}, QStringLiteral("수급권자성명"), {0, 2625, 1395, 345}),
        box(Ref::mask(3), {4650, 2625, 2025, 345}, QStringLiteral("주민등록번호"), {3240, 2625, 1395, 345}, QStringLiteral("######-#######")),
        box(Ref::text(5), {1410, 2985, 7920, 345}, address, {0, 2985, 1395, 705}),
        box(Ref::text(6), {1410, 3345, 7920, 345}),
        diseases,
        box(Ref::date(0), {1410, 4755, 1755, 375}, QStringLiteral("진 료 기 간"), {0, 4755, 1395, 375}),
        box(Ref::date(1), {3480, 4755, 1755, 375}, QStringLiteral("~"), {3180, 4755, 285, 375}),
        careType(0, {6630, 4785, 1200, 315}, QStringLiteral("1.입원")),
        careType(1, {7890, 4785, 1200, 315}, QStringLiteral("2.외래")),
        fixedLabel(10, {5280, 4755, 1260, 375}, QStringLiteral("진 료 구 분")),
        box(Ref::text(4), {1410, 5145, 7920, 345}, QStringLiteral("의뢰진료기관"), {0, 5145, 1395, 345}),
        box(Ref::text(7), {1410, 5505, 7920, 345}, address, {0, 5505, 1395, 705}),
        box(Ref::text(8), {1410, 5865, 7920, 345}),
        opinion,
    };
}

// The referral institution in `tt2`, which a longer name does not fit (the save is refused). A letter stored while
// the name was kept whole in `tt31`, with its first 12 bytes in `tt2`, loads the whole name; a save of such a letter
// empties `tt31`, so that a name shortened to those 12 bytes loads as saved. No other letter's `tt31` is written.
bool holdsWholeName(const FieldRow& row) {
    const QString shortName = text::trimBlanks(row.text(QStringLiteral("tt2")));
    const QString whole = text::trimBlanks(row.text(QStringLiteral("tt31")));
    return !whole.isEmpty() && text::trimBlanks(text::cp949Prefix(whole, kInstitutionBytes)) == shortName;
}

FieldMapEntry institution() {
    FieldMapEntry e{"tt2", Ref::text(4), Conv::Custom, u"의뢰진료기관", Ref::text(4)};
    e.custom.save = [](const SheetValues& v) { return text::trimBlanks(v.text(Ref::text(4))); };
    e.custom.loadRow = [](const FieldRow& row, SheetValues& into) {
        into.set(Ref::text(4), text::trimBlanks(row.text(holdsWholeName(row) ? QStringLiteral("tt31") : QStringLiteral("tt2"))));
    };
    return e;
}

FieldMapEntry institutionWhole() {
    FieldMapEntry e{"tt31", Ref::text(4), Conv::Custom, u"의뢰진료기관"};
    e.custom.save = [](const SheetValues&) { return QString(); };
    e.custom.writesOver = &holdsWholeName;
    e.flags = SaveOnly;
    return e;
}

std::vector<FieldMapEntry> fields() {
    std::vector<FieldMapEntry> f = {
        {"tt36", Ref::text(0), Conv::Text, u"보호기관기호"},
        {"tt37", Ref::text(1), Conv::Text, u"보호기관명칭"},
        {"tt38", Ref::text(2), Conv::Text, u"세대주 성명"},
        {"tt1", Ref::text(3), Conv::Text, u"수급권자 성명"},
        institution(),
        institutionWhole(),
        {"tt11", Ref::text(5), Conv::Text, u"주소 (첫째 줄)"},
        {"tt12", Ref::text(6), Conv::Text, u"주소 (둘째 줄)"},
        {"tt16", Ref::text(7), Conv::Text, u"의뢰진료기관 주소 (첫째 줄)"},
        {"tt17", Ref::text(8), Conv::Text, u"의뢰진료기관 주소 (둘째 줄)"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt39", Ref::mask(1), Conv::Text, u"년 번호", Ref::none(), 0, 0, nullptr, nullptr, 0, SaveOnly},
        {"tt40", Ref::mask(2), Conv::Text, u"세대주 주민등록번호"},
        {"tt35", Ref::mask(3), Conv::Text, u"수급권자 주민등록번호"},
        {"tt41", Ref::date(0), Conv::Text, u"진료 기간 (시작)"},
        {"tt42", Ref::date(1), Conv::Text, u"진료 기간 (끝)"},
        {"tt43", Ref::date(2), Conv::Text, u"발행 일자"},
        {"tn1", Ref::options(FrmDIagnose17::kCareType), Conv::OptionFlag, u"1.입원", Ref::none(), 0},
        {"tn2", Ref::options(FrmDIagnose17::kCareType), Conv::OptionFlag, u"2.외래", Ref::none(), 1},
    };
    const std::vector<FieldMapEntry> diseases = diseaseFields(FrmDIagnose17::kDiseases);
    f.insert(f.end(), diseases.begin(), diseases.begin() + 6);  // the grid's three rows, code and name
    const std::vector<FieldMapEntry> lines = lineFields(FrmDIagnose17::kOpinion, 1, 1, 7, 19, u"진료 의견");
    f.insert(f.end(), lines.begin(), lines.end());
    return f;
}

// every text two blanks in, as the form's boxes begin
std::vector<PrintCell> printCells() {
    constexpr int D = FrmDIagnose17::kDiseases, G = FrmDIagnose17::kCareType;
    std::vector<PrintCell> cells = {
        indentedCell(3, 4, Ref::text(0), 2),
        indentedCell(6, 4, Ref::text(1), 2),
        indentedCell(3, 5, Ref::text(2), 2),
        dashedCell(6, 5, Ref::mask(2), 6, 2),
        indentedCell(3, 6, Ref::text(3), 2),
        dashedCell(6, 6, Ref::mask(3), 6, 2),
        indentedCell(3, 7, Ref::text(5), 2),
        indentedCell(3, 8, Ref::text(6), 2),
        textCell(3, 12, Ref::date(0)),
        textCell(5, 12, Ref::date(1)),
        {7, 12, [](V v, C) { return v.chosen(G) == 0 ? QStringLiteral("● 1.입원   ") : QStringLiteral("○ 1.입원"); }},
        {8, 12, [](V v, C) { return mark(v.chosen(G) == 1, QStringLiteral("● "), QStringLiteral("○ ")) + QStringLiteral("2.외래"); }},
        indentedCell(3, 13, Ref::text(4), 2),
        {3, 14, [](V v, C) { return indented(trimmedText(v, Ref::text(7)) + u' ' + trimmedText(v, Ref::text(8)), 2); }},
        {4, 24, [](V, C c) { return datePicture(c.issueDate, QStringLiteral("YYYY 년")); }},
        {5, 24, [](V, C c) { return datePicture(c.issueDate, QStringLiteral("MM 월")); }},
        {6, 24, [](V, C c) { return datePicture(c.issueDate, QStringLiteral("DD 일")); }},
        {5, 25, [](V, C c) { return indented(c.setup(2), 2); }},
        {5, 26, [](V, C c) { return indented(c.setup(8) + u' ' + c.setup(9), 2); }},
        {5, 27, [](V, C c) { return indented(c.setup(11), 2); }},
        {5, 28, [](V, C c) { return indented(c.setup(11), 2); }},
    };
    for (int r = 1; r <= 3; ++r) {
        cells.push_back(indentedCell(3, 8 + r, Ref::cell(D, r, 2), 2));
        cells.push_back(indentedCell(7, 8 + r, Ref::cell(D, r, 1), 2));
    }
    for (int r = 1; r <= 7; ++r) cells.push_back(indentedCell(3, 14 + r, Ref::cell(FrmDIagnose17::kOpinion, r, 1), 2));
    return cells;
}

}  // namespace

KindSpec FrmDIagnose17::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("17");
    directScreen(s);
    s.caption = QStringLiteral("진료의뢰서(의료보호)");
    s.formTitle = QStringLiteral("의 료 급 여 의 뢰 서");
    s.header.titleRect = {3150, 120, 3700, 1050};
    s.header.boxes.pop_back();  // the registration numbers stand in the body
    s.footerCaption = QStringLiteral("    의료급여법시행규칙 제3조 제2항의 규정에 의하여 (2차,3차) 의료급여를 의뢰합니다.");
    s.issueDate = Ref::date(2);
    s.issueDateRect = {1770, 690, 1515, 375};
    s.clinic = {
        clinicLine(2, u"의료기관 명칭 : {6}    전화 및 FAX : {10}, {355}", {300, 1080, 8985, 375}),
        clinicLine(0, u"담당의사 : {11}   인", {300, 1500, 8985, 375}),
        clinicLine(3, u"면허번호 :  제{3}  호", {300, 1920, 8985, 375}),
    };
    s.controls = controls();
    // the medical-aid slot of the register: agency, household head, beneficiary and address
    s.person = {
        {Ref::text(0), PersonEntry::What::Field, QStringLiteral("Jh5")},  {Ref::text(1), PersonEntry::What::Field, QStringLiteral("JhNm5")},
        {Ref::text(2), PersonEntry::What::Field, QStringLiteral("Pnm5")}, {Ref::text(3), PersonEntry::What::Field, QStringLiteral("Nm")},
        {Ref::text(5), PersonEntry::What::Field, QStringLiteral("Addr1")}, {Ref::text(6), PersonEntry::What::Field, QStringLiteral("Addr2")},
        {Ref::mask(3), PersonEntry::What::Field, QStringLiteral("Id")},
    };

    // Enter and Down through the boxes top to bottom; the agency code's Enter looks its name up first
    s.focus = {
        {Ref::text(0), Ref::text(1), Enter, unionNameInto(Ref::text(0), Ref::text(1))},
        {Ref::text(0), Ref::text(1), Down},
    };
    const std::vector<Ref> order = {Ref::text(1), Ref::text(2), Ref::mask(2), Ref::text(3), Ref::mask(3), Ref::text(5), Ref::text(6)};
    for (size_t i = 0; i + 1 < order.size(); ++i) s.focus.push_back({order[i], order[i + 1], Enter | Down});
    s.focus.push_back({Ref::text(6), Ref::cell(kDiseases, 1, 1), Enter | Down});
    s.focus.push_back({Ref::text(4), Ref::text(7), Enter | Down});
    s.focus.push_back({Ref::text(7), Ref::text(8), Enter | Down});
    s.focus.push_back({Ref::text(8), Ref::cell(kOpinion, 1, 1), Enter | Down});
    s.afterChartEnter = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::cell(kDiseases, 1, 1);

    // every activation puts the focus into the chart box first, without a new sheet
    s.activation.chartFocus = ActivationSpec::ChartFocus::Always;
    s.activation.chartFocusStartsSheet = false;
    s.chartDiseases.rows = 3;
    s.phrases.target = Ref::cell(kOpinion, 0, 1);
    s.phrases.editsStored = false;  // the phrase book is edited on the master-data screen; edits here are discarded
    s.tabs.monthEvent = TabsSpec::MonthEvent::None;
    s.messages.saveFailure = KindMessages::SaveFailure::Path;
    s.printStoresNewSheet = false;  // the letter prints no number

    s.fields = fields();
    s.store = fieldStore();
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, -1, ListOrder::Number, ListOrder::Number, 50, 50}};

    s.print.question = {QStringLiteral("진료의뢰서를 출력 합니다."), QStringLiteral("진료의뢰서 출력")};
    s.print.parts = {layoutSheet(printCells(), QStringLiteral("/c"))};
    return s;
}

}  // namespace qel::cert
