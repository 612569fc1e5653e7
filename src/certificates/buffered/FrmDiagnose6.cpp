/*
 * Describes certificate kind "06" wholly as data: the class overrides nothing, and its constructor
 * passes kindSpec() straight to Diag_Form. The spec sets the window, the boxes, the order of the
 * focus, the stored fields and the printed cells in turn. Those lists meet in the Ref numbers and
 * the tick constants, so a box that is renumbered in one must be renumbered in the others.
 */
#include "FrmDiagnose6.h"

#include "KindMakers.h"

namespace qel::cert {

namespace {

// Each number names the tick control, its stored field and the value that v.checked() reads at
// printing, so the constants keep screen, record and paper in step.
constexpr int kChest = 0, kUrine = 1, kOther = 2;  // the ticks of the tests done
// Fixed texts start at 20 to stay clear of panels 0 to 3; the two labels of the tests below take
// 22 and 23.
constexpr int kStatement = 20, kGround = 21;        // the fixed texts (the clinic block is DiagPanel(0) to (3))

using V = const SheetValues&;
using C = const PrintContext&;

}  // namespace

// Fills a fresh KindSpec rather than a shared one, so a setting not touched here keeps the default
// of its type.
KindSpec FrmDiagnose6::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("06");
    s.caption = QStringLiteral("건 강 진 단 서");
    s.formTitle = QStringLiteral("건 강 진 단 서");
    s.widthTwips = 15285;
    s.heightTwips = 11175;
    // The header box is picked by position, so this relies on the default header having at least
    // three boxes in their usual order.
    s.header.boxes[2].label = QStringLiteral("주민번호");
    s.header.diseaseNameMode = false;
    s.footerCaption = QStringLiteral("  위와 같이 진단함.");
    // Date box 3 is also the last stop of the focus chain before it returns to the birth date, and
    // the date printed at row 24.
    s.issueDate = Ref::date(3);
    s.issueDateRect = {1770, 690, 1515, 375};

    // Mask box 4 shares its corner with date box 0 but is 285 narrower, which leaves the right end
    // of the date box uncovered. The address caption is 720 high because it stands beside two
    // lines of 360, text boxes 2 and 3. The ticks and text box 7 lie within the rectangle of
    // sunken panel 23 and come after it in the list.
    s.controls = {
        box(Ref::text(0), {1410, 1905, 1395, 375}, QStringLiteral(" 1.성    명"), {0, 1905, 1395, 375}),
        box(Ref::text(1), {3570, 1905, 645, 375}, QStringLiteral("2.성별"), {2820, 1905, 735, 375}),
        box(Ref::date(0), {5400, 1905, 1845, 375}),
        box(Ref::mask(4), {5400, 1905, 1560, 375}, QStringLiteral("3.생년월일"), {4230, 1905, 1155, 375}, QStringLiteral("####-##-##")),
        box(Ref::mask(3), {8190, 1905, 1155, 375}, QStringLiteral("연 령"), {7260, 1905, 915, 375}, QStringLiteral("만###세")),
        box(Ref::text(2), {1410, 2265, 7935, 360}, QStringLiteral(" 5.주    소"), {0, 2265, 1395, 720}),
        box(Ref::text(3), {1410, 2625, 4665, 360}),
        box(Ref::text(4), {6780, 2625, 2565, 360}, QStringLiteral("전화:"), {6090, 2625, 675, 360}),
        fixedLabel(kStatement, {0, 3060, 9345, 1440},
                   QStringLiteral(" 위 사람은 활동성폐결핵, 정신병, 마약류의 중독증 등의 증상이 없으며 농자(聾者), 아자(啞者),맹자(盲者),"
                                  "불구폐질자, 마약, 대마 또는 향정신성 의약품 중독자, 기타 유독물질 중독자가 아님을 증명함."),
                   Bevel::Raised, Qt::AlignLeft | Qt::AlignVCenter),
        fixedLabel(kGround, {0, 4560, 9345, 450}, QStringLiteral("위의 판단은 진단일 현재의 이학적 검사와 아래에 표시한 검사의 결과에 근거한 것임."),
                   Bevel::Raised, Qt::AlignLeft | Qt::AlignVCenter),
        box(Ref::text(5), {1410, 5100, 7935, 375}, QStringLiteral("비    고"), {0, 5100, 1395, 375}),
        box(Ref::text(6), {1410, 5535, 4665, 375}, QStringLiteral("용    도"), {0, 5535, 1395, 375}),
        box(Ref::date(1), {7380, 5535, 1965, 375}, QStringLiteral("진 단 일"), {6090, 5535, 1275, 375}),
        fixedLabel(22, {0, 5970, 2400, 1380}, QStringLiteral("진단을 위해 시행한 검사")),
        fixedLabel(23, {2415, 5970, 6930, 1380}, {}, Bevel::Sunken),
        tick(kChest, {2550, 6180, 2280, 345}, QStringLiteral("흉부X-선 검사")),
        tick(kUrine, {5010, 6180, 2280, 345}, QStringLiteral("일반뇨검사")),
        tick(kOther, {2550, 6780, 1455, 345}, QStringLiteral("기타(명시:")),
        box(Ref::text(7), {4020, 6765, 5190, 375}),
    };
    s.calendars = {{0, Ref::mask(4)}};  // the birth date's calendar
    // The chain comes in two pieces. The first runs from mask box 2 through the patient, the
    // remarks and the purpose to the first tick; the second starts at text box 7 and goes by the
    // issue date back to the birth date. Date box 0 and mask box 4 both lead to the age, since
    // they stand for the same item.
    s.focus = {
        {Ref::mask(2), Ref::text(0)}, {Ref::text(0), Ref::text(1)}, {Ref::text(1), Ref::mask(4)},
        {Ref::mask(4), Ref::mask(3)}, {Ref::mask(3), Ref::text(2)}, {Ref::text(2), Ref::text(3)},
        {Ref::text(3), Ref::text(4)}, {Ref::text(4), Ref::text(5)}, {Ref::text(5), Ref::text(6)},
        {Ref::text(6), Ref::date(1)}, {Ref::date(1), Ref::check(kChest)}, {Ref::text(7), Ref::date(3)},
        {Ref::date(3), Ref::mask(4)}, {Ref::date(0), Ref::mask(3)},
    };
    // Chart number, down key and first field all lead to the name, the first box of the body.
    s.afterChartEnter = Ref::text(0);
    s.chartDown = Ref::text(0);
    s.firstField = Ref::text(0);
    // the phrase book is there to keep, not to write from: no grid takes its phrases
    s.phrases.rule = PhrasePick::Rule::None;
    s.phrases.headingToggles = false;
    s.messages.badNumber = QStringLiteral("년번호를 정확히 입력하세요!");
    s.messages.badNumberTitle = QStringLiteral("확인");
    s.messages.badNumberWarns = true;
    s.messages.deleteTitle = QStringLiteral("자료삭제");

