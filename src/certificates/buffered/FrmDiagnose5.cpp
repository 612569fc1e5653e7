/*
 * Describes certificate kind "05" as data and adds two small behaviours to it. kindSpec() takes
 * the sheet that parentsSpec() builds from layout(), then appends this kind's own controls, clinic
 * lines, focus steps, stored fields and print cells; the constructor hands the result to
 * ParentsCertificate. A Ref ties these lists together: the number given to a box in controls() is
 * the one the focus, field and print entries use, so renumbering a box means changing all of them.
 * placeChild() and textKeyUp() work on the live boxes through the same numbers.
 */
#include "FrmDiagnose5.h"

#include "KindMakers.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

using P = ParentsCertificate;

constexpr int kHeight = P::kHeight;
constexpr int row(int n) { return P::row(n); }

// Returns only what this kind adds to the controls of parentsSpec(). The order matters at the end
// of the list, where the last four entries are moved to the footer by position.
std::vector<ControlSpec> controls() {
    // Mask box 13 shares its left edge and row with date box 2 but is 1500 wide against 1800, so
    // 300 of the date box stay uncovered on the right. The mask box holds the date that is saved
    // and printed.
    ControlSpec birth = box(Ref::mask(13), {1965, row(9), 1500, kHeight}, {}, {}, QStringLiteral("####-##-##"));
    birth.atNewSheet = NewSheet::today();
    // whoever delivered the child: the clinic's doctor unless another is written in
    ControlSpec licence = box(Ref::text(FrmDiagnose5::kDelivered), {2430, 1950, 900, 315});
    // {3} and {11} are also the placeholders of the issuing doctor's line in clinic(), so both
    // lines of a new sheet start with the same doctor.
    licence.atNewSheet = NewSheet::text(QStringLiteral("{3}"));
    ControlSpec name = box(Ref::text(FrmDiagnose5::kDelivered + 1), {6300, 1950, 1300, 315});
    name.atNewSheet = NewSheet::text(QStringLiteral("{11}"));
    std::vector<ControlSpec> c = {
        box(Ref::date(2), {1965, row(9), 1800, kHeight}),
        birth,
        box(Ref::text(10), {6215, row(10), 3085, kHeight}, QStringLiteral("성 명"), {4900, row(10), 1300, kHeight}),
        box(Ref::mask(9), {1965, row(14), 4200, kHeight}, QStringLiteral("  7. 산모의  산 아 수"), {0, row(14), 1950, kHeight},
            QStringLiteral("#명중, 생존자 #명, 사망자 #명, 사산자 #태")),
        box(Ref::text(11), {1965, row(15), 3950, kHeight}, QStringLiteral("  8. 출생아의신체상황"), {0, row(15), 1950, kHeight}),
        box(Ref::mask(10), {6915, row(15), 1200, kHeight}, QStringLiteral("몸무게"), {6000, row(15), 900, kHeight}, QStringLiteral("#.## Kg")),
        box(Ref::text(12), {1965, row(16), 7335, kHeight}, QStringLiteral("  9. 출생아의건강상황"), {0, row(16), 1950, kHeight}),
        licence,
        fixedLabel(150, {3360, 1950, 2910, 315}, QStringLiteral("호 조산(의사,한의사,조산사)     성명:"), Bevel::None, Qt::AlignLeft | Qt::AlignVCenter),
        name,
        fixedLabel(151, {7630, 1950, 1500, 315}, QStringLiteral("(서명또는인)"), Bevel::None, Qt::AlignLeft | Qt::AlignVCenter),
    };
    // Eleven entries make i run from 7 to 10: licence box, label 150, name box, label 151. Insert
    // a new body control before these four, as one added after them would push the licence box
    // back into the body. The subtraction is unsigned, so the list must never hold fewer than four
    // entries.
    for (size_t i = c.size() - 4; i < c.size(); ++i) c[i].place = Place::Footer;
    return c;
}

std::vector<ClinicLine> clinic() {
    return {
        clinicLine(0, u"의료기관 주소 : {8} {9}", {300, 1080, 8985, 375}),
        clinicLine(1, u"의료기관 명칭 : {6}    전화 및 FAX : {10}, {355}", {300, 1500, 8985, 375}),
        // the line of whoever delivered the child: its boxes and the rest of its words lie on it
        clinicLine(2, u"조산의사 면허번호 :    제", {300, 1920, 8985, 375}),
        clinicLine(3, u"교부의사 면허번호:제{3}호 교부(의사,한의사,조산사)성명:{11} (서명또는인)", {330, 2340, 8985, 375}),
    };
}

}  // namespace

