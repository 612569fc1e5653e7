/*
 * Describes the injury form as data in kindSpec(), which the constructor hands to Diag_Form, and
 * then looks after one cell by hand: the expected treatment period. Clicks on the wording options
 * arrive in optionClicked() and loads in afterLoad(); both end in setPeriodPicture(), which
 * changes the cell's mask and the wording inside its text together. Saves and prints pass through
 * periodChecked(), which can stop them. The option groups, grids and boxes are addressed by
 * number, and the print reads the same numbers, so a renumbering has to be made on both sides.
 */
#include "FrmDiagnose3.h"

#include "KindMakers.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

// Number 0 is also the index of the diagnoses grid; groups and grids are numbered separately. The
// print file declares these constants again, so both copies must agree.
constexpr int kDiagnoses = 0;  // option group: 임상적추정 / 최종진단
constexpr int kOnset = 1;      // option group: 불명 / 환자진술에의함
constexpr int kItems = FrmDiagnose3::kItems;

// Ref::cell takes grid, row, column, so this is row 9, column 3. The sheet's own calls further
// down, such as text(3, kPeriodRow), take the column first.
const Ref kPeriodCell = Ref::cell(kItems, FrmDiagnose3::kPeriodRow, 3);

// The stored text includes the wording of the picture, not just the dates, which is what lets
// afterLoad() find the wording again.
QString savedPeriod(const SheetValues& v) { return trimmedText(v, kPeriodCell); }
void loadedPeriod(const QString& stored, SheetValues& into) { into.set(kPeriodCell, injury::periodAsLoaded(stored)); }

}  // namespace

