// The neuropsychiatry chart page's table: its header, the page's boxes in the order of the intake form, the focus
// order by the boxes' indices, the patient block, the field map kept by chart number, the list and the print cells.
#include "AddressRow.h"
#include "FrmDiagnose13.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

namespace {

constexpr int kDoctor = 37;  // the doctor's name, the last box of the page
constexpr int kTop = 1950, kPitch = 345, kHeight = 330;

int rowY(int row) { return kTop + row * kPitch; }

// Where a box of the page stands: its line on the page, its caption panel and the box, in twips from the left.
struct PageBox {
    int text, line;
    const char16_t* label;
    int labelX, labelWidth, x, width;
};

// Lines 0 to 5 hold the particulars; the sections below carry a caption down their left side (kSections), their
// boxes a caption of their own where the form has one.
constexpr PageBox kBoxes[] = {
    {0, 0, u"성    명", 0, 1395, 1410, 1800},        {1, 0, u"성별", 3225, 600, 3840, 600},
    {2, 0, u"직장명", 4455, 900, 5370, 3975},         {3, 1, u"전화(집)", 0, 1395, 1410, 3165},
    {4, 1, u"전화(직장)", 4590, 1200, 5805, 3540},    {5, 2, u"주    소", 0, 1395, 1410, 7935},
    {6, 3, u"조합기호", 0, 1395, 1410, 1500},         {7, 3, u"조합명칭", 2925, 1200, 4140, 2550},
    {8, 3, u"증번호", 6705, 900, 7620, 1725},         {9, 4, u"주문제점", 0, 1395, 1410, 7935},
    {10, 5, u"내원동기", 0, 1395, 1410, 7935},
    {11, 6, u"병의시작시기", 915, 1200, 2130, 7215},  {12, 7, u"과거입원유무", 915, 1200, 2130, 7215},
    {13, 8, u"최근유발요인", 915, 1200, 2130, 7215},
    {14, 9, u"신체상태(기존질환유무)", 0, 2115, 2130, 7215},
    {15, 10, u"직       업", 915, 1200, 2130, 2445},  {16, 10, u"사회적응상태", 4590, 1200, 5805, 3540},
    {17, 11, u"학       력", 915, 1200, 2130, 2445},  {18, 11, u"경 제  수 준", 4590, 1200, 5805, 3540},
    {19, 12, u"가 족  관 계", 915, 1200, 2130, 7215},
    {20, 13, u"어머니-모", 2730, 1000, 3745, 1700},   {21, 13, u"아버지-부", 5460, 1000, 6475, 2870},
    {22, 14, u"부 모  자 녀", 915, 1200, 2130, 7215},
    {23, 15, u"외 형", 915, 800, 1730, 1980},         {24, 15, u"환  각", 3725, 800, 4540, 1980},
    {25, 15, u"사 고", 6535, 800, 7350, 1995},        {26, 16, u"지남력", 915, 800, 1730, 1980},
    {27, 16, u"감 정", 3725, 800, 4540, 1980},        {28, 16, u"병  식", 6535, 800, 7350, 1995},
    {29, 17, nullptr, 0, 0, 915, 8430},               {30, 18, nullptr, 0, 0, 915, 8430},
    {31, 19, nullptr, 0, 0, 915, 8430},               {32, 20, nullptr, 0, 0, 915, 8430},
    {33, 21, nullptr, 0, 0, 915, 8430},               {34, 22, nullptr, 0, 0, 915, 8430},
    {35, 23, nullptr, 0, 0, 915, 8430},               {36, 24, nullptr, 0, 0, 915, 8430},
    {kDoctor, 25, u"담당의사 :", 5805, 1200, 7020, 2325},
};

// The captions down the left side of a section: the first line and how many lines it spans.
constexpr struct {
    int line, lines;
    const char16_t* caption;
} kSections[] = {
    {6, 3, u"현병력"}, {10, 3, u"  개인력"}, {13, 2, u"가족력"}, {15, 2, u"정신상태"}, {17, 2, u"진단적\n인상"}, {19, 6, u"   치료방안"},
};

// The caption of the mother's and the father's boxes, beside the family history's caption.
constexpr PageBox kFamilyIllness = {-1, 13, u"가족정신질환유무", 915, 1800, 0, 0};

std::vector<ControlSpec> controls() {
    std::vector<ControlSpec> c;
    for (const PageBox& b : kBoxes) {
        const int y = rowY(b.line);
        c.push_back(b.label ? box(Ref::text(b.text), {b.x, y, b.width, kHeight}, QString::fromUtf16(b.label), {b.labelX, y, b.labelWidth, kHeight})
                            : box(Ref::text(b.text), {b.x, y, b.width, kHeight}));
    }
    c.back().atNewSheet = NewSheet::keep();  // the doctor's name, set from the setup values when the screen loads
    c.back().atLoad = QStringLiteral("{11}");
    int index = 40;
    for (const auto& s : kSections)
        c.push_back(fixedLabel(index++, {0, rowY(s.line), 900, s.lines * kPitch - (kPitch - kHeight)}, QString::fromUtf16(s.caption)));
    const PageBox& f = kFamilyIllness;
    c.push_back(fixedLabel(index++, {f.labelX, rowY(f.line), f.labelWidth, kHeight}, QString::fromUtf16(f.label)));
    return c;
}

std::vector<FocusStep> focus() {
    // Enter and Down to the box of the next index, Up to the one before; the sex box goes on to the registration
    // number and the birth date, the doctor's name to the save button; Up in the registration number goes back to
    // the chart box, as in the number box of the other screens
    std::vector<FocusStep> f = {
        {Ref::text(0), Ref::mask(0), Up},
        {Ref::text(1), Ref::mask(1)},
        {Ref::mask(1), Ref::mask(2)},
        {Ref::mask(1), Ref::mask(0), Up},
        {Ref::mask(2), Ref::text(2)},
        {Ref::text(2), Ref::mask(2), Up},
        {Ref::text(kDoctor), Ref::command(0)},
    };
    for (int i = 0; i < kDoctor; ++i) {
        if (i != 1) f.push_back({Ref::text(i), Ref::text(i + 1)});
        if (i + 1 != 2) f.push_back({Ref::text(i + 1), Ref::text(i), Up});
    }
    return f;
}

FieldMap fieldMap() {
    FieldMap f = {
        {"tt1", Ref::text(0), Conv::Text, u"성명", Ref::none(), 0, 0, nullptr, nullptr, 0, SaveOnly},  // the register gives it
        {"tt10", Ref::mask(0), Conv::Text, u"챠트번호"},
        {"tt42", Ref::mask(2), Conv::Text, u"생년월일"},
        {"tt36", Ref::text(2), Conv::Text, u"직장명"},
        {"tt37", Ref::text(4), Conv::Text, u"전화(직장)"},
        {"tt41", Ref::text(kDoctor), Conv::Text, u"담당의사"},
        {"tt43", Ref::none(), Conv::Today, u"저장일"},
    };
    // the boxes of the page and their fields, in the order of the form
    static const struct {
        int text;
        const char* field;
        const char16_t* label;
    } page[] = {
        {9, "tt11", u"주문제점"},     {10, "tt12", u"내원동기"},     {11, "tt13", u"병의시작시기"}, {12, "tt14", u"과거입원유무"},
        {13, "tt15", u"최근유발요인"}, {14, "tt16", u"신체상태"},     {15, "tt17", u"직업"},         {16, "tt18", u"사회적응상태"},
        {17, "tt19", u"학력"},         {18, "tt20", u"경제수준"},     {19, "tt21", u"가족관계"},     {20, "tt22", u"어머니-모"},
        {21, "tt23", u"아버지-부"},    {22, "tt24", u"부모자녀"},     {23, "tt38", u"외형"},         {24, "tt39", u"환각"},
        {25, "tt40", u"사고"},         {26, "tt25", u"지남력"},       {27, "tt26", u"감정"},         {28, "tt27", u"병식"},
        {29, "tt28", u"진단적인상 1줄"}, {30, "tt29", u"진단적인상 2줄"}, {31, "tt30", u"치료방안 1줄"}, {32, "tt31", u"치료방안 2줄"},
        {33, "tt32", u"치료방안 3줄"},  {34, "tt33", u"치료방안 4줄"},  {35, "tt34", u"치료방안 5줄"},  {36, "tt35", u"치료방안 6줄"},
    };
    for (const auto& p : page) f.push_back({p.field, Ref::text(p.text), Conv::Text, p.label});
    static const char* const constants[] = {"tn1", "tn2", "tn3", "tn4", "tn5", "tn6", "tn7", "tn8", "tn9", "tn10"};
    for (const char* n : constants) f.push_back({n, Ref::none(), Conv::Constant, u"", Ref::none(), 0, 0, u"0"});
    return f;
}

PrintSpec printSpec() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    PrintSpec p;
    p.question = {QStringLiteral("정신과 챠트를 출력 합니다."), QStringLiteral("정신과 챠트 출력")};
    // every text after one blank
    const auto cell = [](int col, int row, int text) { return indentedCell(col, row, Ref::text(text), 1); };
    const auto lines = [](V v, int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i) l << u' ' + trimmedText(v, Ref::text(i));
        return l.join(QStringLiteral("\r\n"));
    };
    std::vector<PrintCell> cells = {
        dashedCell(10, 3, Ref::mask(0), 6, 1),
        cell(4, 4, 0),
        cell(7, 4, 1),
        dashedCell(9, 4, Ref::mask(1), 6, 1),
        {4, 5, [](V v, C) { return datePicture(trimmedText(v, Ref::mask(2)), QStringLiteral(" YYYY-MM-DD")); }},
        cell(8, 5, 2),
        cell(4, 6, 3),
        cell(8, 6, 4),
        cell(4, 7, 5),
        cell(4, 8, 6),
        cell(7, 8, 7),
        cell(10, 8, 8),
        cell(4, 9, 9),
        cell(4, 10, 10),
        cell(4, 22, 22),
        cell(4, 23, 23),
        cell(4, 24, 25),
        cell(4, 25, 27),
        cell(8, 23, 24),
        cell(8, 24, 26),
        cell(8, 25, 28),
        {4, 26, [lines](V v, C) { return lines(v, 29, 30); }},
        {4, 27, [lines](V v, C) { return lines(v, 31, 36); }},
        {6, 28, [](V v, C) { return QStringLiteral("담당의사 : ") + trimmedText(v, Ref::text(kDoctor)); }},
        {8, 29, [](V, C c) { return QStringLiteral("전화 및 FAX : ") + c.phoneAndFax(); }},
    };
    for (int row = 11; row <= 21; ++row) cells.push_back(cell(5, row, row));
    PrintPart sheet = layoutSheet(std::move(cells));
    sheet.preparePrint = [](sheet::Sheet& s, V, C c) { addAddressRow(s, {.row = 29, .labelCol = 2}, c); };
    p.parts = {sheet};
    return p;
}

}  // namespace