// Built at the first call and kept for the whole run, so callers may hold the reference. The
// captions number the items 1 to 6, and controls() goes on with 7 to 9.
const ParentsLayout& FrmDiagnose5::layout() {
    static const ParentsLayout l{QStringLiteral("  1. 출생아의        부모"),
                                 QStringLiteral("  2. 산 모 의  주 소"),
                                 QStringLiteral("  3. 출  생   장  소"),
                                 QStringLiteral("  4. 출  생   일  시"),
                                 QStringLiteral("출생아 성 별"),
                                 QStringLiteral("  5. 임  신   기  간"),
                                 QStringLiteral("  6. 다           태"),
                                 11,
                                 12,
                                 9,
                                 8,
                                 Conv::BirthDate,
                                 ParentRule::Birth};
    return l;
}

// Starts from the shared sheet and appends to its lists, so the entries parentsSpec() put there
// stay in place ahead of this kind's own.
KindSpec FrmDiagnose5::kindSpec() {
    KindSpec s = parentsSpec(layout());
    s.sw = QStringLiteral("05");
    s.caption = QStringLiteral("출 생 증 명 서") + QString(53, u' ') +
                QStringLiteral("※ 주의 : 출생신고는 1월이내에 주소지의 읍.면.동사무소에 신고하여야 합니다.");
    s.formTitle = QStringLiteral("출 생 증 명 서");
    s.widthTwips = 15270;
    s.heightTwips = 11130;
    s.clinic = clinic();
    // The loop keeps the returned vector alive until it ends, which makes it valid to move each
    // entry out of it.
    for (ControlSpec& c : controls()) s.controls.push_back(std::move(c));
    // Pairs the calendar of date box 2 with mask box 13, the box that field tt44 and the print
    // cell read.
    s.calendars.push_back({2, Ref::mask(13)});
    s.afterNumberEnter = Ref::text(1);
    // Each pair leads from one box to the next, as in text box 9, mask box 13, mask box 4 for
    // institution, date and time. A new box needs two changes here: the pair that now skips it and
    // one that leads on from it.
    s.focus.insert(s.focus.end(), {
        {Ref::text(8), Ref::text(9)},   {Ref::text(9), Ref::mask(13)},   {Ref::mask(13), Ref::mask(4)},
        {Ref::text(10), {Ctl::Option, 9}}, {Ref::mask(8), Ref::mask(9)}, {Ref::mask(9), Ref::text(11)},
        {Ref::text(11), Ref::mask(10)}, {Ref::mask(10), Ref::text(12)}, {Ref::text(12), Ref::date(3)},
    });
    // The closing 3 and 11 of the deliverer's two fields are the numbers of the placeholders that
    // fill those boxes on a new sheet, so change them together.
    s.fields.insert(s.fields.end(), {
        {"tt5", Ref::text(10), Conv::Text, u"출생아 성명"},
        {"tt9", Ref::mask(9), Conv::Text, u"산모의 산아수"},
        {"tt11", Ref::text(8), Conv::Text, u"출생 장소 (기타)"},
        {"tt38", Ref::text(11), Conv::Text, u"출생아의 신체상황"},
        {"tt39", Ref::text(12), Conv::Text, u"출생아의 건강상황"},
        {"tt44", Ref::mask(13), Conv::BirthDate, u"출생 일자"},
        {"tt46", Ref::mask(10), Conv::Text, u"몸무게"},
        {"tt49", Ref::text(kDelivered), Conv::Text, u"조산의사 면허번호", Ref::none(), 0, 0, nullptr, nullptr, 3},
        {"tt50", Ref::text(kDelivered + 1), Conv::Text, u"조산의사 성명", Ref::none(), 0, 0, nullptr, nullptr, 11},
    });
    s.print = printSpec();
    return s;
}

// Both arguments are worked out before the base class exists, which is possible because kindSpec()
// and layout() are static and touch no member.
FrmDiagnose5::FrmDiagnose5(QWidget* parent) : ParentsCertificate(kindSpec(), layout(), parent) {}

// The name is written even when it is empty, but an empty sex leaves the present choice alone. "남"
// picks position 0 and any other text position 1.
void FrmDiagnose5::placeChild(const ParentRoles::Child& c) {
    setControlText(Ref::text(10), c.name);
    if (!c.sex.isEmpty()) optionGroup(kSex)->choose(c.sex == u"남" ? 0 : 1);
}

// Looks at both parents whichever box the key was released in. With the father's name empty, a
// digit typed into his date of birth is cleared again as the key comes up, so the name has to be
// entered first.
void FrmDiagnose5::textKeyUp(const Ref& box) {
    if (box.index >= kDelivered) return;  // the deliverer's two boxes are the footer's, not the form's
    // any key released in a box of the form: a parent without a name has no date of birth and no age either
    for (const ParentBoxes& p : {father(layout()), mother(layout())})
        if (controlText(p.name).isEmpty()) {
            setControlText(p.birth, QString());
            setControlText(p.age, QString());
        }
}

}  // namespace qel::cert
