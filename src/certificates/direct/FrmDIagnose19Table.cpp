// The table of the certificate of visual disability: its screen, its flows, its field map onto `Diagnose` and its
// print cells on the sheet designed into the screen.
#include "FrmDIagnose19.h"
#include "KindMakers.h"
#include "KindStores.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

using F = FrmDIagnose19;
using V = const SheetValues&;
using C = const PrintContext&;

constexpr int kRow = 330, kHeight = 315;  // the body's rows
constexpr int rowY(int k) { return 1905 + kRow * k; }
QRect at(int x, int k, int w, int rows = 1) { return {x, rowY(k), w, kRow * (rows - 1) + kHeight}; }

// The cause of the disability in `tt17`: "1" to "5", or the text of "기타" itself (one blank for none). A text of
// "기타" that would read back as another cause ("1" to "5", or "6" of the earlier form) is stored as "6" with the text
// in `tt29`, which every other save with a cause chosen empties. With no cause chosen neither field is written.
constexpr int kOther = 5;  // the position of "기타"
QString causeText(V v) { return text::trimBlanks(v.text(F::Text(4))); }
bool causeKeptApart(V v) {
    const QString t = causeText(v);
    return v.chosen(F::kCause) == kOther && t.size() == 1 && t[0] >= u'1' && t[0] <= u'6';
}
QString causeTextApart(V v) { return causeKeptApart(v) ? causeText(v) : QString(); }

FieldMapEntry causeField() {
    FieldMapEntry e{"tt17", Ref::options(F::kCause), Conv::Custom, u"장애 원인", F::Text(4)};
    e.flags = KeptWhenNoneChosen;
    e.custom.save = [](V v) {
        const int chosen = v.chosen(F::kCause);
        if (chosen < kOther) return QString::number(chosen + 1);
        return causeKeptApart(v) ? QStringLiteral("6") : causeText(v);
    };
    e.custom.loadRow = [](const FieldRow& row, SheetValues& into) {
        const QString stored = row.text(QStringLiteral("tt17"));
        const QString code = text::trimBlanks(stored);
        const QString apart = text::trimBlanks(row.text(QStringLiteral("tt29")));
        const bool cause = code.size() == 1 && code[0] >= u'1' && code[0] <= u'5';
        // anything else stored, one blank too, is "기타": "6" with its text apart, or its text itself as stored
        into.choose(F::kCause, cause ? code.toInt() - 1 : stored.isEmpty() ? -1 : kOther);
        into.set(F::Text(4), cause || stored.isEmpty() || code == u"6" ? apart : code.isEmpty() ? stored : code);
    };
    return e;
}

ControlSpec option(int index, int group, int x, int k, int w, const QString& caption) {
    return optionButton(index, group, {x, rowY(k) + 15, w, 285}, caption);
}

// a raised caption over a column or a row of boxes, and a flat one between boxes
ControlSpec heading(int index, QRect rect, const QString& text) {
    return fixedLabel(index, rect, text);
}
ControlSpec words(int index, QRect rect, const QString& text) {
    return fixedLabel(index, rect, text, Bevel::None, Qt::AlignLeft | Qt::AlignVCenter);
}

