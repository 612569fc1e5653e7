#include "ClaimForm.h"

#include <QCheckBox>

#include "KindMakers.h"
#include "KindStores.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int kLines = 0;  // the claim-lines grid
const Ref kApplied = Ref::date(0);  // 신 청 일
// the columns' widths in the grid's units (105 twips each): together as wide as the screen leaves beside the tabs,
// each holding the widest value a claim line commonly has (the amounts as wide as their fields take them) in the
// lines' type
const double kWidths[] = {3.75, 10.75, 7, 9.5, 12.25, 10.75, 19, 12};
constexpr double kLinesType = 8;  // points
constexpr int kGridX = 120;

// The x of column c's left edge (c = 1 to 9, 9 the grid's right edge), in twips.
int columnX(int c) {
    double x = kGridX + 15;
    for (int i = 1; i < c; ++i) x += kWidths[i - 1] * 105;
    return static_cast<int>(x);
}

// The panels over the grid's columns, its heading row hidden; one spans the two amount columns.
std::vector<ControlSpec> headings(const ClaimVariant& v) {
    const QString captions[] = {QStringLiteral(" 순   번"), QStringLiteral("  명세서   일련번호"), QStringLiteral("수진 자"),
                                QStringLiteral(" 진료구분  (입원/외래)"), QStringLiteral("I 항"), QStringLiteral("II 항"),
                                v.reasonCaption, QStringLiteral("첨부서류")};
    constexpr int top = 3780, half = 300, bottom = 4380;
    std::vector<ControlSpec> out;
    for (int c = 1; c <= 8; ++c) {
        const bool amount = c == 5 || c == 6;
        const int y = amount ? top + half : top;
        out.push_back(fixedLabel(20 + c, {columnX(c), y, columnX(c + 1) - columnX(c), bottom - y}, captions[c - 1]));
    }
    out.push_back(fixedLabel(29, {columnX(5), top, columnX(7) - columnX(5), half}, v.claimedCaption));
    return out;
}

// The controls in the order the Tab key takes them: the header's boxes, the lines, the application.
std::vector<ControlSpec> controls(const ClaimVariant& v) {
    ControlSpec lines = gridControl(kLines, GridRole::Lines, {kGridX, 4380, columnX(9) - kGridX + 270, 5490}, 8, 20,
                                    {std::begin(kWidths), std::end(kWidths)});
    lines.grid.rowsAtNewSheet = 20;
    lines.grid.growOnEnter = true;
    lines.grid.enterCrossesLine = true;  // Enter across a line's cells, then the next line
    // the clinic's boxes are written from its setup values by every new sheet: nothing of a loaded claim stays
    const auto clinicBox = [](ControlSpec c, const QString& setup) {
        c.atNewSheet = NewSheet::text(setup);
        return c;
    };
    std::vector<ControlSpec> out = {
        box(Ref::text(0), {1410, 1950, 3000, 345}, QStringLiteral("문 서 번 호"), {0, 1950, 1395, 345}),
        fixedLabel(10, {0, 2310, 1395, 345}, QStringLiteral("요양기관")),
        clinicBox(box(Ref::text(1), {2325, 2310, 3150, 345}, QStringLiteral("명 칭"), {1410, 2310, 900, 345}), QStringLiteral("{6}")),
        clinicBox(box(Ref::text(2), {6405, 2310, 2925, 345}, QStringLiteral("기 호"), {5490, 2310, 900, 345}), QStringLiteral("{2}")),
        box(Ref::text(3), {1560, 2670, 2400, 345}, v.casesCaption, {0, 2670, 1545, 345}),
        box(Ref::text(4), {5490, 2670, 3840, 345}, v.amountCaption, {3975, 2670, 1500, 345}),
        box(Ref::text(5), {5910, 1950, 3420, 345}, QStringLiteral("진  료  분  야"), {4500, 1950, 1395, 345}),
        fixedLabel(11, {0, 3030, 1395, 705}, QStringLiteral("요양급여  비용심사  결과통보서")),
        box(Ref::text(6), {2715, 3030, 2535, 345}, QStringLiteral("접수번호"), {1410, 3030, 1290, 345}),
        box(Ref::text(7), {6675, 3030, 2655, 345}, QStringLiteral("묶음번호"), {5265, 3030, 1395, 345}),
        box(Ref::text(8), {2715, 3390, 2535, 345}, QStringLiteral("심사차수"), {1410, 3390, 1290, 345}),
        box(Ref::text(9), {6675, 3390, 2655, 345}, QStringLiteral("통보서 도달일자"), {5265, 3390, 1395, 345}),
        lines,
        box(kApplied, {1410, 9990, 1800, 345}, QStringLiteral("신 청 일"), {0, 9990, 1395, 345}),
        clinicBox(box(Ref::text(10), {4710, 9990, 4620, 345}, QStringLiteral("신 청 인"), {3300, 9990, 1395, 345}), QStringLiteral("{11}")),
        clinicBox(box(Ref::text(12), {7425, 10350, 1905, 345}, QStringLiteral("전 화 번 호"), {6015, 10350, 1395, 345}), QStringLiteral("{10}")),
        clinicBox(box(Ref::text(11), {1410, 10350, 4590, 345}, QStringLiteral("주    소"), {0, 10350, 1395, 345}), QStringLiteral("{8} {9}")),
    };
    for (ControlSpec& h : headings(v)) out.push_back(std::move(h));
    return out;
}

