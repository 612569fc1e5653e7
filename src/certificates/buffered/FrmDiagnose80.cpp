#include "FrmDiagnose80.h"

#include <QLineEdit>

#include "KindMakers.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/text/Age.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

// A caption beside several lines of a grid or boxes, at the top left of its panel.
ControlSpec item(int index, QRect rect, const char16_t* caption) {
    return fixedLabel(index, rect, QString::fromUtf16(caption), Bevel::Raised, Qt::AlignLeft | Qt::AlignVCenter);
}

ControlSpec lines(int index, QRect rect, int rows, GridRole role = GridRole::Lines) {
    const bool diseases = role == GridRole::Disease;
    ControlSpec c = gridControl(index, role, rect, diseases ? 2 : 1, rows, diseases ? std::vector<double>{12, 54} : std::vector<double>{67});
    if (diseases) c.grid.latinCols = {1};  // codes in Latin letters, every other cell in Hangul
    else c.grid.expandCols = {1};                           // a line of phrase codes becomes its phrases
    return c;
}

ControlSpec hidden(ControlSpec c) {
    c.hidden = true;
    return c;
}

std::vector<ControlSpec> patient() {
    ControlSpec sex = box(Ref::text(1), {8100, 1905, 600, 300}, QStringLiteral("성별"), {7115, 1905, 970, 300});
    sex.align = Qt::AlignCenter;
    return {
        box(Ref::text(0), {2085, 1905, 1600, 300}, QStringLiteral(" 1.성    명"), {0, 1905, 2070, 300}),
        box(Ref::mask(2), {5100, 1905, 2000, 300}, QStringLiteral(" 2.주민등록번호"), {3700, 1905, 1385, 300}, QStringLiteral("&&&&&&-&&&&&&&")),
        sex,
        box(Ref::text(2), {2085, 2220, 4800, 300}, QStringLiteral(" 3.주    소"), {0, 2220, 2070, 300}),
        box(Ref::text(3), {8100, 2220, 1230, 300}, QStringLiteral(" 4.직    업"), {6900, 2220, 1185, 300}),
        box(Ref::date(0), {2085, 2535, 1700, 300}, QStringLiteral("(발병.상해)년월일"), {0, 2535, 2070, 300}),
        box(Ref::date(1), {5100, 2535, 1700, 300}, QStringLiteral("초진년월일"), {3800, 2535, 1285, 300}),
    };
}

std::vector<ControlSpec> items() {
    ControlSpec diseases = lines(0, {2085, 2850, 7245, 810}, 3, GridRole::Disease);
    diseases.label = QStringLiteral(" 5.병         명");
    diseases.labelRect = {0, 2850, 2070, 810};
    return {
        diseases,
        lines(1, {2085, 3675, 7245, 2880}, 12),
        item(20, {0, 3675, 2070, 240}, u" 6.발  병  장  소"),
        item(21, {0, 3915, 2070, 480}, u" 7.발병(상해)의\n   원       인"),
        item(22, {0, 4395, 2070, 960}, u" 8.증상 및 병(상해)에\n   대한 소견"),
        item(23, {0, 5355, 2070, 480}, u" 9.현재까지의\n   치료 경과"),
        item(24, {0, 5835, 2070, 720}, u"10.현재까지의\n   일반 상태와\n   운동   능력"),
    };
}