std::vector<ControlSpec> controls() {
    const QString year = QStringLiteral("연  도"), age = QStringLiteral("나  이");
    std::vector<ControlSpec> c = {
        box(Ref::text(0), at(1410, 0, 1500), QStringLiteral("환자의  성명"), at(0, 0, 1395)),
        box(Ref::text(1), at(3540, 0, 540), QStringLiteral("성 별"), at(2925, 0, 600)),
        box(Ref::mask(2), at(5400, 0, 2025), QStringLiteral("주민등록번호"), at(4095, 0, 1290), QStringLiteral("&&&&&&-&&&&&&&")),
        box(Ref::date(0), at(1410, 1, 1845), QStringLiteral("생년월일"), at(0, 1, 1395)),
        box(Ref::mask(3), at(4035, 1, 1035), QStringLiteral("연 령"), at(3270, 1, 750), QStringLiteral("만###세")),
        box(Ref::text(4), at(5775, 1, 3555), QStringLiteral("전화:"), at(5085, 1, 675)),
        box(Ref::text(2), at(1410, 2, 4305), QStringLiteral("수진자  주소"), at(0, 2, 1395)),
        box(Ref::text(3), at(5730, 2, 3600)),
        // the acuity without and with correction and the visual field, left eye over right
        heading(10, at(0, 3, 900, 3), QStringLiteral("시    력")),
        heading(11, at(1410, 3, 2400), QStringLiteral("나    안")),
        heading(12, at(3825, 3, 2400), QStringLiteral("교    정")),
        heading(13, at(6240, 3, 3090), QStringLiteral("시           야")),
        heading(14, at(915, 4, 480), QStringLiteral("좌")),
        heading(15, at(915, 5, 480), QStringLiteral("우")),
        box(F::Text(2), at(1410, 6, 7920), QStringLiteral("중복장애여부"), at(0, 6, 1395)),
        box(F::Text(3), at(2715, 7, 6615), QStringLiteral("장애원인이 된 질병, 외상명"), at(0, 7, 2700)),
        heading(16, at(0, 8, 1395, 2), QStringLiteral("  장  애               원  인")),
        option(1, F::kCause, 1470, 8, 1050, QStringLiteral("교통사고")),
        option(2, F::kCause, 2580, 8, 690, QStringLiteral("산재")),
        option(3, F::kCause, 3330, 8, 1050, QStringLiteral("기타사고")),
        option(4, F::kCause, 4440, 8, 690, QStringLiteral("질병")),
        option(5, F::kCause, 5190, 8, 870, QStringLiteral("선천성")),
        option(6, F::kCause, 1470, 9, 690, QStringLiteral("기타")),
        box(F::Text(4), at(2220, 9, 7110)),
        heading(17, at(0, 10, 2400), QStringLiteral("장애원인 발생시기(추정)")),
        box(F::MaskYear(1), at(3180, 10, 1260), year, at(2415, 10, 750), QStringLiteral("####-##-##")),
        box(F::Text(16), at(5220, 10, 900), age, at(4455, 10, 750)),
        heading(18, at(0, 11, 2400), QStringLiteral("장애고정 (확정)일  (추정)")),
        box(F::MaskYear(2), at(3180, 11, 1260), year, at(2415, 11, 750), QStringLiteral("####-##-##")),
        box(F::Text(18), at(5220, 11, 900), age, at(4455, 11, 750)),
        heading(19, at(0, 12, 1395), QStringLiteral("  목   적 :")),
        option(7, F::kPurpose, 1470, 12, 1410, QStringLiteral("장애상태개선")),
        option(8, F::kPurpose, 2940, 12, 1230, QStringLiteral("보장구지급")),
        option(9, F::kPurpose, 4230, 12, 870, QStringLiteral("불필요")),
        box(F::Text(5), at(1410, 13, 900), QStringLiteral("예상진료기간 :"), at(0, 13, 1395)),
        words(20, at(2325, 13, 2100), QStringLiteral("년      진료비계산액 : ")),
        box(F::Text(6), at(4440, 13, 3000)),
        words(21, at(7455, 13, 400), QStringLiteral("원")),
        box(F::Text(7), at(1410, 14, 7920), QStringLiteral("치 료 효 과 :"), at(0, 14, 1395)),
        box(F::Text(8), at(1410, 15, 7920), QStringLiteral("필요한 보장구"), at(0, 15, 1395)),
        box(F::Text(9), at(1410, 16, 900), QStringLiteral("장래      재확인 :"), at(0, 16, 1395)),
        words(22, at(2325, 16, 2400), QStringLiteral(" 년후 필요.         불필요")),
        box(F::Text(10), at(4740, 16, 4590)),
        box(F::Text(11), at(1410, 17, 7920), QStringLiteral("종 합          의 견"), at(0, 17, 1395, 2)),
        box(F::Text(12), at(1410, 18, 7920)),
        box(F::Text(13), at(1410, 19, 900), QStringLiteral("등급판정"), at(0, 19, 1395)),
        words(23, at(2325, 19, 400), QStringLiteral("급")),
        box(F::Text(14), at(2740, 19, 900)),
        words(24, at(3655, 19, 900), QStringLiteral("호 해당")),
    };
    const int x[] = {1410, 3825, 6240}, w[] = {2400, 2400, 3090};
    for (int i = 0; i < 6; ++i) c.push_back(box(F::Text1(i), at(x[i / 2], 4 + i % 2, w[i / 2])));
    for (ControlSpec& s : c) {
        if (s.ref == F::MaskYear(1) || s.ref == F::MaskYear(2)) s.atNewSheet = NewSheet::today();
        // the registration number, the age and the birth date outlive the new sheets of their patient; another
        // patient's sheet begins without them (a birth date is never today's)
        if (s.ref == Ref::mask(2) || s.ref == Ref::mask(3) || s.ref == Ref::date(0)) s.atNewSheet = NewSheet::keepForPatient(true);
    }
    return c;
}

