/*
 * Builds the form table that two certificates about a birth share, fills in the parents and
 * supplies the common print cells. parentsSpec gathers the controls, focus steps and field map
 * from one ParentsLayout, and the constructor keeps a copy of that layout for the work at run
 * time. When a person is filled in, the record is split into parents and child, and a parent's age
 * is then worked out from the date of birth box. One running number per option button ties
 * captions, groups, stored fields and print together, so a change to it must be carried through
 * them all.
 */
#include "ParentsCertificate.h"

#include "KindMakers.h"
#include "PersonValues.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/text/Age.h"
#include "platform/text/NumberText.h"
#include "platform/text/VbText.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

using P = ParentsCertificate;

constexpr int kField = 1965;  // where the boxes start, right of the items' captions
constexpr int kHeight = P::kHeight;
constexpr int row(int n) { return P::row(n); }

// The position in this table is the option button's number, and kFirst cuts the table into groups
// at 0, 6, 9, 11, 15, 17 and 22. A caption put in or taken out moves the buttons after it, so
// kFirst and the ranges given to captions and groupField must move with it.
const char16_t* const kCaptions[] = {
    u"①자가", u"②병원", u"③의원", u"④모자보건센타", u"⑤조산소", u"⑦기타",
    u"남", u"여", u"불상",
    u"①쌍태", u"②삼태",
    u"①제1아", u"②제2아", u"③제3아", u"④제4아",
    // the stillbirth's: the blood test, the kind of stillbirth, the reason of an induced abortion
    u"① 수", u"②불수",
    u"①자연사산 인공임신중절", u"②기계적", u"③약제적", u"④<삭제>", u"⑤기타",
    u"①의학적 이유에 의한것(병명)", u"②의학적 이유에 의하지 아니한 것",
};


// A parent's row: the name, the date of birth over its calendar, the age, the occupation.
void parentRow(std::vector<ControlSpec>& c, const ParentBoxes& p, int n, const QString& who, int occupation) {
    c.push_back(box(p.name, {2700, row(n), 1350, kHeight}, who, {kField, row(n), 720, kHeight}));
    // The calendar shares the birth box's left edge but is 300 wider, so its right end stays clear
    // of the box.
    c.push_back(box(Ref::date(p.calendar), {4640, row(n), 1800, kHeight}));
    c.push_back(box(p.birth, {4640, row(n), 1500, kHeight}, QStringLiteral("연령"), {4065, row(n), 560, kHeight}, QStringLiteral("####-##-##")));
    c.push_back(box(p.age, {6455, row(n), 1230, kHeight}, {}, {}, QStringLiteral("일생 만 ##세")));
    c.push_back(box(Ref::text(occupation), {8275, row(n), 1025, kHeight}, QStringLiteral("직업"), {7700, row(n), 560, kHeight}));
}

std::vector<ControlSpec> controls(const ParentsLayout& l) {
    ItemCaptions item(P::kBody, 100, 1950);  // the items' captions: DiagPanel(100) on
    std::vector<ControlSpec> c = {item(l.parents, 1, 2)};
    parentRow(c, P::father(l), 1, QStringLiteral("부:성명"), 1);
    parentRow(c, P::mother(l), 2, QStringLiteral("모:성명"), 3);
    // The address caption spans rows 3 and 4, which is why the second address box has no caption
    // of its own; the place caption covers rows 5 to 8 the same way.
    c.push_back(box(Ref::text(4), {kField, row(3), 7335, kHeight}, l.address, {0, row(3), 1950, P::kBody.span(2)}));
    c.push_back(box(Ref::text(5), {kField, row(4), 7335, kHeight}));
    c.push_back(box(Ref::text(6), {kField, row(5), 7335, kHeight}, l.place, {0, row(5), 1950, P::kBody.span(4)}));
    c.push_back(box(Ref::text(7), {kField, row(6), 7335, kHeight}));
    // optionRow writes here where its last button ends, and the box that follows starts at that x.
    // 9300 is the right edge the rows share (1965 + 7335), so 9300 - end fills the rest of the
    // row.
    int end = 0;
    append(c, optionRow(0, P::kPlace, kField, row(7), P::captions(0, 5), kHeight, 60, &end));
    if (l.otherPlace >= 0) c.push_back(box(Ref::text(l.otherPlace), {end, row(7), 9300 - end, kHeight}));
    c.push_back(box(Ref::text(l.institution), {3780, row(8), 5520, kHeight}, QStringLiteral("-⑥- ②~⑤의명칭"), {kField, row(8), 1800, kHeight}));
    c.push_back(item(l.time, 9));
    c.push_back(box(Ref::mask(4), {3780, row(9), 1200, kHeight}, {}, {}, QStringLiteral("##시 ##분")));
    c.push_back(item(l.sex, 9, 1, 4900, 1300));
    append(c, optionRow(6, P::kSex, 6215, row(9), P::captions(6, 8), kHeight));
    c.push_back(box(Ref::mask(5), {kField, row(10), 900, kHeight}, l.weeks, {0, row(10), 1950, kHeight}, QStringLiteral("###주")));
    c.push_back(item(l.multiple, 11, 3));
    append(c, optionRow(9, P::kMultiple, kField, row(11), P::captions(9, 10), kHeight, 90, &end));
    // The third choice of the multiple birth is no button but this box, placed after the group's
    // two buttons; the print takes it as chosen when it holds text.
    c.push_back(box(Ref::mask(6), {end, row(11), 1000, kHeight}, {}, {}, QStringLiteral("③ ##태")));
    c.push_back(item(QStringLiteral("다태출산중의 본아의 출산순위"), 12, 1, kField, 2550));
    append(c, optionRow(11, P::kOrder, 4530, row(12), P::captions(11, 14), kHeight));
    c.push_back(item(QStringLiteral("다태 출산중의  태아의 상태"), 13, 1, kField, 2550));
    c.push_back(box(Ref::mask(7), {4530, row(13), 2030, kHeight}, {}, {}, QStringLiteral("출생 #인(남 #인, 여 #인)")));
    c.push_back(box(Ref::mask(8), {6575, row(13), 2725, kHeight}, {}, {}, QStringLiteral("사산 #태(남 #태, 여 #태, 불상 #태)")));
    return c;
}