FieldMap fields() {
    static const char16_t* const labels[] = {u"문서번호", u"요양기관 명칭", u"요양기관 기호", u"청구건수총계", u"청구비용총액",
                                             u"진료분야", u"접수번호", u"묶음번호", u"심사차수", u"통보서 도달일자"};
    static const char* const header[] = {"tt11", "tt12", "tt13", "tt14", "tt15", "tt16", "tt17", "tt18", "tt19", "tt20"};
    FieldMap map;
    for (int i = 0; i < 10; ++i) map.push_back({header[i], Ref::text(i), Conv::Text, labels[i]});
    map.push_back({"tt21", kApplied, Conv::Text, u"신청일"});
    map.push_back({"tt22", Ref::text(10), Conv::Text, u"신청인"});
    map.push_back({"tt23", Ref::text(11), Conv::Text, u"주소"});
    map.push_back({"tt24", Ref::text(12), Conv::Text, u"전화번호"});
    for (FieldMapEntry& f : map)  // a box stored empty shows one blank, as it was stored
        if (f.ref.ctl == Ctl::Text) f.flags |= BlankLoadsBlank;
    return map;
}

}  // namespace

KindSpec ClaimForm::claimSpec(const ClaimVariant& v) {
    KindSpec s;
    s.sw = v.sw;
    directScreen(s);
    s.caption = v.caption;
    s.formTitle = v.caption;
    s.header.boxes = {HeaderSpec::standardBoxes()[1]};  // no patient: the number alone
    s.header.diseaseNameMode = false;
    s.header.titleRect = {3300, 120, 5850, 1050};
    s.footerRect = {};
    s.issueDate = Ref::none();  // the number is of the current year
    s.clinic = {};
    s.controls = controls(v);
    s.newSheetBox = 1;
    s.numberAtNewSheet = true;

    s.focus = focusChain({Ref::text(0), Ref::text(1), Ref::text(2), Ref::text(3), Ref::text(4), Ref::text(5), Ref::text(6),
                          Ref::text(7), Ref::text(8), Ref::text(9), Ref::grid(kLines)});
    s.focus.insert(s.focus.end(), {
        {Ref::text(0), Ref::mask(1), Up},  // the number box: a new sheet
        {kApplied, Ref::text(10), Enter | Down},
        {kApplied, Ref::grid(kLines), Up},
        {Ref::text(10), Ref::text(12), Enter | Down},
        {Ref::text(10), kApplied, Up},
        {Ref::text(12), Ref::text(11), Enter | Down},
        {Ref::text(12), Ref::text(10), Up},
        {Ref::text(11), Ref::text(12), Up},
    });
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);
    s.activation.handOver = ActivationSpec::HandOver::None;
    s.activation.reload = ActivationSpec::Reload::None;
    s.activation.chartFocus = ActivationSpec::ChartFocus::FirstActivation;  // the screen opens on a new sheet
    s.activation.refillList = true;
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    s.phrases.target = Ref::cell(kLines, 0, 1);
    s.phrases.groups = false;
    s.phrases.byCode = true;  // a row picks by its code
    s.phrases.grow = true;
    s.phrases.cursor = PhrasePick::Cursor::Next;
    s.listOpen = {ListOpenSpec::Key::Number, Ref::text(0)};
    s.listOpen.needsColumn2 = true;  // a claim's row opens when its institution code is listed too
    s.tabs.chart = false;
    s.patientIndex.enabled = false;
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.captionMarks = false;

    s.fields = fields();
    RowSetSpec lines;
    lines.layout = RowSetLayout::Lines;
    lines.grid = kLines;
    lines.lineFields = {"tt36", "tt37", "tt38", "tt39", "tt40", "tt41", "tt31", "tt32"};
    lines.minLines = 20;
    lines.gridLabel = u"청구 내역";
    lines.blankLoadsBlank = true;
    s.store = rowSetStore(std::move(lines));
    ListPart list;
    list.columns = {"tt12", "tt13", "tt14"};
    list.head = 1;  // a claim is listed once, by its first line
    s.list = {{list}};
    for (int col = 1; col <= 8; ++col) s.typingLimits.push_back({Ref::cell(kLines, 0, col), 0, col <= 6 ? 60 : 80});  // characters

    s.print.question = {v.document + QStringLiteral("를 출력 합니다."), v.document + QStringLiteral(" 출력")};
    s.print.copies = Copies::One;  // each report once, whatever the copies list shows
    s.print.parts = claimReports(v);
    return s;
}

