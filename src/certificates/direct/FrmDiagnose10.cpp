#include "FrmDiagnose10.h"

#include "AddressRow.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

namespace {

constexpr int kFindings = 0;      // the grid of the surgical findings, a line a row
constexpr int kSheetLines = 40;   // findings lines a printed sheet holds
constexpr int kPageLines = 20;    // findings lines a stored row holds
const Ref kIssue = Ref::date(0);  // 발 행 일 자

using V = const SheetValues&;
using C = const PrintContext&;

QString line(V v, int i) { return trimmedText(v, Ref::cell(kFindings, i, 1)); }

std::vector<PrintCell> firstSheetCells() {
    std::vector<PrintCell> cells = {
        dashedCell(3, 3, Ref::mask(0), 6),
        dashedCell(5, 3, Ref::mask(1), 4),
        textCell(3, 4, Ref::text(0)),
        dashedCell(5, 4, Ref::mask(2), 6),
        textCell(3, 5, Ref::text(1)),
        textCell(3, 6, Ref::text(2)),
        textCell(3, 7, Ref::text(3)),
        setupCell(3, 49, 6),
        textCell(5, 49, kIssue),
        {3, 50, [](V, C c) { return c.phoneAndFax(); }},
        setupCell(5, 50, 11),
    };
    // the column holds the lines' numbers as designed: every one of its forty rows is written
    for (int i = 1; i <= kSheetLines; ++i) cells.push_back({3, 7 + i, [i](V v, C) { return line(v, i); }});
    return cells;
}

std::vector<PrintCell> continuationCells() {
    std::vector<PrintCell> cells = {dashedCell(3, 2, Ref::mask(0), 6), dashedCell(5, 2, Ref::mask(1), 4)};
    for (int i = 1; i <= kSheetLines; ++i)
        cells.push_back({3, 2 + i, [i](V v, C c) { return line(v, kSheetLines * (c.repeat + 1) + i); }});
    return cells;
}

std::vector<ControlSpec> controls() {
    ControlSpec findings = gridControl(kFindings, GridRole::Lines, {1410, 3510, 7920, 5340}, 1, kPageLines, {75},
                                       QStringLiteral("수 술 FINDING"), {0, 3510, 1395, 5340});
    findings.grid.rowsAtNewSheet = kPageLines;
    findings.grid.growOnEnter = true;  // the findings run to any length
    return {
        box(Ref::text(0), {1410, 1950, 2490, 375}, QStringLiteral("수진자 성명"), {0, 1950, 1395, 375}),
        box(Ref::mask(2), {5490, 1950, 2400, 375}, QStringLiteral("주민등록번호"), {4050, 1950, 1425, 375}, QStringLiteral("######-#######")),
        box(Ref::text(1), {1410, 2340, 7920, 375}, QStringLiteral("진 단 명"), {0, 2340, 1395, 375}),
        box(Ref::text(2), {1410, 2730, 7920, 375}, QStringLiteral("수 술 명"), {0, 2730, 1395, 375}),
        box(Ref::text(3), {1410, 3120, 7920, 375}, QStringLiteral("마    취"), {0, 3120, 1395, 375}),
        findings,
    };
}

std::vector<ClinicLine> clinic() {
    return {
        clinicLine(0, u"담당의사 : {11}  (서명 또는 날인)        면허번호 제 {3}호", {300, 1410, 8745, 375}),
        clinicLine(1, u"요양기관 지정번호 : {2}", {300, 990, 8745, 375}),
        clinicLine(2, u"명    칭 : {6}    전화 및 FAX : {10}, {355}", {300, 570, 8745, 375}),
    };
}

}  // namespace

KindSpec FrmDiagnose10::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("10");
    directScreen(s);
    s.caption = QStringLiteral("수 술 기 록 부");
    s.formTitle = QStringLiteral("수 술 기 록 부");
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.header.diseaseNameMode = false;
    s.footerRect = {0, 8940, 9345, 2175};
    s.issueDate = kIssue;
    s.issueDateRect = {1770, 120, 1515, 375};
    s.clinic = clinic();
    s.controls = controls();
    s.textsSelectOnFocus = true;

    s.focus = {
        {Ref::text(0), Ref::mask(2)},
        {Ref::mask(2), Ref::text(1)},
        {Ref::text(1), Ref::text(2)},
        {Ref::text(2), Ref::text(3)},
        {Ref::text(3), Ref::grid(kFindings)},
    };
    s.afterChartEnter = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(1);
    s.activation.chartFocus = ActivationSpec::ChartFocus::FirstActivation;  // the screen opens on a new sheet
    s.person = {
        {Ref::text(0), PersonEntry::What::Field, QStringLiteral("Nm")},
        {Ref::mask(2), PersonEntry::What::Field, QStringLiteral("Id")},
    };
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    s.phrases.target = Ref::cell(kFindings, 0, 1);
    s.phrases.groups = false;
    s.phrases.byCode = true;  // a row picks by its code
    s.phrases.grow = true;  // a phrase in the last line gives the grid a line after it
    s.phrases.cursor = PhrasePick::Cursor::Next;
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.captionMarks = false;

    s.fields = {
        {"tt1", Ref::text(0), Conv::Text, u"수진자 성명"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt31", Ref::text(1), Conv::Text, u"진단명"},
        {"tt32", Ref::text(2), Conv::Text, u"수술명"},
        {"tt33", Ref::text(3), Conv::Text, u"마취"},
        {"tt36", Ref::mask(2), Conv::Text, u"주민등록번호"},
        {"tt41", kIssue, Conv::Text, u"발행 일자"},
    };
    RowSetSpec pages;
    pages.layout = RowSetLayout::Pages;
    pages.grid = kFindings;
    pages.lineFields = {"tt11", "tt12", "tt13", "tt14", "tt15", "tt16", "tt17", "tt18", "tt19", "tt20",
                        "tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27", "tt28", "tt29", "tt30"};
    pages.minLines = kPageLines;
    pages.gridLabel = u"수술 FINDING";
    s.store = rowSetStore(std::move(pages));
    ListPart list;
    list.columns = {"tt41", "tt10", "tt1"};
    list.head = 0;  // a record of several pages is listed once, by its first
    s.list = {{list}};
    s.typingLimits = {{Ref::cell(kFindings, 0, 1), 0, 60}};  // a findings line: 60 characters

    s.print.question = {QStringLiteral("수술기록부를 출력 합니다."), QStringLiteral("수술기록부 출력")};
    PrintPart first = designedSheet(QStringLiteral("frmdiagnose10_print.ss2"), firstSheetCells(), QStringLiteral("/c%n"));
    first.once = true;  // the first sheet once, whatever the copies list shows
    first.preparePrint = [](sheet::Sheet& sheet, V, C c) {
        addAddressRow(sheet, {.row = 52, .labelCol = 2, .valueCol = 3, .underlineFrom = 3, .underlineTo = 5}, c);
    };
    PrintPart more = designedSheet(QStringLiteral("frmdiagnose10_next.ss2"), continuationCells(), QStringLiteral("/c%n"));
    // forty lines a continuation sheet, for the lines the grid has past the first sheet's forty
    more.count = [](V v, C) { return std::max(0, (v.rows(kFindings) - kSheetLines + kSheetLines - 1) / kSheetLines); };
    s.print.parts = {first, more};  // each continuation sheet as many times as the copies list says, before the next
    return s;
}

FrmDiagnose10::FrmDiagnose10(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