std::vector<ControlSpec> periodAndOpinions() {
    const char16_t* const periods[] = {u"3개월미만", u"3개월이상", u"6개월이상", u"1년이상", u"기타"};
    std::vector<ControlSpec> c{item(25, {0, 6570, 2070, 570}, u"11.계속 치료를\n   요하는 기간")};
    for (int i = 0; i < 5; ++i)
        c.push_back(optionButton(i, FrmDiagnose80::kPeriod, {2085 + 1315 * (i % 3), i < 3 ? 6570 : 6855, i == 4 ? 750 : 1300, 285},
                                 QString::fromUtf16(periods[i])));
    c.insert(c.end(), {
        box(Ref::text(4), {4165, 6855, 1850, 285}),
        // the earlier layout's two period lines, over the period choice
        hidden(box(Ref::text(7), {2085, 6570, 6000, 285})),
        hidden(box(Ref::text(8), {2085, 6855, 6000, 285})),
        hidden(box(FrmDiagnose80::loadedPeriod(), {})),
        lines(2, {2085, 7155, 7245, 1200}, 5),
        item(26, {0, 7155, 2070, 480}, u"12.향후 치료에\n   대한 의견"),
        item(27, {0, 7635, 2070, 720}, u"13.치료후의 심신\n   장애에 관한 의견"),
        item(28, {0, 8370, 2070, 615}, u"14.병명(5번란)을\n  진단한 검사내용"),
        fixedLabel(29, {2085, 8370, 1000, 615}, QStringLiteral("검사항목")),
        box(Ref::text(5), {3100, 8370, 3200, 300}),
        box(Ref::text(6), {3100, 8685, 3200, 300}),
        box(Ref::date(2), {7530, 8370, 1700, 300}, QStringLiteral("검사년월일"), {6315, 8370, 1200, 300}),
    });
    return c;
}

// The footer's fixed captions; the clinic's own lines are the kind's clinic block.
std::vector<ControlSpec> footer() {
    const auto fixed = [](int index, QRect rect, const char16_t* caption) {
        return placed(item(index, rect, caption), Place::Footer);
    };
    return {fixed(0, {300, 960, 1455, 330}, u"병.의원 주소 :"), fixed(1, {300, 1320, 1455, 330}, u"병. 의 원 명 :"),
            fixed(2, {5685, 1320, 700, 330}, u"전화 :"), fixed(3, {300, 1680, 1455, 330}, u"의사면허번호 :")};
}

// The characters each box of the form takes: the name, the address, the occupation, the other period, the two
// examination lines and the earlier layout's two period lines.
std::vector<TypingLimitSpec> typingLimits() {
    return {{Ref::text(0), 0, 20}, {Ref::text(2), 0, 40}, {Ref::text(3), 0, 6},  {Ref::text(4), 0, 10},
            {Ref::text(5), 0, 15}, {Ref::text(6), 0, 15}, {Ref::text(7), 0, 30}, {Ref::text(8), 0, 30}};
}

std::vector<ClinicLine> clinic() {
    return {
        clinicLine(4, u"{8} {9}", {1770, 960, 7300, 330}),
        clinicLine(5, u"{2}  {6}", {1770, 1320, 3900, 330}),
        clinicLine(9, u"{10}, {355}", {6400, 1320, 2670, 330}),
        clinicLine(6, u"제 {3}호", {1770, 1680, 3900, 330}),  // the specialty follows at load
        clinicLine(11, u"의사성명 : {11}  (인)", {5685, 1680, 3385, 330}),
    };
}

}  // namespace

KindSpec FrmDiagnose80::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("08");
    s.caption = QStringLiteral("병사용진단서");
    s.formTitle = QStringLiteral("병 사 용 진 단 서");
    s.widthTwips = 15300;
    s.heightTwips = 11145;
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.footerRect = {0, 9000, 9345, 2145};
    s.footerCaption = QString(50, u' ') + QStringLiteral("위와 같이 진단함.");
    s.issueDateRect = {1770, 570, 1515, 330};
    s.clinic = clinic();
    s.typingLimits = typingLimits();

    for (auto part : {patient, items, periodAndOpinions, footer}) append(s.controls, part());
    // the screen's load chooses the shortest period; a new sheet leaves the chosen one (its other text is emptied)
    s.optionGroups = {{.group = kPeriod, .atNewSheet = NewSheet::keep(), .atLoad = 0}};

    s.focus = {
        {Ref::mask(2), Ref::text(1)}, {Ref::text(0), Ref::mask(2)}, {Ref::text(1), Ref::text(2)},
        {Ref::text(2), Ref::text(3)}, {Ref::text(3), Ref::date(0)}, {Ref::text(4), Ref::cell(2, 1, 1)},
        {Ref::text(5), Ref::text(6)}, {Ref::text(6), Ref::date(2)}, {Ref::date(0), Ref::date(1)},
        {Ref::date(1), Ref::cell(0, 1, 1)}, {Ref::date(2), Ref::date(3)}, {Ref::date(3), Ref::command(0)},
    };
    s.afterChartEnter = Ref::text(0);
    s.afterNumberEnter = Ref::mask(2);
    s.firstField = Ref::cell(0, 1, 1);
    // the chart box takes the focus at the first activation only: a later one never drops what was typed
    s.activation.chartFocus = ActivationSpec::ChartFocus::FirstActivation;

    s.chartDiseases.rows = 3;
    using W = PersonEntry::What;
    s.person = {
        {Ref::text(0), W::Field, QStringLiteral("Nm")},
        {Ref::mask(2), W::Field, QStringLiteral("Id")},
        {Ref::text(2), W::Joined, QStringLiteral("Addr1 Addr2"), QString()},
        {Ref::text(1), W::Sex},
    };

    s.fields = fieldMap();
    s.earlierLayouts = {earlierRecords()};
    s.print = printSpec();
    return s;
}

