/*
 * Describes the death certificate form entirely as data: kindSpec() gathers the controls, clinic
 * lines, focus order and field map built by the helpers above it, and the constructor passes the
 * result to Diag_Form. The body is laid out on numbered rows of equal height, so positions are
 * given as row numbers instead of coordinates. One table of captions, indexed by option button,
 * serves both the screen and the print through optionCaption(). The Group ranges of the header tie
 * buttons, captions and stored fields together, so a button added or moved has to be followed
 * through all of them.
 */
#include "FrmDiagnose4.h"

#include "KindMakers.h"

namespace qel::cert {

namespace {

using G = FrmDiagnose4::Group;

// Rows are 310 twips apart and boxes 300 high, which leaves 10 between one row and the next.
constexpr int kRow = 310, kHeight = 300;
constexpr BodyRows kBody{1905, kRow, kHeight};
constexpr int row(int n) { return kBody.y(n); }  // the body's rows, from 1
constexpr int kField = 1305;  // where the boxes start, right of the item captions

// The position in this table is the index of the option button, and each source line is one group:
// 0 to 6, 7 to 9, 10 to 16, 17 to 23, 24 to 31, 32 and 33. Inserting a caption shifts all later
// ones, so the ranges in the header must move with it.
const char16_t* const kCaptions[] = {
    u"①주택내", u"②의료기관", u"③시설기관(양로원,고아원등)", u"④D.O.A", u"⑤산업장", u"⑥공로(도로,차도)", u"⑦기타",
    u"①병사", u"②외인사", u"③기타 및 불상",
    u"㉮교통사고", u"㉯불의의 중독", u"㉰불의의 추락", u"㉱불의의 익사", u"㉲자살", u"㉳타살", u"㉴기타 사고사",
    u"①교통사고", u"②불의의 중독", u"③불의의 추락", u"④불의의 익사", u"⑤자살(방법기술)", u"⑥타살", u"⑦기타",
    u"①주택내", u"②공공건물", u"③산업장", u"④공로(도로,차도)", u"⑤휴양지", u"⑥시설기관(양로원,고아원등)", u"⑦기타", u"⑧잘모름",
    u"㉮근무중", u"㉯근무 이외의 시간",
};

QStringList captions(int first, int last) { return captionRange(&FrmDiagnose4::optionCaption, first, last); }

// Option buttons first..last of `g` side by side from x on body row n; `endX` where they end.
void options(std::vector<ControlSpec>& into, const G& g, int first, int last, int x, int n, int* endX = nullptr) {
    // Only the group number is taken from g; first and last may cover a part of it. That lets a
    // group run over several rows and still be one group, as the place of death does on rows 7 and
    // 8.
    append(into, optionRow(first, g.group, x, row(n), captions(first, last), kHeight, 45, endX));
}

std::vector<ControlSpec> controls() {
    // Panel numbers are handed out from 100 as item is called. The calls stand in a braced list,
    // which C++ evaluates from left to right, so the order of the list decides the numbers, and a
    // caption put in the middle renumbers those after it.
    ItemCaptions item(kBody, 100, 1290);  // the body's captions: DiagPanel(100) on
    ControlSpec autopsy = tick(FrmDiagnose4::kAutopsy, {7000, 420, 1800, 300}, QStringLiteral("사체검안서"));
    autopsy.place = Place::Header;
    ControlSpec accidentDate = box(Ref::date(FrmDiagnose4::kAccidentDate), {2620, row(18), 1650, kHeight});
    // The print depends on an empty date here: it then writes the accident's time alone.
    accidentDate.atNewSheet = NewSheet::empty();  // no accident until one is typed
    ControlSpec issue = box(Ref::date(3), {6900, 150, 1650, 315}, QStringLiteral("발 행 일 자"), {5400, 150, 1485, 315});
    issue.place = Place::Footer;
    // The full-width boxes share a right edge at 9300, for example 1305 + 7995, 1920 + 7380 and
    // 3845 + 5455. When a box starts further right its width has to shrink by the same amount.
    std::vector<ControlSpec> c = {
        autopsy,
        box(Ref::text(0), {kField, row(1), 1800, kHeight}, QStringLiteral(" 1.성     명"), {0, row(1), 1290, kHeight}),
        box(Ref::text(1), {3935, row(1), 600, kHeight}, QStringLiteral("2.성별"), {3120, row(1), 800, kHeight}),
        box(Ref::mask(2), {6170, row(1), 2000, kHeight}, QStringLiteral("3.주민등록번호"), {4550, row(1), 1605, kHeight},
            QStringLiteral("&&&&&&-&&&&&&&")),
        box(Ref::date(0), {kField, row(2), 1800, kHeight}),
        box(Ref::mask(7), {kField, row(2), 1500, kHeight}, QStringLiteral(" 4.실제생년월"), {0, row(2), 1290, kHeight},
            QStringLiteral("####-##-##")),
        box(Ref::text(2), {3935, row(2), 5365, kHeight}, QStringLiteral("5.직업"), {3120, row(2), 800, kHeight}),
        box(Ref::text(3), {kField, row(3), 7995, kHeight}, QStringLiteral(" 6.본     적"), {0, row(3), 1290, kHeight}),
        box(Ref::text(4), {kField, row(4), 7995, kHeight}, QStringLiteral(" 7.주     소"), {0, row(4), 1290, kHeight}),
        box(Ref::mask(3), {kField, row(5), 1700, kHeight}, QStringLiteral(" 8.발병 일시"), {0, row(5), 1290, kHeight},
            QStringLiteral("####년##월##일")),
        tick(FrmDiagnose4::kOnsetUnknown, {3035, row(5), 700, kHeight}, QStringLiteral("미상")),
        box(Ref::mask(4), {4850, row(5), 2350, kHeight}, QStringLiteral("9.사망일시"), {3750, row(5), 1085, kHeight},
            QStringLiteral("####년##월##일 ##시##분")),
        tick(FrmDiagnose4::kEstimated, {7230, row(5), 700, kHeight}, QStringLiteral("추정")),
        box(Ref::mask(5), {8445, row(5), 855, kHeight}, QStringLiteral("기간"), {7930, row(5), 500, kHeight}, QStringLiteral("####일")),
        item(QStringLiteral("10.사망 장소"), 6, 3),
        item(QStringLiteral("주소"), 6, 1, kField, 600),
        box(Ref::text(5), {1920, row(6), 7380, kHeight}),
        item(QStringLiteral("장소"), 7, 2, kField, 600),
        item(QStringLiteral("11.사망 종류"), 9, 3),
        item(QStringLiteral("12.사망의원인*(나)(다)에는(가)와 직접의학적 인과관계가 명확한것만을 기입한다."), 12, 4, 0, 2000),
        item(QStringLiteral("I"), 12, 3, 2015, 300),
        box(Ref::text(7), {3845, row(12), 5455, kHeight}, QStringLiteral("㈎직 접  사 인"), {2330, row(12), 1500, kHeight}),
        box(Ref::text(8), {3845, row(13), 5455, kHeight}, QStringLiteral("㈏중간 선행사인"), {2330, row(13), 1500, kHeight}),
        box(Ref::text(9), {3845, row(14), 5455, kHeight}, QStringLiteral("㈐선 행  사 인"), {2330, row(14), 1500, kHeight}),
        item(QStringLiteral("II"), 15, 1, 2015, 300),
        box(Ref::text(10), {4745, row(15), 4555, kHeight}, QStringLiteral("I과 관계없는 기타의 신체사항"), {2330, row(15), 2400, kHeight}),
        box(Ref::text(11), {kField, row(16), 4900, kHeight}, QStringLiteral("수술 소견"), {0, row(16), 1290, kHeight}),
        box(Ref::date(1), {7040, row(16), 1800, kHeight}),
        box(Ref::mask(8), {7040, row(16), 1500, kHeight}, QStringLiteral("수술일"), {6220, row(16), 805, kHeight}, QStringLiteral("####-##-##")),
        box(Ref::text(12), {kField, row(17), 7995, kHeight}, QStringLiteral("해부 소견"), {0, row(17), 1290, kHeight}),
        item(QStringLiteral("13.외인사의 추 가 사 항"), 18, 7),
        item(QStringLiteral("사고발생일시"), 18, 1, kField, 1300),
        accidentDate,
        box(Ref::mask(6), {4285, row(18), 3100, kHeight}, {}, {}, QStringLiteral("##시 ##분(24시각제에 한함.)")),
        tick(FrmDiagnose4::kAccidentUnknown, {7400, row(18), 700, kHeight}, QStringLiteral("미상")),
        item(QStringLiteral("사고 종류"), 19, 2, kField, 1300),
        box(Ref::text(13), {4600, row(20), 1500, kHeight}),
        box(Ref::text(14), {8100, row(20), 1200, kHeight}),
        item(QStringLiteral("사고발생 장소 및  상    황"), 21, 4, kField, 1000),
        item(QStringLiteral("주소"), 21, 1, 2320, 420),
        box(Ref::text(15), {2755, row(21), 6545, kHeight}),
        item(QStringLiteral("장소"), 22, 2, 2320, 420),
        item(QStringLiteral("상황"), 24, 1, 2320, 420),
        issue,
    };
    options(c, FrmDiagnose4::kPlace, 0, 3, 1920, 7);
    // Receives the x where a run of buttons ends, so that the free text of "기타" can start right
    // behind its button.
    int end = 0;
    options(c, FrmDiagnose4::kPlace, 4, 6, 1920, 8, &end);
    // The width is what remains up to the common right edge at 9300, so longer captions make this
    // box narrower and do not push it out of the form.
    c.push_back(box(Ref::text(6), {end, row(8), 9300 - end, kHeight}));
    options(c, FrmDiagnose4::kKind, 7, 9, kField, 9);
    // The causes belong to "외인사" and start at 1920, to the right of the kinds, on the two rows
    // below them.
    options(c, FrmDiagnose4::kCause, 10, 13, 1920, 10);
    options(c, FrmDiagnose4::kCause, 14, 16, 1920, 11);
    options(c, FrmDiagnose4::kAccident, 17, 20, 2620, 19);
    // Button 21 has a call of its own because the box for its method follows it on the same row,
    // from 4600 to 6100; buttons 22 and 23 go on at 6150.
    options(c, FrmDiagnose4::kAccident, 21, 21, 2620, 20);
    options(c, FrmDiagnose4::kAccident, 22, 23, 6150, 20);
    options(c, FrmDiagnose4::kAccidentPlace, 24, 28, 2755, 22);
    // Overwrites end with the position for this row, so the box on the next line must come after
    // this call.
    options(c, FrmDiagnose4::kAccidentPlace, 29, 30, 2755, 23, &end);
    // Stops at 8190 and not at 9300, because the last button of the group stands at 8250 on the
    // same row.
    c.push_back(box(Ref::text(16), {end, row(23), 8190 - end, kHeight}));
    options(c, FrmDiagnose4::kAccidentPlace, 31, 31, 8250, 23);
    options(c, FrmDiagnose4::kSituation, 32, 33, 2755, 24);
    return c;
}

std::vector<ClinicLine> clinic() {
    // in the order of their indices: a print reads line i of the block as DiagPanel(i)
    return {
        clinicLine(0, u"의료기관 주소:{8} {9}", {300, 540, 8730, 285}),
        clinicLine(1, u"○진찰(검안) 의사", {300, 1140, 1800, 285}),
        clinicLine(2, u"면허번호  제 {3}호", {2115, 1140, 2500, 285}),
        clinicLine(3, u"성명 : {11}  (서명 또는 인)", {300, 1440, 4315, 285}),
        clinicLine(4, u"○교부한 의사", {4715, 1140, 1800, 285}),
        clinicLine(5, u"면허번호  제 {3}호", {6530, 1140, 2500, 285}),
        clinicLine(6, u"성명 : {11}  (서명 또는 인)", {4715, 1440, 4315, 285}),
        clinicLine(7, u"명칭: {6}    전화 및 FAX : {10}, {355}", {300, 840, 8730, 285}),
    };
}

std::vector<FocusStep> focus() {
    // Makes a target from an option button's index, counted over all groups and not within one.
    const auto o = [](int i) { return Ref{Ctl::Option, i}; };
    // The text and mask boxes enter each group at its first button: 0, 7, 10, 17, 24 and 32. These
    // numbers are written out here, so they must be changed by hand if the ranges in the header
    // change. The steps that leave the option buttons are not in this table.
    return {
        {Ref::mask(2), Ref::mask(7)},  {Ref::mask(3), Ref::mask(4)},  {Ref::mask(4), Ref::text(5)},  {Ref::mask(5), o(10)},
        {Ref::mask(6), o(17)},         {Ref::mask(7), Ref::text(2)},
        {Ref::text(0), Ref::text(1)},  {Ref::text(1), Ref::mask(2)},  {Ref::text(2), Ref::text(3)},  {Ref::text(3), Ref::text(4)},
        {Ref::text(4), Ref::mask(3)},  {Ref::text(5), o(0)},          {Ref::text(6), o(7)},          {Ref::text(7), Ref::text(8)},
        {Ref::text(8), Ref::text(9)},  {Ref::text(9), Ref::mask(5)},  {Ref::text(10), Ref::text(11)}, {Ref::text(11), Ref::mask(8)},
        // the anatomy findings go straight on to the accident's time; the accident's date, reached by mouse, too
        {Ref::text(12), Ref::mask(6)}, {Ref::date(FrmDiagnose4::kAccidentDate), Ref::mask(6)},
        {Ref::text(13), Ref::text(14)}, {Ref::text(14), Ref::text(15)}, {Ref::text(15), o(24)},       {Ref::text(16), o(32)},
        {Ref::date(3), Ref::mask(7)},
    };
}

// Most entries tie one column to one control. In "tt3", "tt7" and "tt38" a tick and a mask box
// share a column, so neither can be moved to another index without the other. The six "tn" entries
// take their ranges from the Group constants.
FieldMap fields() {
    using F = FrmDiagnose4;
    // The names follow the numbers of the ticks, 2 and 3; both mean that a time is not known, the
    // first for the onset, the second for the accident.
    const Ref check2 = Ref::check(FrmDiagnose4::kOnsetUnknown), check3 = Ref::check(FrmDiagnose4::kAccidentUnknown);
    return {
        {"tt1", Ref::check(FrmDiagnose4::kAutopsy), Conv::CheckText, u"사체검안서"},
        {"tt2", Ref::text(0), Conv::Text, u"성명"},
        {"tt3", check2, Conv::UnknownOr, u"발병 일시", Ref::mask(3), 8, 0, u"미상"},
        {"tt5", Ref::text(1), Conv::Text, u"성별"},
        {"tt6", Ref::mask(5), Conv::Text, u"기간"},
        {"tt7", check3, Conv::UnknownOr, u"사고발생 시각", Ref::mask(6), 0, 0, u"미상"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(6), Conv::Text, u"사망 장소 (기타)"},
        {"tt12", Ref::text(7), Conv::Text, u"직접 사인"},
        {"tt13", Ref::text(8), Conv::Text, u"중간 선행사인"},
        {"tt14", Ref::text(9), Conv::Text, u"선행 사인"},
        {"tt15", Ref::text(10), Conv::Text, u"기타의 신체사항"},
        {"tt16", Ref::text(11), Conv::Text, u"수술 소견"},
        {"tt17", Ref::text(12), Conv::Text, u"해부 소견"},
        {"tt18", Ref::text(13), Conv::Text, u"자살 방법"},
        {"tt19", Ref::text(14), Conv::Text, u"사고 종류 (기타)"},
        {"tt20", Ref::text(16), Conv::Text, u"사고발생 장소 (기타)"},
        {"tt31", Ref::text(3), Conv::Text, u"본적"},
        {"tt32", Ref::text(4), Conv::Text, u"주소"},
        {"tt33", Ref::text(5), Conv::Text, u"사망 장소 주소"},
        {"tt34", Ref::text(15), Conv::Text, u"사고발생 장소 주소"},
        {"tt36", Ref::text(2), Conv::Text, u"직업"},
        {"tt38", Ref::check(FrmDiagnose4::kEstimated), Conv::Suffix, u"사망일시", Ref::mask(4), 0, 0, u"추정"},
        {"tt39", Ref::mask(2), Conv::Text, u"주민등록번호"},
        {"tt40", Ref::date(FrmDiagnose4::kAccidentDate), Conv::Text, u"사고발생 일자"},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tt44", Ref::mask(7), Conv::BirthDate, u"실제생년월일"},
        {"tt45", Ref::mask(8), Conv::BirthDate, u"수술일"},
        optionIndexField("tn1", F::kPlace.group, F::kPlace.first, F::kPlace.last, u"사망 장소"),
        optionIndexField("tn2", F::kKind.group, F::kKind.first, F::kKind.last, u"사망 종류"),
        optionIndexField("tn3", F::kCause.group, F::kCause.first, F::kCause.last, u"외인사의 종류"),
        optionIndexField("tn4", F::kAccident.group, F::kAccident.first, F::kAccident.last, u"사고 종류"),
        optionIndexField("tn5", F::kAccidentPlace.group, F::kAccidentPlace.first, F::kAccidentPlace.last, u"사고발생 장소"),
        optionIndexField("tn6", F::kSituation.group, F::kSituation.first, F::kSituation.last, u"상황"),
    };
}

}  // namespace

// Any index outside 0 to 33 gives an empty string, so a caller may ask past either end without
// reading outside the table. The size is cast to int to keep the comparison signed.
QString FrmDiagnose4::optionCaption(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kCaptions)) ? QString::fromUtf16(kCaptions[index]) : QString();
}