ClaimForm::ClaimForm(const ClaimVariant& variant, QWidget* parent) : Diag_Form(claimSpec(variant), parent) {
    DiagSpread(kLines).sheetFormat().fontSize = kLinesType;
    ChkList()->hide();  // the list shows every claim of the kind
    sheet::Sheet& list = DiagListSpread();
    list.setText(1, 0, QStringLiteral("요양기관"));
    list.setText(2, 0, QStringLiteral("요양기관기호"));
    list.setText(3, 0, QStringLiteral("건수총계"));
}

bool ClaimForm::checksBeforeSave() {
    if (!controlText(Ref::text(2)).isEmpty()) return true;
    ui::showMessage(QStringLiteral("요양기관번호를 입력하시기 바랍니다. "));
    return false;
}

const ClaimVariant& FrmJae::variant() {
    static const ClaimVariant v{QStringLiteral("21"),
                                QStringLiteral("재심사조정 청구서"),
                                QStringLiteral("재심사조정청구서"),
                                QStringLiteral("C:\\Qel\\RPT\\jae1.rpt"),
                                QStringLiteral("C:\\Qel\\RPT\\jae2.rpt"),
                                QStringLiteral("청구건수총계"),
                                QStringLiteral("청구비용총액"),
                                QStringLiteral("재심사조정 청구 사유"),
                                QStringLiteral("청 구 금 액")};
    return v;
}

const ClaimVariant& FrmSin::variant() {
    static const ClaimVariant v{QStringLiteral("20"),
                                QStringLiteral("이 의 신 청 서"),
                                QStringLiteral("이의신청서"),
                                QStringLiteral("C:\\Qel\\RPT\\sin1.rpt"),
                                QStringLiteral("C:\\Qel\\RPT\\sin2.rpt"),
                                QStringLiteral("이의신청건수총계"),
                                QStringLiteral("이의신청비용총액"),
                                QStringLiteral("이의신청사유 및 내역(상세히 기술)"),
                                QStringLiteral("이의신청금액")};
    return v;
}

FrmJae::FrmJae(QWidget* parent) : ClaimForm(variant(), parent) {}
FrmSin::FrmSin(QWidget* parent) : ClaimForm(variant(), parent) {}

}  // namespace qel::cert