std::vector<FieldMapEntry> fields() {
    // the patient block comes from the register whenever the chart number is entered: stored, never loaded back; the
    // chart number is, so that a certificate looked up by its number opens with its own patient
    const auto registerField = [](const char* field, Ref ref, const char16_t* label) {
        return FieldMapEntry{field, ref, Conv::Text, label, Ref::none(), 0, 0, nullptr, nullptr, 0, SaveOnly};
    };
    return {
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        registerField("tt1", Ref::text(0), u"환자의 성명"),
        registerField("tt2", Ref::text(1), u"성별"),
        registerField("tt41", Ref::date(0), u"생년월일"),
        registerField("tt7", Ref::mask(3), u"연령"),
        registerField("tt11", Ref::text(2), u"주소 (앞)"),
        registerField("tt12", Ref::text(3), u"주소 (뒤)"),
        registerField("tt36", Ref::text(4), u"전화"),
        {"tt3", F::Text1(0), Conv::Text, u"나안 (좌)"},
        {"tt4", F::Text1(1), Conv::Text, u"나안 (우)"},
        {"tt5", F::Text1(2), Conv::Text, u"교정 (좌)"},
        {"tt6", F::Text1(3), Conv::Text, u"교정 (우)"},
        {"tt14", F::Text1(4), Conv::Text, u"시야 (좌)"},
        {"tt15", F::Text1(5), Conv::Text, u"시야 (우)"},
        {"tt13", F::Text(2), Conv::Text, u"중복장애여부"},
        {"tt16", F::Text(3), Conv::Text, u"장애원인이 된 질병, 외상명"},
        causeField(),
        {"tt29", Ref::options(F::kCause), Conv::Custom, u"장애 원인 (기타)", F::Text(4), 0, 0, nullptr, nullptr, 0,
         SaveOnly | KeptWhenNoneChosen, {&causeTextApart}},
        {"tt42", F::MaskYear(1), Conv::Text, u"장애원인 발생시기"},
        {"tt27", F::Text(16), Conv::Text, u"장애원인 발생시 나이"},
        {"tt43", F::MaskYear(2), Conv::Text, u"장애고정일"},
        {"tt28", F::Text(18), Conv::Text, u"장애고정시 나이"},
        {"tt18", Ref::options(F::kPurpose), Conv::OptionCode, u"재활 목적", Ref::none(), 1, 3, nullptr, nullptr, 0, KeptWhenNoneChosen},
        {"tt19", F::Text(5), Conv::Text, u"예상진료기간"},
        {"tt20", F::Text(6), Conv::Text, u"진료비계산액"},
        {"tt21", F::Text(7), Conv::Text, u"치료효과"},
        {"tt22", F::Text(8), Conv::Text, u"필요한 보장구"},
        {"tt23", F::Text(9), Conv::Text, u"장래 재확인"},
        {"tt24", F::Text(10), Conv::Text, u"장래 재확인 (불필요)"},
        {"tt31", F::Text(11), Conv::Text, u"종합 의견 (첫째 줄)"},
        {"tt32", F::Text(12), Conv::Text, u"종합 의견 (둘째 줄)"},
        {"tt25", F::Text(13), Conv::Text, u"장애 등급"},
        {"tt26", F::Text(14), Conv::Text, u"장애 등급 (호)"},
        {"tt44", Ref::date(3), Conv::Text, u"발행 일자"},
    };
}

