// The English medical certificate's table: its controls, focus order, field map, list and print cells.
#include "EnglishCertificate.h"
#include "FrmDiagnose15.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;

constexpr int kGrid = 0;  // the examining doctor: name, then the address in two lines
const Ref kIssue = Ref::date(0), kBirth = Ref::date(1), kExamined = Ref::date(2);
// These are also positions in the tick list of fields(): tick i is stored in tn(i + 1), so kDone =
// 4 goes to tn5. Changing a number here alone would load stored ticks into the wrong boxes.
constexpr int kMale = 0, kFemale = 1, kImpression = 2, kConclusion = 3, kDone = 4, kProposed = 5;

// The text boxes are numbered down the page: 3 and 4 the results, 5 to 7 the diagnoses, 8 to 10
// the treatment, 11 to 13 its duration. The focus order, the fields, the print cells and the
// typing limits all count on these ranges, so a box put in between shifts each of them.
std::vector<ControlSpec> controls() {
    const auto line = [](int text, int y) { return box(Ref::text(text), {300, y, 8910, 345}); };
    ControlSpec birth = box(kBirth, {2010, 2340, 1800, 345}, QStringLiteral("Date of Birth :"), {60, 2340, 1935, 345});
    birth.atNewSheet = NewSheet::empty();  // a birth date is never today's
    std::vector<ControlSpec> c = {
        box(Ref::text(0), {2010, 1950, 7200, 345}, QStringLiteral("Name :"), {60, 1950, 1935, 345}),
        birth,
        flatLabel(10, {4050, 2340, 870, 345}, QStringLiteral("Sex : ("), Qt::AlignRight | Qt::AlignVCenter),
        tick(kMale, {4980, 2340, 690, 345}, QStringLiteral("M,")),
        tick(kFemale, {5700, 2340, 690, 345}, QStringLiteral("F )")),
        box(Ref::text(1), {2910, 2730, 2100, 345}, QStringLiteral("To Whom It May Concern :"), {60, 2730, 2835, 345}),
        box(kIssue, {7410, 2730, 1800, 345}, QStringLiteral("Date :"), {6510, 2730, 885, 345}),
        box(Ref::text(2), {2010, 3120, 7200, 345}, QStringLiteral("Home Address :"), {60, 3120, 1935, 345}),
        flatLabel(11, {60, 3510, 5790, 345}, QStringLiteral("This is to certify that the above named patient was examined on")),
        box(kExamined, {5880, 3510, 1800, 345}),
        flatLabel(12, {60, 3870, 4000, 345}, QStringLiteral("with the following results :")),
        line(3, 4230),
        line(4, 4590),
        flatLabel(13, {60, 5010, 1500, 345}, QStringLiteral("1. Diagnosis (")),
        tick(kImpression, {1590, 5010, 1320, 345}, QStringLiteral("Impression,"), NewSheet::ticked()),
        tick(kConclusion, {2940, 5010, 1500, 345}, QStringLiteral("Conclusion):")),
        line(5, 5370),
        line(6, 5730),
        line(7, 6090),
        flatLabel(14, {60, 6510, 3000, 345}, QStringLiteral("2. Treatment :")),
        line(8, 6870),
        line(9, 7230),
        line(10, 7590),
        flatLabel(15, {60, 8010, 2640, 345}, QStringLiteral("3. Duration of Treatment (")),
        tick(kDone, {2730, 8010, 900, 345}, QStringLiteral("Done,")),
        tick(kProposed, {3660, 8010, 1350, 345}, QStringLiteral("Proposed):")),
        line(11, 8370),
        line(12, 8730),
        line(13, 9090),
    };
    for (ControlSpec& d : doctorBlock(kGrid, 9600, QStringLiteral("Examined by :"))) c.push_back(std::move(d));
    return c;
}

// Enter and Down from each text box to the next, the last to the doctor's lines; Enter in a diagnosis line first
// writes it as its code's English diagnosis.
std::vector<FocusStep> focusOrder() {
    std::vector<FocusStep> steps;
    for (int i = 0; i <= 13; ++i) {
        const Ref next = i < 13 ? Ref::text(i + 1) : Ref::cell(kGrid, 1, 1);
        if (i >= 5 && i <= 7) {
            // Enter and Down need separate steps here. A single step, as the other boxes have,
            // would also run the dictionary lookup on Down, where the typed text is meant to stay.
            // The result is not passed on, since writeEnglishDiagnosis has already told the user
            // of a failed read.
            steps.push_back({Ref::text(i), next, Enter, [i](Diag_Form& f) { FrmDiagnose15::writeEnglishDiagnosis(f, Ref::text(i)); }});
            steps.push_back({Ref::text(i), next, Down});
        } else {
            steps.push_back({Ref::text(i), next});
        }
    }
    return steps;
}

