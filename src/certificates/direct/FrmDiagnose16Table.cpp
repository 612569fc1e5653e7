// The English certificate II's table: its controls, focus order, field map and list.
#include "EnglishCertificate.h"
#include "FrmDiagnose16.h"
#include "KindMakers.h"

namespace qel::cert {

namespace {

using F = FrmDiagnose16;

std::vector<ControlSpec> controls() {
    const auto history = [](int text, int y) { return box(Ref::text(text), {2610, y, 6600, 345}); };
    ControlSpec issue = box(F::kIssue, {7260, 1950, 1950, 345}, QStringLiteral("Date :"), {6360, 1950, 885, 345}, QStringLiteral("DD-MM-YYYY"));
    ControlSpec birth = box(F::kBirth, {2010, 3510, 1950, 345}, QStringLiteral("Date of Birth :"), {60, 3510, 1935, 345},
                            QStringLiteral("DD-MM-YYYY"));
    birth.atNewSheet = NewSheet::empty();  // a birth date is never today's
    std::vector<ControlSpec> c = {
        flatLabel(10, {60, 1950, 3000, 345}, QStringLiteral("To Whom It May Concern :")),
        issue,
        box(Ref::text(0), {300, 2340, 8910, 345}),
        box(Ref::text(1), {300, 2730, 8910, 345}),
        box(Ref::text(2), {2010, 3120, 4200, 345}, QStringLiteral("Name :"), {60, 3120, 1935, 345}),
        flatLabel(11, {6300, 3120, 870, 345}, QStringLiteral("Sex : ("), Qt::AlignRight | Qt::AlignVCenter),
        // a new sheet leaves the sex as it is: the next patient's register entry sets both ticks; another patient's
        // sheet begins without them, so that a number the register does not know shows no sex of the one before
        tick(F::kMale, {7230, 3120, 690, 345}, QStringLiteral("M,"), NewSheet::keepForPatient()),
        tick(F::kFemale, {7950, 3120, 690, 345}, QStringLiteral("F )"), NewSheet::keepForPatient()),
        birth,
        box(Ref::text(3), {2010, 3900, 7200, 345}, QStringLiteral("Home Address :"), {60, 3900, 1935, 345}),
        flatLabel(12, {60, 4320, 9150, 345}, QStringLiteral("MEDICAL HISTORY"), Qt::AlignCenter),
        flatLabel(13, {60, 4680, 3000, 300}, QStringLiteral("* Vaccination History")),
        box(Ref::text(4), {2010, 7920, 1800, 345}, QStringLiteral("Tb skin test :"), {60, 7920, 1935, 345}),
        box(Ref::text(5), {6210, 7920, 1800, 345}, QStringLiteral("Blood Type :"), {4410, 7920, 1785, 345}),
        flatLabel(14, {60, 8310, 2535, 345}, QStringLiteral("Past Medical History :")),
        history(6, 8310),
        history(7, 8670),
        flatLabel(15, {60, 9030, 2535, 345}, QStringLiteral("Family History :")),
        history(8, 9030),
        history(9, 9390),
        history(10, 9750),
    };
    ControlSpec vaccines = gridControl(F::kVaccines, GridRole::Other, {60, 4980, 9150, 2880}, 8, 29, {});
    vaccines.grid.design = QStringLiteral("frmdiagnose16_vaccines.ss2");
    vaccines.grid.clear = {{2, 3, -1, -1}};  // the doses; the clinic's vaccines stay
    c.push_back(vaccines);
    for (ControlSpec& d : doctorBlock(F::kDoctor, 10110, QStringLiteral("Certified by :"))) c.push_back(std::move(d));
    return c;
}

FieldMap fields() {
    return {
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {.field = "tt2", .ref = F::kIssue, .conv = Conv::Text, .label = u"Date", .flags = BlankLoadsToday},
        {"tt11", Ref::text(0), Conv::Text, u"To Whom It May Concern 1"},
        {"tt12", Ref::text(1), Conv::Text, u"To Whom It May Concern 2"},
        {.field = "tt1", .ref = Ref::text(2), .conv = Conv::Split, .label = u"Name", .hi = 56, .more = "tt6 tt7 tt8 tt9"},
        {"tn1", Ref::check(F::kMale), Conv::Check01, u"M"},
        {"tn2", Ref::check(F::kFemale), Conv::Check01, u"F"},
        {"tt3", F::kBirth, Conv::Text, u"Date of Birth"},  // a birth date stored blank stays blank
        {.field = "tt13", .ref = Ref::text(3), .conv = Conv::Split, .label = u"Home Address", .hi = 80, .more = "tt17"},
        {"tt4", Ref::text(4), Conv::Text, u"Tb skin test"},
        {"tt5", Ref::text(5), Conv::Text, u"Blood Type"},
        {"tt31", Ref::text(6), Conv::Text, u"Past Medical History 1"},
        {"tt32", Ref::text(7), Conv::Text, u"Past Medical History 2"},
        {"tt33", Ref::text(8), Conv::Text, u"Family History 1"},
        {"tt34", Ref::text(9), Conv::Text, u"Family History 2"},
        {"tt35", Ref::text(10), Conv::Text, u"Family History 3"},
        {"tt14", Ref::cell(F::kDoctor, 1, 1), Conv::Text, u"Certified by"},
        {"tt15", Ref::cell(F::kDoctor, 2, 1), Conv::Text, u"Address 1"},
        {"tt16", Ref::cell(F::kDoctor, 3, 1), Conv::Text, u"Address 2"},
    };
}

std::vector<Ref> texts() {
    std::vector<Ref> order;
    for (int i = 0; i <= 10; ++i) order.push_back(Ref::text(i));
    order.push_back(Ref::cell(F::kDoctor, 1, 1));
    return order;
}

}  // namespace

KindSpec FrmDiagnose16::kindSpec() {
    KindSpec s = englishCertificate();
    s.sw = QStringLiteral("99");
    s.caption = QStringLiteral("영문진단서 (II)");
    s.header.boxes[0].atNewSheet = NewSheet::empty();  // a new sheet empties the chart box too
    s.issueDate = kIssue;
    s.controls = controls();
    s.exclusiveChecks = {{kMale, kFemale}};  // one sex ticked at a time: the print can name no two
    for (const FocusStep& step : focusChain(texts()))
        if (step.keys != Up) s.focus.push_back(step);  // Enter and Down on, nothing back
    s.afterChartEnter = Ref::none();  // the focus stays in the chart box
    s.chartEnter.personOnReload = false;  // a reload shows the certificate as stored
    s.listOpen.personAfter = true;        // one opened from the screen's own list: the register's visits
    s.person = englishPatient(Ref::text(2), Ref::text(3), kBirth, kMale, kFemale);
    s.phrases.target = Ref::cell(kDoctor, 0, 1);
    s.tabs.listSorts = false;
    // told only for a number that is not the year and the serial; with the chart box empty nothing is asked
    s.deleteRule = DeleteRule::WholeNumber;
    s.messages.shortNumberToDelete = QStringLiteral("삭제할 환자를 선택해 주세요");
    s.afterSave.refreshList = true;  // after a save the List tab shows every certificate of the kind
    s.fields = fields();
    blanksLoadAsBlank(s.fields);
    // the boxes' lengths in bytes, and the doctor's three lines
    s.typingLimits = {{Ref::text(0), 60, 0}, {Ref::text(1), 60, 0}, {Ref::text(2), 56, 0}, {Ref::text(3), 80, 0},
                      {Ref::text(4), 12, 0}, {Ref::text(5), 12, 0}};
    for (int i = 6; i <= 10; ++i) s.typingLimits.push_back({Ref::text(i), 80, 0});
    for (int line = 1; line <= 3; ++line) s.typingLimits.push_back({Ref::cell(kDoctor, line, 1), 60, 0});
    s.list.parts.front().columns = {"tt2", "tt10", "tt1"};
    s.print.question = {QStringLiteral("영문진단서 II 를 출력합니다"), QStringLiteral("영문진단서출력")};
    s.print.parts = {printPart()};
    return s;
}

}  // namespace qel::cert