// "[V]" before the name of the chosen button of a group, "[ ]" before the others
PrintCell choiceCell(int col, int row, int group, int position, const QString& name) {
    return {col, row, [=](V v, C) { return mark(v.chosen(group) == position, QStringLiteral("[V]"), QStringLiteral("[ ]")) + name; }};
}
PrintCell ageCell(int col, int row, const Ref& ref) {
    return {col, row, [ref](V v, C) { return QStringLiteral("(나이 : ") + trimmedText(v, ref) + QStringLiteral(" 세)"); }};
}

std::vector<PrintCell> printCells() {
    std::vector<PrintCell> cells = {
        textCell(3, 5, Ref::mask(0)),
        textCell(3, 6, Ref::mask(1)),
        textCell(3, 8, Ref::text(0)),
        textCell(7, 8, Ref::mask(2)),
        textCell(10, 8, Ref::text(1)),
        {3, 9, [](V v, C) { return (trimmedText(v, Ref::text(2)) + trimmedText(v, Ref::text(3))).trimmed(); }},
        textCell(3, 11, F::Text1(0)),
        textCell(3, 12, F::Text1(1)),
        textCell(4, 11, F::Text1(2)),
        textCell(4, 12, F::Text1(3)),
        textCell(6, 11, F::Text1(4)),
        textCell(6, 12, F::Text1(5)),
        textCell(3, 13, F::Text(2)),
        textCell(2, 15, F::Text(3)),
        choiceCell(7, 14, F::kCause, 0, QStringLiteral("교통사고")),
        choiceCell(9, 14, F::kCause, 1, QStringLiteral("산재")),
        choiceCell(7, 15, F::kCause, 2, QStringLiteral("기타사고")),
        choiceCell(9, 15, F::kCause, 3, QStringLiteral("질병")),
        choiceCell(7, 16, F::kCause, 4, QStringLiteral("선천성")),
        choiceCell(7, 17, F::kCause, F::kOtherCause, QStringLiteral("기타")),
        {8, 17, [](V v, C) { return v.chosen(F::kCause) == F::kOtherCause ? trimmedText(v, F::Text(4)) : QString(); }},
        textCell(3, 19, F::MaskYear(1)),
        ageCell(4, 19, F::Text(16)),
        textCell(7, 19, F::MaskYear(2)),
        ageCell(9, 19, F::Text(18)),
        choiceCell(4, 20, F::kPurpose, 0, QStringLiteral("장애상태개선")),
        choiceCell(6, 20, F::kPurpose, 1, QStringLiteral("보장구지급")),
        choiceCell(9, 20, F::kPurpose, 2, QStringLiteral("불필요")),
        textCell(4, 21, F::Text(5)),
        textCell(9, 21, F::Text(6)),
        textCell(4, 22, F::Text(7)),
        textCell(4, 23, F::Text(8)),
        textCell(4, 24, F::Text(9)),
        textCell(9, 24, F::Text(10)),
        textCell(4, 25, F::Text(11)),
        textCell(4, 26, F::Text(12)),
        textCell(7, 29, F::Text(13)),
        textCell(9, 29, F::Text(14)),
        {3, 34, [](V, C) { return QStringLiteral("발 행 일 자"); }},
        textCell(4, 34, Ref::date(3)),
    };
    for (int i = 0; i < 4; ++i) cells.push_back(clinicCell(3, 35 + i, i));
    return cells;
}

}  // namespace