// The name is split over tt1 and tt6 to tt9, the home address over tt11 and tt21. Their sizes, 56
// and 80, are the same numbers kindSpec sets as typing limits for these two boxes; change them
// together, so that what can be typed still agrees with what the fields are set up to take.
FieldMap fields() {
    FieldMap f = {
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {.field = "tt1", .ref = Ref::text(0), .conv = Conv::Split, .label = u"Name", .hi = 56, .more = "tt6 tt7 tt8 tt9"},
        {"tt2", Ref::text(1), Conv::Text, u"To Whom It May Concern"},
        {.field = "tt11", .ref = Ref::text(2), .conv = Conv::Split, .label = u"Home Address", .hi = 80, .more = "tt21"},
        {.field = "tt3", .ref = kIssue, .conv = Conv::Text, .label = u"Date", .flags = BlankLoadsToday},
        {"tt4", kBirth, Conv::Text, u"Date of Birth"},  // a birth date stored blank stays blank
        {.field = "tt5", .ref = kExamined, .conv = Conv::Text, .label = u"examined on", .flags = BlankLoadsToday},
        {"tt31", Ref::text(3), Conv::Text, u"results 1"},
        {"tt32", Ref::text(4), Conv::Text, u"results 2"},
    };
    static const char* const diagnosis[] = {"tt12", "tt13", "tt14"};
    static const char* const treatment[] = {"tt15", "tt16", "tt17"};
    static const char* const duration[] = {"tt33", "tt34", "tt35"};
    static const char* const doctor[] = {"tt18", "tt19", "tt20"};
    static const char16_t* const diagnosisLabels[] = {u"Diagnosis 1", u"Diagnosis 2", u"Diagnosis 3"};
    static const char16_t* const treatmentLabels[] = {u"Treatment 1", u"Treatment 2", u"Treatment 3"};
    static const char16_t* const durationLabels[] = {u"Duration of Treatment 1", u"Duration of Treatment 2", u"Duration of Treatment 3"};
    static const char16_t* const doctorLabels[] = {u"Examined by", u"Address 1", u"Address 2"};
    // One pass takes the same line of four blocks. For i = 1 these are text 6 in tt13, text 9 in
    // tt16, text 12 in tt34 and the doctor's second line, the first of the address, in tt19.
    for (int i = 0; i < 3; ++i) {
        f.push_back({diagnosis[i], Ref::text(5 + i), Conv::Text, diagnosisLabels[i]});
        f.push_back({treatment[i], Ref::text(8 + i), Conv::Text, treatmentLabels[i]});
        f.push_back({duration[i], Ref::text(11 + i), Conv::Text, durationLabels[i]});
        f.push_back({doctor[i], Ref::cell(kGrid, i + 1, 1), Conv::Text, doctorLabels[i]});
    }
    static const char* const ticks[] = {"tn1", "tn2", "tn3", "tn4", "tn5", "tn6"};
    static const char16_t* const tickLabels[] = {u"M", u"F", u"Impression", u"Conclusion", u"Done", u"Proposed"};
    for (int i = 0; i < 6; ++i) f.push_back({ticks[i], Ref::check(i), Conv::Check01, tickLabels[i]});
    return f;
}

// The text of a pair of ticks: neither, only the first, only the second; none when both are ticked.
QString pairMarks(V v, int first, int second, const QString& neither, const QString& firstOnly, const QString& secondOnly) {
    // This test has to come first, because the next line looks at the first tick before the second
    // and would print a pair ticked twice as the first choice alone. The case can arise in normal
    // use: a new sheet starts with Impression ticked, and only the sex ticks are listed as
    // exclusive.
    if (v.checked(first) && v.checked(second)) return QString();
    return v.checked(first) ? firstOnly : v.checked(second) ? secondOnly : neither;
}