KindSpec FrmDiagnose3::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("03");
    s.caption = QStringLiteral("상해진단서");
    s.formTitle = QString(23, u' ') + QStringLiteral("상 해 진  단  서");  // the blanks shift it right of the middle
    s.widthTwips = 15255;
    s.heightTwips = 11130;

    // the header: the registration number in digits only, the companion beside the disease-name switch
    HeaderSpec& h = s.header;
    // 600 + 1215 = 1815, the top of the patient's name row in the body. A change of this height
    // has to move the body's rows too.
    h.rect = {0, 600, 9360, 1215};  // the body starts where the header's last box ends
    h.titleRect = {0, 120, 7380, 1050};  // centred with its blanks: the title itself between the boxes
    h.boxes[2].mask = QStringLiteral("######-#######");
    // The number box drops to 870 to clear the companion box above it, which ends at 510 + 345 =
    // 855 in the same header.
    h.boxes[2].box.moveTop(870);
    h.boxes[2].labelRect.moveTop(870);
    h.modeLabel = {5985, 150, 1290, 255};
    h.modeEnglish = {7290, 150, 1000, 255};
    h.modeKorean = {8310, 150, 1000, 255};

    s.footerRect = {0, 8610, 9345, 2535};
    s.footerCaption = QStringLiteral("  위와 같이 진단함.");
    s.issueDate = Ref::date(3);
    s.issueDateRect = {1740, 465, 1515, 375};
    const QRect clinicRects[] = {{300, 885, 8985, 375}, {300, 1275, 8985, 375}, {300, 1665, 8985, 375}, {330, 2055, 8985, 375}};
    // The loop runs over the clinic lines, not over the rectangles, so clinicRects needs at least
    // as many entries as s.clinic or the index leaves the array.
    for (size_t i = 0; i < s.clinic.size(); ++i) s.clinic[i].rect = clinicRects[i];

    // the diagnoses: leaving a cell keeps the input method as it stands, codes included
    ControlSpec diseases = gridControl(0, GridRole::Disease, {1425, 2925, 7920, 1740}, 2, 6, {10, 64},
                                       QStringLiteral("          상  병  명"), {0, 2925, 1425, 1740});
    // Three columns and 13 rows. The count of 13 comes back in the field loop below and in both
    // print loops, so a new item means changing all of them.
    ControlSpec items = gridControl(kItems, GridRole::Lines, {0, 5070, 9345, 3525}, 3, 13, {9, 17, 62});
    GridSpec& g = items.grid;
    g.design = QStringLiteral("frmdiagnose3_items.ss2");  // the captions of columns 1 and 2
    // The range stays inside column 3, where the user types; the captions in columns 1 and 2 lie
    // outside it.
    g.clear = {{3, 1, 3, -1}};
    g.expandCols = {3};
    // This is only the starting picture. setPeriodPicture() replaces the mask when the other
    // wording is chosen or loaded.
    g.pictures = {{3, kPeriodRow, injury::periodPicture(injury::FromInjury)}};
    g.entry = {3, 1};

    // Option buttons are numbered in blocks, 0, 10 and 20, but a group's choice is read as a
    // position from 0: button 21 is position 1 of the period group.
    s.controls = {
        placed(box(Ref::text(5), {7890, 510, 1395, 345}, QStringLiteral("동 반 자"), {6900, 510, 975, 345}), Place::Header),
        box(Ref::text(0), {1410, 1815, 1395, 375}, QStringLiteral("환자의  성명"), {0, 1815, 1395, 375}),
        box(Ref::text(1), {3570, 1815, 645, 375}, QStringLiteral("성 별"), {2820, 1815, 735, 375}),
        box(Ref::date(0), {5385, 1830, 1830, 345}),
        box(Ref::mask(4), {5385, 1830, 1545, 345}, QStringLiteral("생년월일"), {4230, 1815, 1140, 375}, QStringLiteral("####-##-##")),
        box(Ref::mask(3), {8190, 1815, 1125, 375}, QStringLiteral("연 령"), {7230, 1815, 945, 375}, QStringLiteral("만###세")),
        box(Ref::text(2), {1410, 2175, 7920, 375}, QStringLiteral("수진자  주소"), {0, 2175, 1395, 735}),
        box(Ref::text(3), {1410, 2535, 4665, 375}),
        box(Ref::text(4), {6780, 2535, 2550, 375}, QStringLiteral("전화:"), {6090, 2535, 675, 375}),
        diseases,
        optionButton(0, kDiagnoses, {90, 3660, 1320, 300}, QStringLiteral("임상적추정")),
        optionButton(1, kDiagnoses, {60, 4290, 1350, 300}, QStringLiteral("최 종 진 단")),
        box(Ref::date(1), {1410, 4680, 1815, 375}, QStringLiteral("상해년월일"), {0, 4680, 1395, 375}),
        fixedLabel(30, {3200, 4680, 2415, 375}, {}, Bevel::Sunken),
        optionButton(10, kOnset, {3240, 4710, 720, 315}, QStringLiteral("불명")),
        optionButton(11, kOnset, {3990, 4710, 1590, 315}, QStringLiteral("환자진술에의함")),
        box(Ref::date(2), {7005, 4695, 2340, 345}, QStringLiteral("진 단 일 자"), {5640, 4680, 1350, 375}),
        items,
        placed(fixedLabel(31, {4200, 465, 1800, 375}, QStringLiteral("예상치료기간옵션")), Place::Footer),
        placed(optionButton(20, kPeriodGroup, {6060, 495, 1500, 315}, QStringLiteral("수상일로부터")), Place::Footer),
        placed(optionButton(21, kPeriodGroup, {7620, 495, 1500, 315}, QStringLiteral("진단일로부터")), Place::Footer),
    };
    // Mask box 4 lies over date box 0 at the same corner but is 1830 - 1545 = 285 twips narrower,
    // so the right end of the date box stays uncovered.
    s.calendars = {{0, Ref::mask(4)}};  // the birth date's calendar
    // A new sheet puts the onset back to "불명" but keeps the period wording, so afterLoad() has to
    // fit the picture to the kept choice when no record is found.
    s.optionGroups = {{kDiagnoses}, {kOnset, NewSheet::position(0)}, {kPeriodGroup, NewSheet::keep(), 0}};
    // Each pair is a box and the one that follows it. The birth date leads nowhere by itself; the
    // way on to the age starts from its date box.
    s.focus = {
        {Ref::mask(2), Ref::text(5)},    {Ref::text(5), Ref::text(0)},       {Ref::text(0), Ref::text(1)},
        {Ref::text(1), Ref::mask(4)},    {Ref::mask(4), Ref::none()},        {Ref::mask(3), Ref::text(2)},
        {Ref::text(2), Ref::text(3)},    {Ref::text(3), Ref::text(4)},       {Ref::text(4), Ref::cell(0, 1, 1)},
        {Ref::date(0), Ref::mask(3)},    {Ref::date(1), Ref::date(2)},       {Ref::date(2), Ref::grid(kItems)},
        {Ref::date(3), Ref::mask(4)},
    };
    s.afterChartEnter = Ref::text(2);
    s.chartDown = Ref::text(2);
    s.afterNumberEnter = Ref::mask(2);
    s.firstField = Ref::cell(0, 1, 1);
    s.typedCodeInOwnMode = true;
    s.phrases.target = Ref::cell(kItems, 0, 3);

    s.fields = patientBlockFields();
    s.fields.insert(s.fields.end(), {
        {"tt19", Ref::text(5), Conv::Text, u"동반자"},
        {"tt41", Ref::date(1), Conv::Text, u"상해 년월일"},
        {"tt42", Ref::date(2), Conv::Text, u"진단 일자"},
        {"tn1", Ref::options(kDiagnoses), Conv::Pair, u"임상적추정/최종진단"},
        {"tn2", Ref::options(kOnset), Conv::Pair, u"불명/환자진술에의함"},
    });
    for (const FieldMapEntry& f : diseaseFields(0)) s.fields.push_back(f);
    static const char16_t* const itemLabels[] = {
        u"상해의 원인",        u"상해 부위와 정도 (첫째 줄)", u"상해 부위와 정도 (둘째 줄)", u"진료 경과 의견",
        u"외과적 수술 여부",   u"입원 여부",                  u"통상활동 가능 여부",         u"식사 가능 여부",
        u"예상 치료 기간",     u"향후 치료 의견 (첫째 줄)",   u"향후 치료 의견 (둘째 줄)",   u"병발증 발생 가능 여부",
        u"비고"};
    // Runs parallel to itemLabels, both indexed by row - 1: row 9, the period, takes "tt29" and
    // the ninth label. An entry added to one list only would shift the columns against their
    // captions.
    static const char* const itemFields[] = {"tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27",
                                             "tt28", "tt29", "tt30", "tt31", "tt32", "tt33"};
    for (int r = 1; r <= 13; ++r) {
        FieldMapEntry f{itemFields[r - 1], Ref::cell(kItems, r, 3), Conv::Text, itemLabels[r - 1]};
        if (r == kPeriodRow) {  // the period comes back into its picture
            f.conv = Conv::Custom;
            // The saving function comes first, the loading one second.
            f.custom = {savedPeriod, loadedPeriod};
        }
        s.fields.push_back(f);
    }
    s.typingLimits = {{Ref::text(2), 0, 30}, {Ref::text(3), 0, 30}};  // the address lines: 30 characters each
    s.print = printSpec();
    return s;
}