    // The patient block's fields come first and this kind's own are appended. The ticks go through
    // Conv::CheckTruth, while the diagnosis date is kept as text. Text box 7 has a field of its
    // own, so its words are stored apart from the state of the third tick.
    s.fields = patientBlockFields(u"성명", u"주민번호");
    s.fields.insert(s.fields.end(), {
        {"tt31", Ref::text(5), Conv::Text, u"비고"},
        {"tt32", Ref::text(6), Conv::Text, u"용도"},
        {"tt33", Ref::text(7), Conv::Text, u"기타 검사"},
        {"tt41", Ref::date(1), Conv::Text, u"진단일"},
        {"tn1", Ref::check(kChest), Conv::CheckTruth, u"흉부X-선 검사"},
        {"tn2", Ref::check(kUrine), Conv::CheckTruth, u"일반뇨검사"},
        {"tn3", Ref::check(kOther), Conv::CheckTruth, u"기타 검사"},
    });

    s.print.question = {QStringLiteral("건강진단서를 출력 합니다."), QStringLiteral("건강진단서 출력")};
    // The cells start with the patient block, matching the fields above, and the lambdas added
    // here capture nothing, so they can outlive this function.
    std::vector<PrintCell> cells = patientBlockCells();
    cells.insert(cells.end(), {
        textCell(3, 17, Ref::text(5)),
        textCell(3, 18, Ref::text(6)),
        textCell(8, 18, Ref::date(1)),
        {3, 19, [](V v, C) {
             // The names of the tests are printed whether ticked or not; the mark in front of each
             // tells which were done.
             return mark(v.checked(kChest)) + QStringLiteral(" 흉부 X-선 검사") + QString(10, u' ') + mark(v.checked(kUrine)) +
                    QStringLiteral(" 일반뇨검사");
         }},
        {3, 20, [](V v, C) { return mark(v.checked(kOther)) + QStringLiteral(" 기 타(명시: ") + trimmedText(v, Ref::text(7)) + u')'; }},
        typedCell(4, 24, Ref::date(3)),  // as the box gives it
    });
    for (int i = 0; i < 4; ++i) cells.push_back(clinicCell(3, 26 + 2 * i, i));
    s.print.parts = {layoutSheet(std::move(cells))};
    return s;
}

// The spec is complete before the base class is built, as kindSpec() is static and needs no
// object.
FrmDiagnose6::FrmDiagnose6(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