std::vector<PrintCell> printCells() {
    std::vector<PrintCell> cells = {
        {7, 4, [](V v, C) { return QStringLiteral("Date:") + dayFirstDate(v, kIssue); }},
        textCell(3, 7, Ref::text(0)),
        {3, 8, [](V v, C) { return dayFirstDate(v, kBirth); }},
        {6, 8, [](V v, C) {
             // F is asked first and would win if both were ticked. With neither ticked both
             // brackets print empty, so the sex can be marked by hand.
             return v.checked(kFemale) ? QStringLiteral("([]M,[V]F)") : v.checked(kMale) ? QStringLiteral("([V]M,[]F)") : QStringLiteral("([]M,[]F)");
         }},
        textCell(4, 9, Ref::text(1)),
        textCell(3, 10, Ref::text(2)),
        {3, 12, [](V v, C) { return dayFirstDate(v, kExamined); }},
        textCell(2, 13, Ref::text(3)),
        textCell(2, 14, Ref::text(4)),
        // a pair ticked both leaves its cell as the layout has it
        {4, 15, [](V v, C) {
             return pairMarks(v, kImpression, kConclusion, QStringLiteral("([]Impression,[ ]Conclusion)"),
                              QStringLiteral("([V]Impression,[ ]Conclusion)"), QStringLiteral("([]Impression,[V]Conclusion)"));
         }},
        {4, 23, [](V v, C) {
             return pairMarks(v, kDone, kProposed, QStringLiteral("([]Done,[]Proposed)"), QStringLiteral("([V]Done,[]Proposed)"),
                              QStringLiteral("([]Done,[V]Proposed)"));
         }},
        {5, 34, [](V, C c) { return QStringLiteral("Tel / FAX : ") + c.phoneAndFax(); }},
    };
    // Each block of three has its own rows: 16 to 18, 20 to 22, 24 to 26 and 28 to 30. That leaves
    // row 15 to the diagnosis marks and row 23 to the duration marks, each directly above its
    // block.
    for (int i = 0; i < 3; ++i) {
        cells.push_back(textCell(2, 16 + i, Ref::text(5 + i)));
        cells.push_back(textCell(2, 20 + i, Ref::text(8 + i)));
        cells.push_back(textCell(2, 24 + i, Ref::text(11 + i)));
        cells.push_back(textCell(3, 28 + i, Ref::cell(kGrid, i + 1, 1)));
    }
    return cells;
}

}  // namespace

KindSpec FrmDiagnose15::kindSpec() {
    // The settings shared by the English certificates come first and the lines below replace what
    // differs here. Moved further down, this would overwrite them.
    KindSpec s = englishCertificate();
    // Has to equal the target code that the constructor gives to the conversion; otherwise the
    // converted certificates would be stored under a code this screen does not use.
    s.sw = QStringLiteral("98");
    s.caption = QStringLiteral("영 문 진 단 서");
    s.issueDate = kIssue;
    s.controls = controls();
    s.exclusiveChecks = {{kMale, kFemale}};  // one sex ticked at a time: the print can name no two
    s.focus = focusOrder();
    s.afterChartEnter = Ref::mask(1);
    s.person = englishPatient(Ref::text(0), Ref::text(2), kBirth, kMale, kFemale);
    // Phrases go to the doctor's lines, not to the text boxes. Row 0 stands for no particular
    // line, as the grid's rows count from 1.
    s.phrases.target = Ref::cell(kGrid, 0, 1);
    s.fields = fields();
    // Works on the map as it is at this point, so it must follow the assignment above, and a field
    // added after it would be missed.
    blanksLoadAsBlank(s.fields);
    // the boxes' lengths in bytes, and the doctor's three lines
    s.typingLimits = {{Ref::text(0), 56, 0}, {Ref::text(1), 12, 0}, {Ref::text(2), 80, 0}, {Ref::text(3), 80, 0}, {Ref::text(4), 80, 0}};
    // The diagnoses and the treatment, boxes 5 to 10, take 60 bytes a line; the duration, boxes 11
    // to 13, takes 80 like the results.
    for (int i = 5; i <= 10; ++i) s.typingLimits.push_back({Ref::text(i), 60, 0});
    for (int i = 11; i <= 13; ++i) s.typingLimits.push_back({Ref::text(i), 80, 0});
    for (int line = 1; line <= 3; ++line) s.typingLimits.push_back({Ref::cell(kGrid, line, 1), 60, 0});
    // Calling front() needs at least one list part, which must already have come from
    // englishCertificate(). Only the columns of that part are replaced: the issue date, the chart
    // number and the name, by their field names in fields().
    s.list.parts.front().columns = {"tt3", "tt10", "tt1"};
    s.print.question = {QStringLiteral("영문진단서를 출력합니다"), QStringLiteral("영문진단서출력")};
    s.print.parts = {layoutSheet(printCells())};
    return s;
}

}  // namespace qel::cert