// The steps run down the father's boxes, then the mother's, then the address and the place. The
// step from a date of birth to the age also writes the age. Its lambdas hold the boxes by value
// because they run long after this function has returned.
std::vector<FocusStep> focus(const ParentsLayout& l) {
    const ParentBoxes f = P::father(l), m = P::mother(l);
    return {
        {f.name, f.birth},
        {f.birth, f.age, 0, [f](Diag_Form& form) { P::writeAge(form, f); }},
        {f.age, Ref::text(1)},
        {Ref::text(1), m.name},
        {m.name, m.birth},
        {m.birth, m.age, 0, [m](Diag_Form& form) { P::writeAge(form, m); }},
        {m.age, Ref::text(3)},
        {Ref::text(3), Ref::text(4)},
        {Ref::text(4), Ref::text(5)},
        {Ref::text(5), Ref::text(6)},
        {Ref::text(6), Ref::text(7)},
        {Ref::text(7), {Ctl::Option, 0}},
        {Ref::mask(4), Ref::mask(5)},
        {Ref::mask(5), {Ctl::Option, 6}},
        {Ref::mask(6), {Ctl::Option, 11}},
        {Ref::mask(7), Ref::mask(8)},
        {Ref::date(3), Ref::command(0)},
    };
}

// The institution's box, the boxes of the two dates of birth and the conversion of those dates
// come from the layout; the other entries are the same for both kinds.
FieldMap fields(const ParentsLayout& l) {
    return {
        {"tt1", Ref::mask(3), Conv::Text, u"모 연령"},
        {"tt2", Ref::text(2), Conv::Text, u"모 성명"},
        {"tt3", Ref::mask(2), Conv::Text, u"부 연령"},
        {"tt4", Ref::text(0), Conv::Text, u"부 성명"},
        {"tt6", Ref::mask(6), Conv::Text, u"다태"},
        {"tt7", Ref::mask(7), Conv::Text, u"다태 출생"},
        {"tt8", Ref::mask(8), Conv::Text, u"다태 사산"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt12", Ref::text(l.institution), Conv::Text, u"②~⑤의 명칭"},
        {"tt31", Ref::text(4), Conv::Text, u"주소 (첫째 줄)"},
        {"tt32", Ref::text(5), Conv::Text, u"주소 (둘째 줄)"},
        {"tt33", Ref::text(6), Conv::Text, u"장소 (첫째 줄)"},
        {"tt34", Ref::text(7), Conv::Text, u"장소 (둘째 줄)"},
        {"tt36", Ref::text(1), Conv::Text, u"부 직업"},
        {"tt37", Ref::text(3), Conv::Text, u"모 직업"},
        {"tt41", Ref::mask(l.fatherBirth), l.birthDates, u"부 생년월일"},
        {"tt42", Ref::mask(l.motherBirth), l.birthDates, u"모 생년월일"},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tt47", Ref::mask(5), Conv::Text, u"임신 기간"},
        {"tt48", Ref::mask(4), Conv::Text, u"시각"},
        P::groupField("tn1", P::kPlace, 5, u"장소"),
        P::groupField("tn2", P::kSex, 8, u"성별"),
        P::groupField("tn3", P::kMultiple, 10, u"다태"),
        P::groupField("tn4", P::kOrder, 14, u"출산순위"),
    };
}

}  // namespace