FrmDiagnose80::FrmDiagnose80(QWidget* parent) : Diag_Form(kindSpec(), parent) {
    // the licence line names the specialty: the department of setup code 12 after its number ("01.내과")
    const QString department = text::trimBlanks(Setup_Value[12]).mid(3);
    DiagPanel(6)->setCaption(QStringLiteral("제 ") + text::trimBlanks(Setup_Value[3]) + QStringLiteral("호 ") + department +
                             QStringLiteral(" 전문의"));
}

void FrmDiagnose80::optionClicked(int group, int position) {
    if (group == kPeriod && position != kOther) DiagText(4)->clear();
}

void FrmDiagnose80::afterNewSheet() { showEarlierPeriod(false); }

void FrmDiagnose80::afterLoad(bool found) {
    if (!found) {
        for (int box : {7, 8}) DiagText(box)->clear();
        setControlText(loadedPeriod(), QString());
    }
    const bool earlier = found && earlierLayout(Loaded_Period());
    // the earlier layout's period lines, also of a certificate saved again since with its period kept
    showEarlierPeriod(earlier || (found && keepsEarlierPeriod(snapshot())));
    if (earlier) takeMissingFromRegister();
}

bool FrmDiagnose80::checksBeforeSave() {
    // the earlier layout's first period line is kept in the field of the twelfth line, which cannot take both
    const SheetValues v = snapshot();
    if (!keepsEarlierPeriod(v) || text::trimBlanks(v.text(Ref::cell(1, 12, 1))).isEmpty()) return true;
    ui::showMessage(QStringLiteral("'%1'은(는) 이전 양식의 계속 치료를 요하는 기간 두 줄과 같은 칸에 저장됩니다.\n"
                                   "그 줄을 비우거나 기간을 고른 뒤 다시 저장하세요.\n저장하지 않았습니다.")
                        .arg(lastItemLineLabel()),
                    {}, ui::MsgIcon::Warning);
    return false;
}

void FrmDiagnose80::showEarlierPeriod(bool shown) {
    for (int box : {7, 8}) DiagText(box)->setVisible(shown);
}

// A record of the earlier layout may lack the registration number and the sex: the patient register of its chart
// number gives them, never the patient the sheet showed before.
void FrmDiagnose80::takeMissingFromRegister() {
    if (controlText(Ref::mask(2)).isEmpty()) {
        QString key = controlText(Ref::mask(0));
        const ReadResult r = key.isEmpty() ? ReadResult{} : Read_Record_B(table_col::Person, key, Person_Db_Path, 1, 0);
        showReadError(r.error);
        if (r.found) setControlText(Ref::mask(2), text::trimBlanks(bufferText(table_col::Person, QStringLiteral("Id"))));
    }
    if (controlText(Ref::text(1)).isEmpty()) setControlText(Ref::text(1), sexOfNumber(controlText(Ref::mask(2))));
}

}  // namespace qel::cert