KindSpec FrmDiagnose13::kindSpec() {
    KindSpec s;
    directStorage(s, "tt43", KeyRule::Chart);
    s.sw = QStringLiteral("13");
    s.caption = QStringLiteral("신경정신과 챠트화면");
    s.formTitle = QStringLiteral("신 경 정 신 과");
    s.header.titleRect = {3450, 120, 2700, 1050};
    s.header.boxes = {
        {0, QStringLiteral("챠트번호"), QStringLiteral("&&&&&&-&&&&&&&"), {1275, 480, 2025, 315}, {60, 480, 1200, 315}, {}},
        {1, QStringLiteral("주민등록번호"), QStringLiteral("&&&&&&-&&&&&&&"), {1275, 780, 2025, 315}, {60, 780, 1200, 315}, {}},
        {2, QStringLiteral("생년월일"), QStringLiteral("####-##-##"), {7455, 480, 1680, 315}, {6300, 480, 1140, 315}, {}},
    };
    s.header.diseaseNameMode = false;
    s.footerRect = {};
    s.issueDate = Ref::none();  // the page has no issue date: today serves
    s.clinic = {};
    s.controls = controls();
    s.focus = focus();
    s.afterChartEnter = Ref::text(0);
    s.chartDown = Ref::text(0);
    s.firstField = Ref::text(0);
    s.numbered = false;
    s.activation.reload = ActivationSpec::Reload::Chart;
    s.listOpen.key = ListOpenSpec::Key::Chart;
    s.chartEnter.nextNumber = false;
    s.chartEnter.loadByChart = true;
    s.person = {
        {Ref::text(0), PersonEntry::What::Field, QStringLiteral("Nm")},
        {Ref::mask(1), PersonEntry::What::Field, QStringLiteral("Id")},
        {Ref::text(1), PersonEntry::What::Sex},
        {Ref::mask(2), PersonEntry::What::Birth},
        {Ref::text(3), PersonEntry::What::Field, QStringLiteral("Tel")},
        {Ref::text(5), PersonEntry::What::Joined, QStringLiteral("Addr1 Addr2")},
        {Ref::text(6), PersonEntry::What::Field, QStringLiteral("Jh5")},
        {Ref::text(7), PersonEntry::What::Field, QStringLiteral("JhNm5")},
        {Ref::text(8), PersonEntry::What::Field, QStringLiteral("JhId5")},
    };
    s.phrases.rule = PhrasePick::Rule::None;  // the phrase book is shown, nothing is picked or edited
    s.phrases.headingToggles = false;
    s.phrases.editsStored = false;
    s.messages.badNumber.clear();
    s.printStoresNewSheet = false;  // the page prints no number

    s.fields = fieldMap();
    s.print = printSpec();
    return s;
}

}  // namespace qel::cert
