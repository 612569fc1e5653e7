/*
 * Builds the table of a small certificate kind and drives a window made from it. `open` takes a
 * fresh table from `fixtureKind`, lets the test change it, hands it to the form and activates the
 * window; key presses then go to whatever holds the focus. Within the table the parts refer to one
 * another by control reference and field name, so a control, its stored field, its focus moves and
 * its patient data have to be changed together.
 */
#include "FrameFixture.h"

#include <QApplication>

#include "DiagnoseRows.h"

#include "KindStores.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace qel::cert::testing {

namespace {

ControlSpec control(Ref ref, QRect rect, const QString& caption = {}) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.caption = caption;
    return c;
}

ControlSpec masked(int index, QRect rect, const QString& mask) {
    ControlSpec c = control(Ref::mask(index), rect);
    c.mask = mask;
    return c;
}

// The buttons stand in one column, so only the height varies; `group` is what ties them together,
// not their place.
ControlSpec option(int index, int group, int y, const QString& caption) {
    ControlSpec c = control({Ctl::Option, index}, {6000, y, 1500, 300}, caption);
    c.group = group;
    return c;
}

}  // namespace

// Starts from the defaults of `KindSpec` and sets only what differs. Taking off the last header
// box relies on the registration number standing last in the default header.
KindSpec fixtureKind() {
    KindSpec s;
    s.sw = QStringLiteral("91");
    s.caption = QStringLiteral("시 험 증 명 서");
    s.formTitle = QStringLiteral("시  험");
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.header.diseaseNameMode = false;
    s.footerRect = {};
    s.issueDate = kIssue;
    s.board = {QStringLiteral("frametest_board.ss2"), {0, 1950, 9300, 9000}};
    // This line has no label index; its text goes to a cell of the board instead.
    ClinicLine board;
    board.index = -1;
    board.caption = QStringLiteral("{11}  (인)");
    board.boardCell = {2, 3};
    s.clinic = {{20, QStringLiteral("명 칭 : {6}"), {300, 10200, 4000, 375}, Place::Body},
                {21, QStringLiteral("면허번호 : 제 {3} 호"), {4500, 10200, 4000, 375}, Place::Body},
                board};

    ControlSpec autopsy = control(Ref::check(kAutopsy), {6000, 480, 1500, 300}, QStringLiteral("사체검안서"));
    autopsy.place = Place::Header;
    // `kKept`, `kDoctor` and `kSeen` each take a different rule for a new sheet: keep what stands
    // there, a text with a placeholder, and today's date.
    ControlSpec kept = control(kKept, {1400, 3300, 3000, 375});
    kept.atNewSheet = NewSheet::keep();
    ControlSpec doctor = control(kDoctor, {4500, 3300, 3000, 375});
    doctor.atNewSheet = NewSheet::text(QStringLiteral("{11} 원장"));
    // Hidden and without an entry in `s.fields`; its value comes from the patient's data through
    // `s.person`.
    ControlSpec shaped = control(kShapedId, {1400, 3700, 3000, 375});
    shaped.hidden = true;
    ControlSpec seen = masked(5, {4500, 3700, 1500, 375}, QStringLiteral("####-##-##"));
    seen.atNewSheet = NewSheet::today();
    // Three items, matching the range 0 to 2 of the field `tn3`.
    ControlSpec ward = control(Ref::combo(kWard), {6000, 4100, 2000, 375});
    ward.items = {QStringLiteral("01.내과"), QStringLiteral("02.외과"), QStringLiteral("03.소아과")};
    ControlSpec statement = control(Ref::label(10), {300, 9700, 8000, 450}, QStringLiteral("위 사람은 위와 같이 진료를 받았음을 확인합니다."));
    statement.bevel = Bevel::None;
    ControlSpec diseases = control(Ref::grid(kDiseases), {1400, 4900, 7000, 1100});
    diseases.grid.role = GridRole::Disease;
    diseases.grid.cols = 2;
    diseases.grid.rows = 3;
    ControlSpec lines = control(Ref::grid(kLines), {1400, 6100, 7000, 1500});
    // The grid starts with 4 rows and may grow to 6. The fields below cover all 6, so a higher
    // `maxRows` needs more names in `texts` and a longer loop.
    GridSpec& g = lines.grid;
    g.role = GridRole::Lines;
    g.cols = 2;
    g.rows = 4;
    g.design = QStringLiteral("frametest_lines.ss2");
    g.clear = {{2, 1, 2, -1}};
    g.rowsAtNewSheet = 4;
    g.expandCols = {2};
    g.growOnEnter = true;
    g.maxRows = 6;
    g.pictures = {{2, 4, QStringLiteral("9999-99")}};
    g.entry = {2, 1};
    s.controls = {
        autopsy,
        control(kName, {1400, 2100, 1500, 375}),
        control(kSex, {3000, 2100, 600, 375}),
        control(kAddress, {1400, 2500, 7000, 375}),
        control(kPlace, {1400, 2900, 7000, 375}),
        kept,
        doctor,
        shaped,
        masked(2, {4000, 2100, 2000, 375}, QStringLiteral("######-#######")),
        control(Ref::date(0), {6100, 2100, 1800, 375}),
        masked(3, {6100, 2100, 1500, 345}, QStringLiteral("####-##-##")),
        masked(4, {8000, 2100, 900, 375}, QStringLiteral("###")),
        seen,
        control(kPeriod, {1400, 4500, 1800, 375}),
        control(kIssue, {3400, 4500, 1800, 375}),
        control(Ref::check(kMale), {1400, 4100, 800, 300}, QStringLiteral("M,")),
        control(Ref::check(kFemale), {2300, 4100, 800, 300}, QStringLiteral("F )")),
        ward,
        option(7, kPlaceGroup, 7700, QStringLiteral("①자가")),
        option(8, kPlaceGroup, 8000, QStringLiteral("②병원")),
        option(9, kPlaceGroup, 8300, QStringLiteral("③기타")),
        option(0, kKindGroup, 8600, QStringLiteral("가")),
        option(1, kKindGroup, 8900, QStringLiteral("나")),
        option(2, kKindGroup, 9200, QStringLiteral("다")),
        statement,
        control(Ref::command(kFetch), {7600, 4500, 1600, 375}, QStringLiteral("진료일자 가져오기")),
        diseases,
        lines,
    };
    s.optionGroups = {{kPlaceGroup, {}, -1, true}, {kKindGroup, NewSheet::keep()}};
    // Date box 0 and the birth box share their top left corner; the date box is 1800 wide against
    // 1500, so 300 stay uncovered at its right end.
    s.calendars = {{0, kBirth}};
    s.exclusiveChecks = {{kMale, kFemale}};
    // One patient value may feed several controls: the sex goes to a text box and to the two
    // ticks, each of which names the value it stands for.
    s.person = {
        {kName, PersonEntry::What::Field, QStringLiteral("Nm")},
        {kAddress, PersonEntry::What::Joined, QStringLiteral("Addr1 Addr2"), QStringLiteral(" / ")},
        {kPlace, PersonEntry::What::Text, QStringLiteral("{8}{9}")},
        {kRrn, PersonEntry::What::Field, QStringLiteral("Id")},
        {kShapedId, PersonEntry::What::Shaped, QStringLiteral("######-#######"), {}, true},
        {kSex, PersonEntry::What::Sex},
        {Ref::check(kMale), PersonEntry::What::Sex, QStringLiteral("남")},
        {Ref::check(kFemale), PersonEntry::What::Sex, QStringLiteral("여")},
        {kBirth, PersonEntry::What::Birth},
        {kAge, PersonEntry::What::Age},
    };
    s.focus = focusChain({kName, kSex});
    // Added after the name-to-sex chain. The address box has two ways out: Enter goes to the place
    // box and also runs a function that writes into it, while Down goes to `kKept`.
    s.focus.insert(s.focus.end(), {
        {kSex, kAddress, Enter},
        {kAddress, kPlace, Enter, [](Diag_Form& f) { f.setControlText(kPlace, QStringLiteral("찾음")); }},
        {kAddress, kKept, Down},
        {kPlace, {Ctl::Option, 8}},
        {kKept, Ref::check(kMale)},
        {Ref::check(kMale), Ref::combo(kWard)},
        {Ref::combo(kWard), Ref::command(0)},
        {kRrn, kName},
        {kPeriod, kIssue},
        {kIssue, Ref::grid(kLines)},
        {Ref::mask(1), Ref::mask(0), Up},
    });
    s.afterChartEnter = kName;
    s.chartDown = kAddress;
    s.afterNumberEnter = kRrn;
    s.firstField = kSex;
    // As many rows as the disease grid has.
    s.chartDiseases.rows = 3;
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    // Rows count from 1, so row 0 names no single row: the column is fixed here and the rule picks
    // its first empty row.
    s.phrases.target = Ref::cell(kLines, 0, 2);
    s.phrases.groups = false;
    s.phrases.grow = true;
    s.phrases.cursor = PhrasePick::Cursor::Next;
    s.messages.badNumber = QStringLiteral("일련번호를 정확히 입력하세요");
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.captionMarks = false;
    s.printStoresNewSheet = false;
    s.afterSave.print = false;

    // Each entry ties a stored name to a control and a conversion. The place group is kept by
    // button index, hence its range 7 to 9: the second button gives 8, not its position in the
    // group.
    s.fields = {
        {"tt1", kName, Conv::Text, u"성명"},
        {"tt2", kAge, Conv::Text, u"나이"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", kAddress, Conv::Text, u"주소"},
        {"tt12", kPlace, Conv::Text, u"장소"},
        {"tt36", kDoctor, Conv::Text, u"의사"},
        {"tt39", kRrn, Conv::Text, u"주민등록번호"},
        {"tt41", kIssue, Conv::Text, u"발행일"},
        {"tt42", kSeen, Conv::BirthDate, u"진료일"},
        {"tt43", kPeriod, Conv::Text, u"기간"},
        {"tt44", kBirth, Conv::BirthDate, u"생년월일"},
        {"tt45", kSex, Conv::Text, u"성별"},
        {"tn1", Ref::check(kAutopsy), Conv::Check01, u"사체검안서"},
        {"tn2", Ref::options(kPlaceGroup), Conv::OptionIndex, u"장소", Ref::none(), 7, 9},
        {"tn3", Ref::combo(kWard), Conv::ComboIndex, u"진료과", Ref::none(), 0, 2},
        {"tn4", Ref::options(kKindGroup), Conv::OptionIndex, u"종류", Ref::none(), 0, 2},
        {"tn5", Ref::check(kMale), Conv::Check01, u"남"},
        {"tn6", Ref::check(kFemale), Conv::Check01, u"여"},
    };
    const char* codes[] = {"tt3", "tt4", "tt5"};
    const char* names[] = {"tt13", "tt14", "tt15"};
    const char* texts[] = {"tt21", "tt22", "tt23", "tt24", "tt25", "tt26"};
    // Row 1 keeps its code in `tt3` and its name in `tt13`, row 2 in `tt4` and `tt14`; the arrays
    // count from 0, the grid from 1.
    for (int r = 1; r <= 3; ++r) {
        s.fields.push_back({codes[r - 1], Ref::cell(kDiseases, r, 1), Conv::Text, u"상병 코드"});
        s.fields.push_back({names[r - 1], Ref::cell(kDiseases, r, 2), Conv::Text, u"상병명"});
    }
    for (int r = 1; r <= 6; ++r) s.fields.push_back({texts[r - 1], Ref::cell(kLines, r, 2), Conv::Text, u"소견"});
    // the limits the form sets: the name in bytes, the chart box's value in bytes, the lines' findings in characters
    s.typingLimits = {{kName, 12, 0}, {Ref::mask(0), 15, 0}, {Ref::cell(kLines, 0, 2), 0, 30}};
    s.store = fieldStore();
    ListPart list;
    // Names out of `s.fields`: issue date, chart number and patient's name. Renaming a field there
    // means renaming it here.
    list.columns = {"tt41", "tt10", "tt1"};
    list.spareAll = list.sparePerson = 50;
    s.list = {{list}};
    return s;
}

// The windows go first, while what the base class set up still stands. The chart number is a
// global and would otherwise outlast the test.
void FrameTest::TearDown() {
    form.reset();
    other.reset();
    Start_Chart_No.clear();
    DemoFolderTest::TearDown();
}

// The chart number is set before the form is made, so that the form can find it. The change runs
// on this call's own table and leaves other tests untouched.
void FrameTest::open(const QString& chart, const std::function<void(KindSpec&)>& change) {
    Start_Chart_No = chart;
    KindSpec spec = fixtureKind();
    if (change) change(spec);
    form = std::make_unique<FixtureForm>(std::move(spec));
    form->show();
    activate();
}

// A failed wait ends only this function, not the test that called it. Events still queued after
// the activation are handled before it returns.
void FrameTest::activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
}

void FrameTest::activateAnother() {
    // Made once and reused, so a test can switch back and forth.
    if (!other) other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
}

void FrameTest::press(int key) {
    // Looked up anew at each press, so a run of keys follows the focus as it moves; the form gets
    // the key when nothing has the focus.
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(at, static_cast<Qt::Key>(key));
}

int FrameTest::stored(const QString& where) { return qel::testing::diagnoseRows(where); }

QString FrameTest::field(const QString& k, const char* name) { return qel::testing::diagnoseField(k, name); }

// Year, serial and kind in one string: in 2026 the default serial gives "2026000191". The ending
// must stay equal to `s.sw` in `fixtureKind`.
QString FrameTest::key(const QString& serial) const {
    return QString::number(QDate::currentDate().year()) + serial + QStringLiteral("91");
}

}  // namespace qel::cert::testing
