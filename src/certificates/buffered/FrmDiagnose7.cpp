/*
 * Describes certificate kind "07" as data on top of the same shared parents' sheet as the birth
 * certificate. kindSpec() extends what parentsSpec() makes from layout() with three option groups,
 * their text boxes, the clinic lines and the print cells, and the constructor passes it on; no
 * behaviour is overridden. The option numbers 15 to 23 run on through the three groups and are
 * repeated in the focus steps, the stored fields and the print cells, so these must change
 * together.
 */
#include "FrmDiagnose7.h"

#include "KindMakers.h"

namespace qel::cert {

namespace {

using P = ParentsCertificate;

constexpr int kHeight = P::kHeight;
constexpr int row(int n) { return P::row(n); }

std::vector<ControlSpec> controls() {
    // The captions in the list below are made from left to right, so they take the panels 200, 201
    // and 202 in that order. A caption put between them shifts the numbers after it.
    ItemCaptions item(P::kBody, 200, 1950);  // the stillbirth's own captions: DiagPanel(200) on
    // the date of the stillbirth is typed into its date box (its calendar writes there too)
    ControlSpec date = box(Ref::date(2), {1965, row(9), 1800, kHeight});
    // No date is proposed on a new sheet; it has to be entered.
    date.atNewSheet = NewSheet::empty();
    std::vector<ControlSpec> c = {
        date,
        item(QStringLiteral("혈액검사"), 10, 1, 4900, 1300),
        item(QStringLiteral("7.사 산 의  종 별"), 14, 2),
        box(Ref::text(10), {1965, row(16), 7335, kHeight}, QStringLiteral("8.자연 사산의 원인"), {0, row(16), 1950, kHeight}),
        item(QStringLiteral("9.인공임신중절을 위한 이유"), 17, 2),
    };
    // Receives the right end of an option row, so that a text box can fill the rest of the line up
    // to 9300, the right edge of text box 10 (1965 + 7335). An end of 5000 would give a box 4300
    // wide. Each box must be added before the next row overwrites the value.
    int end = 0;
    append(c, optionRow(15, P::kBlood, 6215, row(10), P::captions(15, 16), kHeight));
    // Options 17 to 19 and, on the next row, 20 and 21 share one group, so the five stay a single
    // choice although they fill two lines. The reasons 22 and 23 are split over two rows in the
    // same way.
    append(c, optionRow(17, P::kKind, 1965, row(14), P::captions(17, 19), kHeight));
    append(c, optionRow(20, P::kKind, 1965, row(15), P::captions(20, 21), kHeight, 90, &end));
    c.push_back(box(Ref::text(9), {end, row(15), 9300 - end, kHeight}));
    append(c, optionRow(22, P::kReason, 1965, row(17), P::captions(22, 22), kHeight, 90, &end));
    c.push_back(box(Ref::text(11), {end, row(17), 9300 - end, kHeight}));
    append(c, optionRow(23, P::kReason, 1965, row(18), P::captions(23, 23), kHeight));
    return c;
}

std::vector<ClinicLine> clinic() {
    // the clinic's doctor attended the delivery; the issuing doctor's line is filled in by hand
    return {
        clinicLine(0, u"의료기관 주소 : {8} {9}", {300, 1080, 8985, 375}),
        clinicLine(1, u"        명칭 : {6}    전화 및 FAX : {10}, {355}", {300, 1500, 8985, 375}),
        clinicLine(2, u"면 허 번 호  : 제 {3}호 조산(의사,한의사,조산사)    성명 : {11}  (서명 또는 인)", {300, 1920, 8985, 375}),
        clinicLine(3, u"면 허 번 호  : 제       호 교부(의사,한의사,조산사)    성명 :         (서명 또는 인)", {330, 2340, 8985, 375}),
    };
}

}  // namespace

// The values are matched by position, and several neighbours are plain integers, so two swapped
// numbers would still compile. Compared with the birth certificate, this layout has -1 in the
// fourth number, keeps its date as text and adds a closing 3.
const ParentsLayout& FrmDiagnose7::layout() {
    static const ParentsLayout l{QStringLiteral("1.사산아의 부모"),
                                 QStringLiteral("2.사산아부모의주소"),
                                 QStringLiteral("3.사  산   장  소"),
                                 QStringLiteral("4.사  산   일  시"),
                                 QStringLiteral("사산아 성 별"),
                                 QStringLiteral("5.임  신   기  간"),
                                 QStringLiteral("6.다           태"),
                                 9,
                                 10,
                                 8,
                                 -1,
                                 Conv::Text,
                                 ParentRule::Stillbirth,
                                 3};
    return l;
}

KindSpec FrmDiagnose7::kindSpec() {
    KindSpec s = parentsSpec(layout());
    s.sw = QStringLiteral("07");
    s.caption = QStringLiteral("사산(사태)증명서");
    s.formTitle = QStringLiteral("사산(사태)증명서");
    s.header.titleRect = {3150, 120, 4500, 1050};
    s.widthTwips = 15315;
    s.heightTwips = 11145;
    s.clinic = clinic();
    for (ControlSpec& c : controls()) s.controls.push_back(std::move(c));
    // Registers the groups whose buttons controls() laid out; a further group needs an entry here
    // as well as its rows there.
    for (int g : {kBlood, kKind, kReason}) s.optionGroups.push_back({g, {}, -1, true});
    // The steps into a group aim at its first option: 17 for the kind, 22 for the reason. Date box
    // 2 takes the place that a mask box has in the birth certificate's chain.
    s.focus.insert(s.focus.end(), {
        {Ref::text(8), Ref::date(2)},    {Ref::date(2), Ref::mask(4)},    {Ref::mask(8), {Ctl::Option, 17}},
        {Ref::text(9), {Ctl::Option, 22}}, {Ref::text(10), Ref::date(3)},
    });
    // The number given to groupField() is the last option of the group: 16 for 15 to 16, 21 for 17
    // to 21, 23 for 22 to 23. Adding an option at the end of a group means raising it.
    s.fields.insert(s.fields.end(), {
        {"tt13", Ref::text(9), Conv::Text, u"사산의 종별 (기타)"},
        {"tt14", Ref::text(10), Conv::Text, u"자연 사산의 원인"},
        {"tt15", Ref::text(11), Conv::Text, u"인공임신중절의 병명"},
        {"tt44", Ref::date(2), Conv::Text, u"사산 일자"},
        groupField("tn5", kBlood, 16, u"혈액검사"),
        groupField("tn6", kKind, 21, u"사산의 종별"),
        groupField("tn7", kReason, 23, u"인공임신중절의 이유"),
    });
    s.print = printSpec();
    return s;
}

FrmDiagnose7::FrmDiagnose7(QWidget* parent) : ParentsCertificate(kindSpec(), layout(), parent) {}

}  // namespace qel::cert