KindSpec FrmDiagnose4::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("04");
    s.caption = QStringLiteral("사망진단서") + QString(58, u' ') +
                QStringLiteral("※주의: 사망신고는 1월내에 관할 구청.시청.읍.면.동사무소에 신고하여야합니다.");
    s.formTitle = QStringLiteral("사 망 진 단 서");
    s.widthTwips = 15300;
    s.heightTwips = 11130;
    // Must take away the last header box only, since controls() supplies mask box 2 itself, with
    // its own place and mask.
    s.header.boxes.pop_back();  // the registration number is the body's
    s.header.diseaseNameMode = false;
    // The 24 body rows of 310 twips from 1905 reach down to 9345, so the footer at 9360 begins
    // right below them. One more row would run into it.
    s.footerRect = {0, 9360, 9330, 1770};
    s.footerCaption = QStringLiteral("  위와 같이 진단함.");
    s.issueDate = Ref::date(3);
    s.clinic = clinic();
    s.controls = controls();
    // Each pair is a date box and the mask box that lies over it at the same corner. The mask
    // boxes are 1500 wide and the date boxes 1800, so 300 twips of the date box stay uncovered at
    // the right.
    s.calendars = {{0, Ref::mask(7)}, {1, Ref::mask(8)}};
    // All six Group constants are listed by hand; a new group has to be added here as well as in
    // controls() and fields().
    for (const G& g : {kPlace, kKind, kCause, kAccident, kAccidentPlace, kSituation}) s.optionGroups.push_back({g.group, {}, -1, true});
    s.textsSelectOnFocus = true;
    s.focus = focus();
    // Enter leads from the chart number to mask box 1 and from there to the patient's name, the
    // first field of the body.
    s.afterChartEnter = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);
    using W = PersonEntry::What;
    s.person = {
        {Ref::text(0), W::Field, QStringLiteral("Nm")},
        {Ref::text(4), W::Joined, QStringLiteral("Addr1 Addr2")},
        {Ref::text(5), W::Text, QStringLiteral("{8}{9}")},
        {Ref::mask(2), W::Field, QStringLiteral("Id")},
        {Ref::mask(7), W::Birth, {}, {}, true},
        {Ref::text(1), W::Sex, {}, {}, true},
    };
    s.phrases.rule = PhrasePick::Rule::None;
    s.phrases.headingToggles = false;
    s.fields = fields();
    s.print = printSpec();
    return s;
}

FrmDiagnose4::FrmDiagnose4(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

}  // namespace qel::cert