QStringList ParentsCertificate::captions(int first, int last) { return captionRange(&optionCaption, first, last); }

// `last` is a button's running number, not a count: the sex group is given 8 because its buttons
// are 6 to 8.
FieldMapEntry ParentsCertificate::groupField(const char* field, int g, int last, const char16_t* label) {
    return optionIndexField(field, g, kFirst[g], last, label);
}

// An index outside the table gives an empty caption instead of reading past its end.
QString ParentsCertificate::optionCaption(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kCaptions)) ? QString::fromUtf16(kCaptions[index]) : QString();
}

// Walks on while the next group starts at or before the button. Button 10 passes the starts 6 and
// 9 and stops before 11, which gives group 2, kMultiple. A number past the last caption still
// falls into the last group.
int ParentsCertificate::groupOf(int button) {
    int g = 0;
    while (g + 1 < static_cast<int>(std::size(kFirst)) && kFirst[g + 1] <= button) ++g;
    return g;
}

KindSpec ParentsCertificate::parentsSpec(const ParentsLayout& l) {
    KindSpec s;
    s.header.boxes.resize(2);  // the chart number and the number: the body's mask 2 is the father's age
    s.header.diseaseNameMode = false;
    s.footerCaption = QString(59, u' ') + QStringLiteral("위와 같이 증명함.");
    s.issueDateRect = {1770, 690, 1515, 375};
    s.controls = controls(l);
    // The calendar numbers 0 and 1 must be the ones father() and mother() put into ParentBoxes, as
    // calendarClosed finds the parent by them.
    s.calendars = {{0, Ref::mask(l.fatherBirth)}, {1, Ref::mask(l.motherBirth)}};
    // Just the four shared groups; kBlood, kKind and kReason are not entered here.
    for (int g : {kPlace, kSex, kMultiple, kOrder}) s.optionGroups.push_back({g, {}, -1, true});
    s.textsSelectOnFocus = true;
    s.focus = focus(l);
    s.afterChartEnter = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);
    using W = PersonEntry::What;
    // The address is taken from the person's record, the place and the institution's name from the
    // clinic's own values.
    s.person = {
        {Ref::text(4), W::Field, QStringLiteral("Addr1")},
        {Ref::text(5), W::Field, QStringLiteral("Addr2")},
        {Ref::text(6), W::Text, QStringLiteral("{8}")},  // the clinic as the place
        {Ref::text(7), W::Text, QStringLiteral("{9}")},
        {Ref::text(l.institution), W::Text, QStringLiteral("{6}")},
    };
    s.phrases.rule = PhrasePick::Rule::None;
    s.phrases.headingToggles = false;
    s.fields = fields(l);
    return s;
}

// The base is built before layout_ exists, so nothing that runs during the base's construction may
// read it.
ParentsCertificate::ParentsCertificate(KindSpec spec, const ParentsLayout& layout, QWidget* parent)
    : Diag_Form(std::move(spec), parent), layout_(layout) {}

// Static, with the form passed in, because the focus steps that call it are put together before
// there is a form. It reads the date from the birth box, so that box must be written first.
void ParentsCertificate::writeAge(Diag_Form& f, const ParentBoxes& p) {
    f.setControlText(p.age, ageText(f.controlText(p.birth), f.issueDateText()));
}


bool ParentsCertificate::Fill_Person(const QString& chart) {
    const bool known = Diag_Form::Fill_Person(chart);
    // a record read is in the register's buffer; one not found, or a read that failed, leaves the buffer clear
    const auto field = [](const char* name) { return text::trimBlanks(bufferText(table_col::Person, QString::fromLatin1(name))); };
    // Without a record the place's kind and the parents' boxes are left as they stand.
    if (field("Code").isEmpty()) return known;
    // the clinic as the place: a hospital by the class of setup code 13 (01 to 03), else a clinic
    const int kind = setupNumber(13, 2);
    // The choice counts from the group's first button: 1 is ②병원, 2 is ③의원. A setup value of 2
    // gives ②병원; 0 or 11 gives ③의원.
    optionGroup(kPlace)->choose(kind >= 1 && kind <= 3 ? 1 : 2);
    // The layout's rule decides who in the record is father, mother or child. Each of the three
    // may be missing, so each is tested before it is used.
    const ParentRoles roles =
        pickParents(layout_.rule, {field("Id"), field("Nm"), field("PId"), field("Pnm5")}, parseDateText(issueDateText()));
    // a parent's boxes: the name, the date of birth of the registration number and the age from that date
    const auto place = [this](const ParentBoxes& b, const std::optional<ParentEntry>& p) {
        // A parent who was not found keeps whatever the boxes hold; they are not emptied here.
        if (!p) return;
        setControlText(b.name, p->name);
        setControlText(b.birth, birthOfNumber(p->id));
        // Must follow the line that fills the birth box, or the age would be worked out from the
        // date that stood there before.
        writeAge(*this, b);
    };
    place(father(layout_), roles.father);
    place(mother(layout_), roles.mother);
    // Comes last, so a kind's own placeChild finds the parents' boxes already written.
    if (roles.child) placeChild(*roles.child);
    return known;
}