KindSpec FrmDIagnose19::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("19");
    directScreen(s);
    s.caption = QStringLiteral("심신장애자진단서(시각장애)");
    s.formTitle = QStringLiteral("심신장애자진단서 (시각장애)");
    s.header.titleRect = {3150, 120, 6000, 1050};
    s.header.boxes.pop_back();  // the registration number stands in the body
    s.header.diseaseNameMode = false;
    s.controls = controls();
    s.footerRect = {0, 8580, 9345, 2535};
    s.footerCaption = QString(50, u' ') + QStringLiteral("위와 같이 진단하고 판단함.");
    s.issueDate = Ref::date(3);
    ControlSpec issue = box(Ref::date(3), {1770, 570, 1515, 345}, s.issueLabel, {300, 570, 1455, 345});
    issue.place = Place::Footer;
    issue.atNewSheet = NewSheet::keep();  // today when the screen loads; a new sheet leaves it as it is
    s.controls.push_back(issue);
    for (size_t i = 0; i < s.clinic.size(); ++i) s.clinic[i].rect = {300, 960 + 390 * static_cast<int>(i), 8985, 360};
    s.person = {
        {Ref::text(0), PersonEntry::What::Field, QStringLiteral("Nm")},
        {Ref::text(2), PersonEntry::What::Field, QStringLiteral("Addr1")},
        {Ref::text(3), PersonEntry::What::Field, QStringLiteral("Addr2")},
        {Ref::text(4), PersonEntry::What::Field, QStringLiteral("Tel")},
        {Ref::mask(2), PersonEntry::What::Field, QStringLiteral("Id")},
        {Ref::text(1), PersonEntry::What::Sex},
        {Ref::date(0), PersonEntry::What::Birth, QStringLiteral("yyyy-MM-dd")},
        {Ref::mask(3), PersonEntry::What::Age},
    };

    // Enter and Down down the form; "기타" goes on from its text to when the disability arose
    const std::vector<Ref> order = {Text1(0), Text1(1), Text1(2), Text1(3), Text1(4), Text1(5), Text(2), Text(3), MaskYear(1),
                                    Text(16), MaskYear(2), Text(18), Text(5),  Text(6),  Text(7),  Text(8),  Text(9),
                                    Text(10), Text(11),    Text(12), Text(13),    Text(14)};
    for (size_t i = 0; i + 1 < order.size(); ++i) s.focus.push_back({order[i], order[i + 1], Enter | Down});
    s.focus.push_back({Text(4), MaskYear(1), Enter | Down});
    s.afterChartEnter = Ref::text(0);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);

    // the phrase book is only shown; the list does not sort
    s.phrases.rule = PhrasePick::Rule::None;
    s.phrases.headingToggles = false;
    s.phrases.editsStored = false;
    s.tabs.listSorts = false;
    s.captionMarks = false;
    s.printKeyStartsSheet = true;
    s.messages.saved = QStringLiteral("성공적으로 저장되었습니다.");
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    // told only for a number that is not the year and the serial; with the chart box empty nothing happens
    s.deleteRule = DeleteRule::WholeNumber;
    s.messages.shortNumberToDelete = QStringLiteral("삭제할 환자를 선택해 주세요");
    s.afterSave.refreshList = true;
    s.afterSave.toChartBox = false;  // the certificate stays on the screen

    s.fields = fields();
    s.typingLimits = {{F::Text(2), 0, 60}, {F::Text(11), 0, 80}, {F::Text(12), 0, 80}};  // characters
    s.store = fieldStore();
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt44", "tt10", "tt1"}, -1, ListOrder::Number, ListOrder::Number, 50, 50}};

    s.print.question = {QStringLiteral("심신장애자진단서를 출력합니다."), QStringLiteral("심신장애자진단서출력")};
    s.print.parts = {designedSheet(QStringLiteral("frmdiagnose19_print.ss2"), printCells())};
    return s;
}

}  // namespace qel::cert
