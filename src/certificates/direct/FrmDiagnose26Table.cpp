// The table of the treatment confirmation II: its screen, focus order, field map and report slots.
#include "FrmDiagnose26.h"
#include "KindMakers.h"
#include "KindStores.h"
#include "platform/sheet/SheetView.h"

namespace qel::cert {

namespace {

constexpr int kSchool = 0;   // 학교 제출용
constexpr int kOpinion = 1;  // the doctor's opinion, twelve lines
const Ref kIssue = Ref::date(2);

using V = const SheetValues&;
using C = const PrintContext&;

// A fixed text beside the boxes ("부터", "까지 (", "일간)"), plain on the screen's ground.
ControlSpec word(int index, QRect rect, const QString& caption, Qt::Alignment align = Qt::AlignCenter) {
    return fixedLabel(index, rect, caption, Bevel::None, align);
}

ControlSpec emptied(ControlSpec c) {
    c.atNewSheet = NewSheet::empty();
    return c;
}

// The controls in the order the Tab key takes them; the fixed texts beside them take no focus.
std::vector<ControlSpec> controls() {
    ControlSpec school = placed(tick(kSchool, {7050, 420, 1800, 315}, QStringLiteral("학교 제출용")), Place::Header);
    school.atNewSheet = NewSheet::keep();  // a school's certificate stays one until the tick is taken off
    ControlSpec opinion = gridControl(kOpinion, GridRole::Lines, {1410, 5070, 7920, 2970}, 1, 12, {74}, QStringLiteral("의사소견"),
                                      {0, 5070, 1395, 2970});
    opinion.hidden = true;
    opinion.grid.expandCols = {1};
    std::vector<ControlSpec> out = {
        box(Ref::text(1), {1410, 1950, 1800, 375}, QStringLiteral("성　　명"), {0, 1950, 1395, 375}),
        box(Ref::text(2), {4620, 1950, 900, 375}, QStringLiteral("성　　별"), {3225, 1950, 1380, 375}),
        box(Ref::text(3), {7365, 1950, 900, 375}, QStringLiteral("연　　령"), {5535, 1950, 1380, 375}),
        box(Ref::mask(7), {1410, 2340, 2400, 375}, QStringLiteral("주민번호"), {0, 2340, 1395, 375}, QStringLiteral("&&&&&&-&&&&&&&")),
        box(Ref::text(0), {1410, 2730, 7920, 375}, QStringLiteral("주　　소"), {0, 2730, 1395, 375}),
        emptied(box(Ref::date(0), {1410, 3120, 1700, 375}, QStringLiteral("입　　원"), {0, 3120, 1395, 375})),
        emptied(box(Ref::date(1), {3675, 3120, 1700, 375})),
        box(Ref::text(4), {6060, 3120, 540, 375}),
        emptied(box(Ref::date(3), {1410, 3510, 1700, 375}, QStringLiteral("통원기간"), {0, 3510, 1395, 375})),
        emptied(box(Ref::date(4), {3675, 3510, 1700, 375})),
        box(Ref::text(5), {6060, 3510, 540, 375}),
        {.ref = Ref::command(5), .rect = {7290, 3510, 2040, 375}, .caption = QStringLiteral("진료일자 가져오기")},
    };
    // the actual visit dates: a month box and a days box in each of three rows
    for (int k = 0; k < 3; ++k) {
        const int y = 3900 + 390 * k;
        out.push_back(box(Ref::text(6 + 2 * k), {1410, y, 1200, 375}));
        out.push_back(box(Ref::text(7 + 2 * k), {3090, y, 6240, 375}));
        out.push_back(word(31 + k, {2625, y, 450, 375}, QStringLiteral("월")));
    }
    const std::vector<ControlSpec> rest = {
        opinion,
        box(kIssue, {1410, 8880, 1800, 375}, QStringLiteral("발 행 일 :"), {0, 8880, 1395, 375}),
        school,
        word(20, {6930, 1950, 420, 375}, QStringLiteral("만")),
        word(21, {8280, 1950, 420, 375}, QStringLiteral("세")),
        word(22, {3120, 3120, 540, 375}, QStringLiteral("부터")),
        word(23, {5385, 3120, 660, 375}, QStringLiteral("까지 (")),
        word(24, {6615, 3120, 600, 375}, QStringLiteral("일간)"), Qt::AlignLeft | Qt::AlignVCenter),
        word(25, {3120, 3510, 540, 375}, QStringLiteral("부터")),
        word(26, {5385, 3510, 660, 375}, QStringLiteral("까지 (")),
        word(27, {6615, 3510, 600, 375}, QStringLiteral("일간)"), Qt::AlignLeft | Qt::AlignVCenter),
        fixedLabel(28, {0, 3900, 1395, 1155}, QStringLiteral("실 통원일자")),
        word(29, {0, 8100, 9330, 375}, QStringLiteral("상기와 같이 진료 받았음을 확인함.")),
        word(30, {120, 8490, 9210, 330}, QStringLiteral("※ 병명이 필요하시면 진단서를 발급 받으시기 바랍니다."), Qt::AlignLeft | Qt::AlignVCenter),
    };
    out.insert(out.end(), rest.begin(), rest.end());
    // the captions of the clinic's lines (the lines themselves are the clinic block)
    const struct {
        const char16_t* caption;
        QRect rect;
    } captions[] = {{u"  의료기관 명칭 :", {0, 9300, 1800, 345}},  {u"  의료기관 주소 :", {0, 9660, 1800, 345}},
                    {u"  전화번호 :", {0, 10020, 1800, 345}},     {u" 의사성명 :", {0, 10380, 1800, 345}},
                    {u"  면허번호 :", {5100, 10380, 1200, 345}}};
    for (int i = 0; i < 5; ++i)
        out.push_back(word(40 + i, captions[i].rect, QString::fromUtf16(captions[i].caption), Qt::AlignLeft | Qt::AlignVCenter));
    return out;
}

// The clinic's lines beside their captions: name, address, phone, doctor and licence.
std::vector<ClinicLine> clinic() {
    std::vector<ClinicLine> lines = {clinicLine(0, u"{6}", {1815, 9300, 7515, 345}), clinicLine(1, u"{8} {9}", {1815, 9660, 7515, 345}),
                                     clinicLine(2, u"{10}", {1815, 10020, 7515, 345}), clinicLine(3, u"{11}", {1815, 10380, 3225, 345}),
                                     clinicLine(4, u"제 {3} 호", {6315, 10380, 3015, 345})};
    for (ClinicLine& l : lines) l.place = Place::Body;
    return lines;
}

// The focus order: Enter (and Down in a box) to the next control, Up back to the one before; date boxes answer
// Enter, and count the days of their periods on the way.
std::vector<FocusStep> focus() {
    const std::vector<Ref> order = {Ref::text(1), Ref::text(2), Ref::text(3), Ref::mask(7), Ref::text(0), Ref::date(0),
                                    Ref::date(1), Ref::text(4), Ref::date(3), Ref::date(4), Ref::text(5), Ref::text(6),
                                    Ref::text(7), Ref::text(8), Ref::text(9), Ref::text(10), Ref::text(11)};
    const std::function<void(Diag_Form&)> count = [](Diag_Form& f) { static_cast<FrmDiagnose26&>(f).countDays(); };
    std::vector<FocusStep> steps;
    for (size_t i = 0; i < order.size(); ++i) {
        const bool date = order[i].ctl == Ctl::Date;
        if (i + 1 < order.size()) steps.push_back({order[i], order[i + 1], date ? Enter : Enter | Down, date ? count : std::function<void(Diag_Form&)>()});
        if (i > 0 && !date) steps.push_back({order[i], order[i - 1], Up});
    }
    steps.push_back({Ref::text(1), Ref::mask(1), Up});
    steps.push_back({Ref::mask(1), Ref::mask(0), Up});
    // past the visit dates: the opinion of a school's certificate, else the issue date
    steps.push_back({Ref::text(11), Ref::none(), Enter | Down, [](Diag_Form& f) {
                         f.focusRef(f.DiagSpreadView(kOpinion)->isVisibleTo(&f) ? Ref::grid(kOpinion) : kIssue);
                     }});
    // the issue date's Enter: the age at the new date too
    steps.push_back({kIssue, Ref::none(), Enter, [](Diag_Form& f) {
                         static_cast<FrmDiagnose26&>(f).countDays();
                         static_cast<FrmDiagnose26&>(f).workOutAge();
                     }});
    return steps;
}

FieldMap fields() {
    FieldMap map = {
        {"tt1", Ref::text(1), Conv::Text, u"성명"},         {"tt2", Ref::text(2), Conv::Text, u"성별"},
        {"tt4", Ref::date(0), Conv::Text, u"입원 시작일"},  {"tt5", Ref::date(1), Conv::Text, u"입원 종료일"},
        {"tt6", Ref::date(3), Conv::Text, u"통원 시작일"},  {"tt7", Ref::date(4), Conv::Text, u"통원 종료일"},
        {"tt10", Ref::mask(0), Conv::Text, u"챠트번호"},    {"tt30", Ref::text(6), Conv::Text, u"실 통원일자 첫째 달"},
        {"tt31", Ref::text(7), Conv::Text, u"실 통원일자 첫째 날짜"}, {"tt32", Ref::text(8), Conv::Text, u"실 통원일자 둘째 달"},
        {"tt33", Ref::text(9), Conv::Text, u"실 통원일자 둘째 날짜"}, {"tt34", Ref::text(0), Conv::Text, u"주소"},
        {"tt35", Ref::text(11), Conv::Text, u"실 통원일자 셋째 날짜"}, {"tt39", Ref::mask(7), Conv::Text, u"주민번호"},
        {"tt40", Ref::text(10), Conv::Text, u"실 통원일자 셋째 달"}, {"tt41", kIssue, Conv::Text, u"발행일"},
        {"tn1", Ref::check(kSchool), Conv::Check01, u"학교 제출용"},
    };
    for (const FieldMapEntry& e : lineFields(kOpinion, 1, 1, 12, 11, u"의사소견")) map.push_back(e);
    return map;
}

// "YYYY년 MM월 DD일" and what follows it, or nothing for a box that holds no date.
QString dateOf(V v, const Ref& date, const QString& after) {
    const QString d = trimmedText(v, date);
    return isDateText(d) ? dateWords(d, QStringLiteral("YYYY년 MM월 DD일")) + after : QString();
}

QString visitRow(V v, int month) {
    const QString m = trimmedText(v, Ref::text(month));
    return m.isEmpty() ? QString() : m + QStringLiteral("월 - ") + trimmedText(v, Ref::text(month + 1));
}

std::vector<ReportSlot> slots() {
    std::vector<ReportSlot> s = {
        {0, QStringLiteral("name"), [](V v, C) { return trimmedText(v, Ref::text(1)); }},
        {1, QStringLiteral("sex"), [](V v, C) { return trimmedText(v, Ref::text(2)); }},
        // an age that cannot be told stays empty: it is never printed as 0
        {2, QStringLiteral("age"), [](V v, C) { return trimmedText(v, Ref::text(3)); }},
        {3, QStringLiteral("jumin"), [](V v, C) { return dashAfter(trimmedText(v, Ref::mask(7)), 6); }},
        {4, QStringLiteral("addr"), [](V v, C) { return trimmedText(v, Ref::text(0)); }},
        {5, QStringLiteral("indate1"), [](V v, C) { return dateOf(v, Ref::date(0), QStringLiteral("부터")); }},
        {6, QStringLiteral("indate2"),
         [](V v, C) { return dateOf(v, Ref::date(1), QStringLiteral("까지 (") + trimmedText(v, Ref::text(4)) + QStringLiteral("일간)")); }},
        {7, QStringLiteral("outdate1"), [](V v, C) { return dateOf(v, Ref::date(3), QStringLiteral("부터")); }},
        {8, QStringLiteral("outdate2"),
         [](V v, C) { return dateOf(v, Ref::date(4), QStringLiteral("까지 (") + trimmedText(v, Ref::text(5)) + QStringLiteral("일간)")); }},
        {9, QStringLiteral("realdate1"), [](V v, C) { return visitRow(v, 6); }},
        {10, QStringLiteral("realdate2"), [](V v, C) { return visitRow(v, 8); }},
        {11, QStringLiteral("realdate3"), [](V v, C) { return visitRow(v, 10); }},
        {30, QStringLiteral("issuedate"), [](V v, C) { return dateOf(v, kIssue, {}); }},
        {31, QStringLiteral("drname"), [](V, C c) { return c.clinicLine(3) + QStringLiteral("    인"); }},
        {32, QStringLiteral("drlicense"), [](V, C c) { return c.clinicLine(4); }},
        {33, QStringLiteral("draddr"), [](V, C c) { return c.clinicLine(1); }},
        {34, QStringLiteral("drtel"), [](V, C c) { return c.clinicLine(2); }},
        {35, QStringLiteral("hospital"), [](V, C c) { return spacedOut(c.clinicLine(0)); }},
        {36, QStringLiteral("no1"),
         [](V v, C) {
             const QString chart = trimmedText(v, Ref::mask(0));
             return chart.size() >= 7 ? dashAfter(chart, 6) : chart;
         }},
        {37, QStringLiteral("no2"), [](V v, C) { return shapeText(trimmedText(v, Ref::mask(1)), QStringLiteral("####-####")); }},
    };
    // the opinion's lines as typed, sent with either report
    for (int k = 1; k <= 12; ++k)
        s.push_back({11 + k, QStringLiteral("istr%1").arg(k), [k](V v, C) { return v.text(Ref::cell(kOpinion, k, 1)); }});
    return s;
}

}  // namespace

KindSpec FrmDiagnose26::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("26");
    directScreen(s);
    s.caption = QStringLiteral("진료확인서Ⅱ");
    s.formTitle = QStringLiteral("진 료 확 인 서 Ⅱ");
    s.header.boxes = HeaderSpec::standardBoxes();
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.header.boxes[0].label = QStringLiteral("챠트번호");
    s.header.boxes[1].label = QStringLiteral("일련번호");
    s.header.boxes[1].mask = QStringLiteral("&&&&-&&&&");
    s.header.diseaseNameMode = false;
    s.header.titleRect = {3150, 120, 3750, 1050};
    s.footerRect = {};
    s.issueDate = kIssue;
    s.clinic = clinic();
    s.controls = controls();
    s.focus = focus();
    s.afterChartEnter = Ref::mask(1);
    s.chartDown = Ref::mask(1);
    s.afterNumberEnter = Ref::text(1);
    s.firstField = Ref::text(0);
    s.activation.reload = ActivationSpec::Reload::None;
    s.activation.chartFocus = ActivationSpec::ChartFocus::FirstActivation;  // the screen opens on a new sheet
    s.chartEnter.personOnReload = false;  // a certificate opened from the list brings its own patient block
    s.person = {
        {Ref::text(0), PersonEntry::What::Joined, QStringLiteral("Addr1 Addr2")},
        {Ref::text(1), PersonEntry::What::Field, QStringLiteral("Nm")},
        {Ref::mask(7), PersonEntry::What::Field, QStringLiteral("Id")},
        {Ref::text(3), PersonEntry::What::Age},  // nothing when the number gives no birth date
        {Ref::text(2), PersonEntry::What::Sex},
    };
    s.phrases.target = Ref::cell(kOpinion, 0, 1);
    s.phrases.groups = false;
    s.phrases.cursor = PhrasePick::Cursor::First;
    s.listOpen.focus = Ref::text(0);
    s.tabs.monthEvent = TabsSpec::MonthEvent::Advance;
    s.messages.badNumber = QStringLiteral("일련번호를 정확히 입력하세요");
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.captionMarks = false;

    s.fields = fields();
    s.store = fieldStore();
    ListPart list;
    list.columns = {"tt41", "tt10", "tt1"};
    list.spareAll = list.sparePerson = 50;
    s.list = {{list}};

    // printed at once, after every save too, on whichever printer is the default: the school's report or the other
    s.print.ask = false;
    s.print.needsWholeNumber = true;
    s.print.switchPrinter = false;
    s.print.question = {{}, QStringLiteral("진료확인서Ⅱ 출력")};
    PrintPart school = reportFile(QStringLiteral("C:\\Qel\\RPT\\Diag26_1.rpt"), slots());
    school.count = [](V v, C) { return v.checked(kSchool) ? 1 : 0; };
    PrintPart plain = reportFile(QStringLiteral("C:\\Qel\\RPT\\Diag26_2.rpt"), slots());
    plain.count = [](V v, C) { return v.checked(kSchool) ? 0 : 1; };
    s.print.parts = {school, plain};
    return s;
}

}  // namespace qel::cert
