// The vaccination certificate's table: its controls, the clinic lines, the field map onto the vaccination writer's
// fields, the list, and the print of the designed sheet, whose vaccine rows follow the grid.
#include "AddressRow.h"
#include "FrmDIagnose18.h"
#include "KindMakers.h"
#include "KindStores.h"
#include "PersonValues.h"
#include "PrintSheet.h"
#include "VacCertificateStore.h"

namespace qel::cert {

namespace {

using V = const SheetValues&;
using C = const PrintContext&;
using F = FrmDIagnose18;
using sheet::Side;

std::vector<ControlSpec> controls() {
    const QString rrn = QStringLiteral("######-#######");
    const auto label = [](int y, int x = 60, int w = 2235) { return QRect{x, y, w, 345}; };
    ControlSpec ppd = box(F::kPpd, {2310, 4260, 6900, 345}, QStringLiteral("* PPD Test "), label(4260));
    ControlSpec vaccines = gridControl(F::kVaccines, GridRole::Other, {60, 5040, 9150, 4290}, 8, 30, {});
    vaccines.grid.design = QStringLiteral("frmdiagnose18_vaccines.ss2");
    vaccines.grid.clear = {{1, 3, -1, -1}};
    vaccines.grid.rowsAtNewSheet = 30;  // a grid grown for the last patient's many records goes back to its design
    return {
        box(Ref::text(0), {2310, 1950, 1500, 345}, QStringLiteral("보험자(기관)기호"), label(1950)),
        box(Ref::text(1), {5715, 1950, 3495, 345}, QStringLiteral("보험자(기관)명칭"), label(1950, 3900, 1800)),
        box(Ref::text(2), {3075, 2340, 2400, 345}, QStringLiteral("의료보험증번호(세대관리번호)"), label(2340, 60, 3000)),
        box(Ref::text(3), {2310, 2730, 1500, 345}, QStringLiteral("피보험자성명"), label(2730)),
        box(Ref::mask(2), {5715, 2730, 2100, 345}, QStringLiteral("주민등록번호"), label(2730, 3900, 1800), rrn),
        box(Ref::text(4), {2310, 3120, 1500, 345}, QStringLiteral("수진자  성명"), label(3120)),
        box(Ref::mask(3), {5715, 3120, 2100, 345}, QStringLiteral("주민등록번호"), label(3120, 3900, 1800), rrn),
        box(Ref::text(5), {2310, 3510, 6900, 345}, QStringLiteral("수진자  주소"), {60, 3510, 2235, 705}),
        box(Ref::text(6), {2310, 3870, 6900, 345}),
        ppd,
        flatLabel(10, {60, 4710, 3000, 300}, QStringLiteral("※ 백 신 경 력")),
        vaccines,
    };
}

std::vector<ClinicLine> clinic() {
    const auto line = [](int i, const char16_t* caption, int y) {
        ClinicLine l;
        l.index = i;
        l.caption = QString::fromUtf16(caption);
        l.rect = {300, y, 8745, 360};
        return l;
    };
    return {
        line(0, u"담당의사 : {11}  (서명 또는 날인)        면허번호 제 {3}호", 480),
        line(1, u"요양기관 지정번호 : {2}", 870),
        line(2, u"명    칭 : {6}    전화 및 FAX : {10}, {355}", 1260),
    };
}

FieldMap fields() {
    // written as the vaccination writer writes them; only the PPD line is read back
    return {
        {.field = "tt10", .ref = Ref::mask(0), .conv = Conv::Text, .label = u"병록번호", .flags = SaveOnly},
        {.field = "tt36", .ref = Ref::text(0), .conv = Conv::Text, .label = u"보험자(기관)기호", .flags = SaveOnly},
        {.field = "tt37", .ref = Ref::text(1), .conv = Conv::Text, .label = u"보험자(기관)명칭", .flags = SaveOnly},
        {.field = "tt38", .ref = Ref::text(2), .conv = Conv::Text, .label = u"의료보험증번호", .flags = SaveOnly},
        {.field = "tt2", .ref = Ref::text(3), .conv = Conv::Text, .label = u"피보험자성명", .flags = SaveOnly},
        {.field = "tt39", .ref = Ref::mask(2), .conv = Conv::Text, .label = u"피보험자 주민등록번호", .flags = SaveOnly},
        {.field = "tt1", .ref = Ref::text(4), .conv = Conv::Text, .label = u"수진자 성명", .flags = SaveOnly},
        {.field = "tt40", .ref = Ref::mask(3), .conv = Conv::Text, .label = u"수진자 주민등록번호", .flags = SaveOnly},
        {.field = "tt11", .ref = Ref::text(5), .conv = Conv::Text, .label = u"수진자 주소 (첫째 줄)", .flags = SaveOnly},
        {.field = "tt12", .ref = Ref::text(6), .conv = Conv::Text, .label = u"수진자 주소 (둘째 줄)", .flags = SaveOnly},
        {.field = "tt41", .ref = F::kIssue, .conv = Conv::Text, .label = u"발행 일자", .flags = SaveOnly},
        // shown as stored, with the blank the writer ends a short line with; a save trims it first
        {.field = "tt31", .ref = F::kPpd, .conv = Conv::Text, .label = u"PPD Test", .flags = LoadsAsStored},
    };
}

// -- the print

constexpr int kFirstVaccineRow = 15;  // print row 14 + i takes grid row 2 + i
const QString kGulim = QStringLiteral("굴림체");

void line(sheet::Sheet& s, int col, int row, std::initializer_list<Side> sides) { s.setBorder(col, row, sides, sheet::BorderStyle::Thin); }

// the texts of the sheet's end, in the design's typeface
const CellLook kPpdLabel{.bold = 1}, kPpdLine{.bold = 0}, kConfirmed{.size = 14, .bold = 1}, kClosing{.size = 11, .bold = 0};

void vaccineRows(sheet::Sheet& s, V v, int n) {
    for (int i = 1; i <= n; ++i) {
        const int row = kFirstVaccineRow - 1 + i;
        s.setRowHeight(row, 14);
        s.setText(2, row, trimmedText(v, Ref::cell(F::kVaccines, 2 + i, 1)));
        for (int c = 2; c <= 8; ++c) s.setText(c + 2, row, trimmedText(v, Ref::cell(F::kVaccines, 2 + i, c)));
        for (int c = 2; c <= 10; ++c) s.setFont(c, row, kGulim, 10, c == 2 ? 1 : 0);
        if (row > n + 12) continue;  // the last two rows take the grid's empty rows below, unbordered
        if (!s.spanAt(2, row)) s.addSpan(2, row, 2, 1);  // the design spans its own rows; a grown grid's further ones too
        line(s, 2, row, {Side::Left, Side::Top, Side::Bottom});
        line(s, 3, row, {Side::Right, Side::Top, Side::Bottom});
        for (int c = 4; c <= 10; ++c) line(s, c, row, {Side::Left, Side::Right, Side::Top, Side::Bottom});
    }
}

QString sexShown(V v) {
    const QString id = trimmedText(v, Ref::mask(3));
    if (id.isEmpty()) return QStringLiteral("[    ]");
    const QString sex = sexOnPrint(id, {});
    return sex.isEmpty() ? QStringLiteral("[    ]") : QStringLiteral("[%1자]").arg(sex);
}

}  // namespace

PrintPart FrmDIagnose18::printPart() {
    PrintPart part = designedSheet(QStringLiteral("frmdiagnose18_print.ss2"),
                                   {
                                       textCell(4, 7, Ref::text(4)),
                                       {7, 7, [](V v, C) { return sexShown(v); }},
                                       dashedCell(9, 7, Ref::mask(3), 6),  // the registration number
                                       textCell(4, 8, Ref::text(3)),
                                       {4, 9, [](V v, C) { return trimmedText(v, Ref::text(5)) + u' ' + trimmedText(v, Ref::text(6)); }},
                                   });
    part.preparePrint = [](sheet::Sheet& s, V v, C c) {
        const int n = std::max(v.rows(kVaccines), 30);  // the grid's rows, as designed at least
        s.setMaxRows(n + 21);
        vaccineRows(s, v, n);
        writeAcross(s, 2, n + 13, QStringLiteral("*PPD Test :"), kPpdLabel, 2);
        writeAcross(s, 3, n + 13, trimmedText(v, kPpd), kPpdLine, 10);
        s.setRowHeight(n + 14, 5);
        writeAcross(s, 3, n + 15, QStringLiteral("위와 같이 확인함."), kConfirmed, 10);
        s.setRowHeight(n + 15, 16);
        writeAcross(s, 3, n + 16, QStringLiteral("발 행 일 : "), kClosing, 3);
        writeAcross(s, 4, n + 16, trimmedText(v, kIssue), kClosing, 7);
        writeAcross(s, 3, n + 17, c.clinicLine(0), kClosing, 10);
        writeAcross(s, 3, n + 18, c.clinicLine(1), kClosing, 10);
        writeAcross(s, 3, n + 19, QStringLiteral("명    칭 : ") + c.setup(6), kClosing, 10);
        writeAcross(s, 3, n + 20, QStringLiteral("전화 및 FAX : ") + c.phoneAndFax(), kClosing, 10);
        for (int r = n + 17; r <= n + 20; ++r) s.setRowHeight(r, 15);
        if (addAddressRow(s, {.row = n + 21, .labelCol = 3}, c)) {
            lookAcross(s, 3, n + 21, {.size = 11}, 10);
        }
    };
    return part;
}

KindSpec FrmDIagnose18::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("18");
    directScreen(s);
    s.caption = QStringLiteral("예방접종확인서");
    s.formTitle = QStringLiteral("예방접종 확인서");
    s.header.boxes.resize(2);  // the chart number and the number; the registration numbers stand in the body
    s.header.boxes[1].label = QStringLiteral("년 번 호");
    s.header.titleRect = {3300, 150, 5940, 1000};
    s.header.diseaseNameMode = false;
    s.footerRect = {0, 9420, 9345, 1695};
    s.issueDate = kIssue;
    s.clinic = clinic();
    s.controls = controls();
    ControlSpec issue = box(kIssue, {1770, 90, 1515, 360}, QStringLiteral("발 행 일 자"), {300, 90, 1455, 360});
    issue.place = Place::Footer;
    issue.atNewSheet = NewSheet::keep();  // today when the screen loads; new sheets keep it
    s.controls.push_back(issue);
    s.afterChartEnter = Ref::text(0);
    s.numberEnterLoads = false;  // the number's Enter only moves on: a stored certificate opens by the reload or the list
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);
    s.captionMarks = false;
    s.printStoresNewSheet = false;  // the print carries no number
    s.typingLimits = {{FrmDIagnose18::kPpd, 0, 40}};  // the PPD line: 40 characters
    s.phrases.rule = PhrasePick::Rule::None;  // the phrase book is only shown
    s.phrases.headingToggles = false;
    s.phrases.editsStored = false;
    s.tabs.listSorts = false;
    s.messages.askBeforeDelete = false;
    s.deleteRule = DeleteRule::NumberAlone;
    s.messages.nothingToDelete = QStringLiteral("선택된 사람이 없습니다. 다시 확인해 주세요.");
    s.messages.deleteFailed = QStringLiteral("데이터베이스확인");
    s.person = {
        {Ref::text(0), PersonEntry::What::Field, QStringLiteral("Jh5")},   {Ref::text(1), PersonEntry::What::Field, QStringLiteral("JhNm5")},
        {Ref::text(2), PersonEntry::What::Field, QStringLiteral("JhId5")}, {Ref::text(3), PersonEntry::What::Field, QStringLiteral("Pnm5")},
        {Ref::text(4), PersonEntry::What::Field, QStringLiteral("Nm")},    {Ref::text(5), PersonEntry::What::Field, QStringLiteral("Addr1")},
        {Ref::text(6), PersonEntry::What::Field, QStringLiteral("Addr2")}, {Ref::mask(2), PersonEntry::What::Field, QStringLiteral("PId")},
        {Ref::mask(3), PersonEntry::What::Field, QStringLiteral("Id")},
    };
    s.fields = fields();
    s.store = [](const KindSpec& k) { return std::make_unique<VacCertificateStore>(FieldStoreSpec{k.sw, k.fields, KeyRule::Number, k.list}); };
    ListPart& list = s.list.parts.front();
    list.columns = {"tt41", "tt10", "tt1"};
    list.spareAll = list.sparePerson = 50;
    s.print.question = {QStringLiteral("예방접종 확인서를 출력합니다"), QStringLiteral("예방접종확인서출력")};
    s.print.parts = {printPart()};
    return s;
}

}  // namespace qel::cert