FrmDiagnose3::FrmDiagnose3(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

// Called by both the save and the print check. A refused period shows the message, then puts the
// focus on the cell, and the false result tells the caller to stop.
bool FrmDiagnose3::periodChecked() {
    if (injury::periodAccepted(DiagSpread(kItems).text(3, kPeriodRow))) return true;
    ui::showMessage(QStringLiteral("예상 치료 기간 날짜를 확인해 주십시오"), QStringLiteral("확인"));
    focusRef(kPeriodCell);
    return false;
}

// The mask is changed before the text, so the rewritten text meets a picture with the same
// wording. An empty cell gets the new mask only and stays empty.
void FrmDiagnose3::setPeriodPicture(injury::Wording w) {
    sheet::Sheet& items = DiagSpread(kItems);
    items.formatOf(3, kPeriodRow)->mask = injury::periodPicture(w);
    // the picture's wording is part of the cell's text
    if (const QString text = items.text(3, kPeriodRow); !text.isEmpty()) items.setText(3, kPeriodRow, injury::withWording(text, w));
}

void FrmDiagnose3::optionClicked(int group, int position) {
    // Clicks in the other two groups pass through without effect, and the position is compared
    // with both wordings before the cast, so no other number becomes a Wording.
    if (group == kPeriodGroup && (position == injury::FromInjury || position == injury::FromDiagnosis))
        setPeriodPicture(static_cast<injury::Wording>(position));
}

void FrmDiagnose3::afterLoad(bool found) {
    // The else belongs to the outer test: a found record with an empty period leaves the picture
    // as it is and does not fall through to the options.
    if (found) {  // a stored period brings its own wording back, whatever the options say
        const QString period = DiagSpread(kItems).text(3, kPeriodRow);
        if (!period.isEmpty()) setPeriodPicture(injury::storedWording(period));
    } else if (const int chosen = optionGroup(kPeriodGroup)->chosen(); chosen >= 0) {
        setPeriodPicture(static_cast<injury::Wording>(chosen));
    }
}

}  // namespace qel::cert