// `date` is the number of the calendar that closed; one that belongs to neither parent changes
// nothing. The age comes from the birth box, which must hold the picked date by then.
void ParentsCertificate::calendarClosed(int date) {
    // a date picked for a parent who has a name gives that parent's age
    for (const ParentBoxes& p : {father(layout_), mother(layout_)})
        if (p.calendar == date && !controlText(p.name).isEmpty()) writeAge(*this, p);
}

// -- the print

namespace parents_print {

QString markOf(const SheetValues& v, int button) {
    const int g = P::groupOf(button);
    // chosen() counts within the group while `button` runs over all groups, so the group's start
    // is taken off: button 13 is in group 3, which starts at 11, and is marked when the choice is
    // 2.
    return mark(v.chosen(g) == button - P::kFirst[g], QStringLiteral("●"), QStringLiteral("○")) + P::optionCaption(button);
}

// The group is found from `first` alone, so first to last must lie within one group. They may
// start in its middle: 19 to 21 gives group 5 and an offset of 2.
QString optionsLine(const SheetValues& v, int first, int last) {
    const int g = P::groupOf(first);
    return optionRun(v.chosen(g), P::captions(first, last), first - P::kFirst[g]);
}

QString birthLine(const SheetValues& v, const ParentBoxes& p, bool spacedDay) {
    const QString birth = trimmedText(v, p.birth);
    if (birth.isEmpty())
        return QStringLiteral("    년   월   ") + (spacedDay ? QStringLiteral("일 생 (만 ") : QStringLiteral("일생 (만 ")) + QStringLiteral("  세)");
    // A date of birth with an empty age still prints its brackets, as "(만 세)".
    return dateWords(birth, QStringLiteral("YYYY년MM월DD일")) + QStringLiteral("생 (만 ") + trimmedText(v, p.age) + QStringLiteral("세)");
}

// The empty case is taken out first, because a blank read as a number would print as 0.
QString shownNumber(const SheetValues& v, const Ref& box, const QString& mask) {
    const QString value = trimmedText(v, box);
    return value.isEmpty() ? QString() : text::singleText(text::leadingNumber(maskShown(value, mask)));
}

std::vector<PrintCell> sharedCells(const ParentsLayout& l) {
    using V = const SheetValues&;
    using C = const PrintContext&;
    // The cells are run after this function has returned, so their lambdas hold copies of the
    // boxes and of the gap, not references.
    const ParentBoxes f = P::father(l), m = P::mother(l);
    const QString gap(l.orderGap, u' ');
    // One print line takes two birth-order marks, read downwards: 11 and 13 (first and third
    // child) stand on the upper line, 12 and 14 on the lower.
    const auto marks = [gap](int a, int b) {
        return [a, b, gap](V v, C) { return markOf(v, a) + gap + markOf(v, b); };
    };
    return {
        textCell(4, 4, Ref::mask(0)),
        shapedCell(4, 5, Ref::mask(1), QStringLiteral("####-####")),
        textCell(5, 7, f.name),
        {8, 7, [f](V v, C) { return birthLine(v, f); }},
        textCell(10, 7, Ref::text(1)),
        textCell(5, 8, m.name),
        textCell(10, 8, Ref::text(3)),
        {4, 16, [](V v, C) { return markOf(v, 9); }},
        {4, 17, [](V v, C) { return markOf(v, 10); }},
        {4, 18, [](V v, C) {
             // No button stands behind ③, so the typed number decides the mark: 4 prints "●③4태",
             // an empty box "○③태".
             const QString n = trimmedText(v, Ref::mask(6));
             return (n.isEmpty() ? QStringLiteral("○③") : QStringLiteral("●③")) + n + QStringLiteral("태");
         }},
        {8, 16, marks(11, 13)},
        {8, 17, marks(12, 14)},
        {8, 18, [](V v, C) { return maskShown(trimmedText(v, Ref::mask(7)), QStringLiteral("출생 #인(남 #인, 여 #인)")); }},
        {8, 19, [](V v, C) { return maskShown(trimmedText(v, Ref::mask(8)), QStringLiteral("사산 #태(남 #태, 여 #태, 불상 #태)")); }},
    };
}

}  // namespace parents_print

}  // namespace qel::cert
