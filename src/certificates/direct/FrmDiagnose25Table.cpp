// The table of the medical-aid days extension application: its boxes laid over the board's cells in the form's
// order (Enter and Down go on along it, Up back), the institution's boxes from the setup values, the store of one
// row per control, the print cells on its layout.
#include "BoardCells.h"
#include "FrmDiagnose25.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

namespace {

// Must equal the group number in FrmDiagnose25.cpp, because Fill_Person chooses an option in the
// group that is built here.
constexpr int kClass = 0;  // the option group "1종" / "2종"

// A box that each new sheet fills from `codes`, whose number in braces picks a setup value. Boxes
// 13 and 17, the doctor and the representative, both use {11} and so start out alike.
ControlSpec fromSetup(int text, QRect rect, const QString& codes) {
    ControlSpec c = box(Ref::text(text), rect);
    c.atNewSheet = NewSheet::text(codes);
    return c;
}

// The counts of 5 masks and 20 texts cover indexes 0 to 4 and 0 to 19. They have to agree with the
// two label arrays, the loops over them and the boxes of kindSpec; a box added there needs its
// count, loop bound and label changed here too.
PerControlSpec perControl() {
    PerControlSpec s;
    s.masks = 5;
    s.texts = 20;
    s.options = {{kClass, 0}, {kClass, 1}};
    // The certificate goes under the recipient's name, text 1, and not under the householder's,
    // text 0.
    s.nameBox = Ref::text(1);
    s.issueDate = Ref::date(0);
    // The position in the array is the text's index: entry 7 is the first disease's name and entry
    // 8 its code. Moving an entry puts its label on another box.
    static const char16_t* const texts[] = {
        u"세대주성명", u"수진자성명", u"주소 (첫째 줄)", u"주소 (둘째 줄)", u"병력 및 증상 (첫째 줄)", u"병력 및 증상 (둘째 줄)",
        u"연장 신청일수", u"상병명", u"질병분류", u"둘째 상병명", u"둘째 질병분류", u"연장사유 (첫째 줄)",
        u"연장사유 (둘째 줄)", u"담당의사", u"신청인", u"의료급여기관명", u"의료기관코드", u"대표자",
        u"의료기관 주소 (첫째 줄)", u"의료기관 주소 (둘째 줄)"};
    static const char16_t* const masks[] = {u"병록번호", u"년번호", u"세대주 주민(관리)번호", u"수진자 주민(관리)번호", u"최초 진료개시일"};
    for (int i = 0; i < 20; ++i) s.labels.push_back({Ref::text(i), texts[i]});
    for (int i = 0; i < 5; ++i) s.labels.push_back({Ref::mask(i), masks[i]});
    s.labels.push_back({Ref::options(kClass), u"종별"});
    return s;
}

using V = const SheetValues&;
using C = const PrintContext&;

// every box's text after one blank, as typed
PrintSpec print() {
    PrintSpec p;
    p.question = {QStringLiteral("의료급여일수 연장승인 신청서를 출력 합니다."), QStringLiteral("의료급여일수 연장승인 신청서 출력")};
    // Column and row come first in each cell, and the values mostly land where the board shows
    // their boxes. The chart number, mask 0, is not printed. With no class chosen both class cells
    // print empty brackets.
    std::vector<PrintCell> cells = {
        dashedCell(3, 3, Ref::mask(1), 4, 1),
        typedCell(3, 4, Ref::text(0), 1),
        dashedCell(7, 4, Ref::mask(2), 6, 1),
        typedCell(3, 5, Ref::text(1), 1),
        dashedCell(7, 5, Ref::mask(3), 6, 1),
        typedCell(3, 6, Ref::text(2), 1),
        {8, 6, [](V v, C) { return mark(v.chosen(kClass) == 0, QStringLiteral("(V)"), QStringLiteral("(  )")) + QStringLiteral(" 1종"); }},
        typedCell(3, 7, Ref::text(3), 1),
        {8, 7, [](V v, C) { return mark(v.chosen(kClass) == 1, QStringLiteral("(V)"), QStringLiteral("(  )")) + QStringLiteral(" 2종"); }},
        typedCell(3, 8, Ref::text(4), 1),
        {8, 8, [](V v, C) { return v.text(Ref::text(6)) + QStringLiteral(" ) 일"); }},
        typedCell(3, 9, Ref::text(5), 1),
        {7, 9, [](V v, C) { return datePicture(trimmedText(v, Ref::mask(4)), QStringLiteral(" YYYY-MM-DD")); }},
        typedCell(4, 10, Ref::text(7), 1),
        typedCell(8, 10, Ref::text(9), 1),
        typedCell(4, 11, Ref::text(8), 1),
        typedCell(8, 11, Ref::text(10), 1),
        typedCell(3, 12, Ref::text(11), 1),
        typedCell(3, 13, Ref::text(12), 1),
        typedCell(4, 14, Ref::text(13), 1),
        {5, 17, [](V, C c) { return dateWords(c.issueDate, QStringLiteral("YYYY년 MM월 DD일")); }},
    };
    // The applicant and the institution take one row each: i = 0 puts text 14 in row 18, i = 5
    // puts text 19 in row 23, the same rows as on the board.
    for (int i = 0; i < 6; ++i) cells.push_back(typedCell(5, 18 + i, Ref::text(14 + i), 1));
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace

KindSpec FrmDiagnose25::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("25");
    // Takes the spec by reference and fills in shared settings, so this kind's own values are
    // assigned after it; set earlier, they could be overwritten.
    directScreen(s);
    s.caption = QStringLiteral("의료급여일수 연장승인 신청서");
    s.board = {QStringLiteral("frmdiagnose25_board.ss2"), {0, 600, 9255, 10500}};
    // Works out box positions from the board, so s.board has to be set before this line.
    const BoardCells b(s.board);

    // The header gets no area of its own: its chart and number boxes lie in row 3 of the board,
    // like the other boxes in their rows.
    s.header.rect = {};
    s.header.diseaseNameMode = false;
    s.header.boxes = {{0, {}, QStringLiteral("&&&&&&-&&&&&&&"), b.inside(3, 3, 4, 3), {}, {}},
                      {1, {}, QStringLiteral("####-####"), b.inside(6, 3, 9, 3), {}, {}}};
    s.header.noteRect = b.rect(6, 24, 9, 26);
    s.footerRect = {};
    // The store in perControl names the same date box as the issue date; the two must stay the
    // same.
    s.issueDate = Ref::date(0);
    s.clinic = {};

    // The dash comes after six characters, which is also where the print's dashed cells split
    // masks 2 and 3.
    const QString rrn = QStringLiteral("&&&&&&-&&&&&&&");
    // Listed by board row, so text 6 stands before text 5. The order in which Enter moves is set
    // by s.focus below, not by this list.
    s.controls = {
        box(Ref::text(0), b.inside(3, 4, 4, 4)),
        box(Ref::mask(2), b.inside(6, 4, 9, 4), {}, {}, rrn),
        box(Ref::text(1), b.inside(3, 5, 4, 5)),
        box(Ref::mask(3), b.inside(6, 5, 9, 5), {}, {}, rrn),
        box(Ref::text(2), b.inside(3, 6, 4, 6)),
        optionButton(0, kClass, b.inside(6, 6, 7, 6), QStringLiteral("1종")),
        optionButton(1, kClass, b.inside(8, 6, 9, 6), QStringLiteral("2종")),
        box(Ref::text(3), b.inside(3, 7, 4, 7)),
        box(Ref::text(4), b.inside(3, 8, 4, 8)),
        box(Ref::text(6), b.inside(7, 8, 8, 8)),
        box(Ref::text(5), b.inside(3, 9, 4, 9)),
        box(Ref::mask(4), b.inside(6, 9, 9, 9), {}, {}, QStringLiteral("####-##-##")),
        box(Ref::text(7), b.inside(4, 10, 5, 10)),
        box(Ref::text(9), b.inside(7, 10, 9, 10)),
        box(Ref::text(8), b.inside(4, 11, 5, 11)),
        box(Ref::text(10), b.inside(7, 11, 9, 11)),
        box(Ref::text(11), b.inside(3, 12, 9, 12)),
        box(Ref::text(12), b.inside(3, 13, 9, 13)),
        fromSetup(13, b.inside(4, 14, 4, 14), QStringLiteral("{11}")),
        box(Ref::date(0), b.inside(5, 17, 6, 17)),
        box(Ref::text(14), b.inside(5, 18, 6, 18)),
        fromSetup(15, b.inside(5, 19, 9, 19), QStringLiteral("{6}")),
        fromSetup(16, b.inside(5, 20, 9, 20), QStringLiteral("{2}")),
        fromSetup(17, b.inside(5, 21, 6, 21), QStringLiteral("{11}")),
        fromSetup(18, b.inside(5, 22, 9, 22), QStringLiteral("{8}")),
        fromSetup(19, b.inside(5, 23, 9, 23), QStringLiteral("{9}")),
    };
    s.textsSelectOnFocus = true;

    // the form's order; Enter in a disease's code box looks it up first
    const auto lookUp = [](int box) { return [box](Diag_Form& f) { static_cast<FrmDiagnose25&>(f).lookUpBox(box); }; };
    // The chain appended below has its own Enter steps out of texts 8 and 10. These two stand in
    // front of it so that a search from the start meets the lookup first.
    s.focus = {{Ref::text(8), Ref::text(9), Enter, lookUp(8)}, {Ref::text(10), Ref::text(11), Enter, lookUp(10)}};
    // The class options are not part of the chain: Enter goes from text 2 straight to text 3.
    const std::vector<FocusStep> order =
        focusChain({Ref::mask(0), Ref::mask(1), Ref::text(0), Ref::mask(2), Ref::text(1), Ref::mask(3), Ref::text(2), Ref::text(3),
                    Ref::text(4), Ref::text(5), Ref::text(6), Ref::mask(4), Ref::text(7), Ref::text(8), Ref::text(9),
                    Ref::text(10), Ref::text(11), Ref::text(12), Ref::text(13), Ref::date(0), Ref::text(14), Ref::text(15),
                    Ref::text(16), Ref::text(17), Ref::text(18), Ref::text(19)});
    s.focus.insert(s.focus.end(), order.begin(), order.end());
    // Enter and Down both lead from the chart box to the number box.
    s.afterChartEnter = Ref::mask(1);
    s.chartDown = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.numberDownLoads = false;  // the number is looked up on Enter; Down moves on as in every box
    s.firstField = Ref::mask(3);
    s.captionMarks = false;
    s.activation.refillList = true;  // every activation lists every certificate of the kind
    s.chartDiseases.onChartEnter = false;  // the chart's codes go into the code boxes (chartEntered)
    s.chartDiseases.onNewNumber = false;
    s.foundCodeThroughDisCode = false;  // a code box shows the dictionary's standard code
    // The register's `Nm` goes into two boxes, the recipient's name and the applicant's, so the
    // recipient stands as applicant until another name is typed. The class is not in this map
    // because `Gb1` has to be turned into a grade first, which Fill_Person does.
    s.person = {{Ref::text(0), PersonEntry::What::Field, QStringLiteral("Pnm5")}, {Ref::text(1), PersonEntry::What::Field, QStringLiteral("Nm")},
                {Ref::mask(2), PersonEntry::What::Field, QStringLiteral("PId")},  {Ref::mask(3), PersonEntry::What::Field, QStringLiteral("Id")},
                {Ref::text(2), PersonEntry::What::Field, QStringLiteral("Addr1")}, {Ref::text(3), PersonEntry::What::Field, QStringLiteral("Addr2")},
                {Ref::text(14), PersonEntry::What::Field, QStringLiteral("Nm")}};
    // A picked phrase goes into the first empty one of the two lines for the extension's reason,
    // so a second pick does not replace the first.
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    s.phrases.boxes = {Ref::text(11), Ref::text(12)};
    s.phrases.groups = false;
    s.messages.saveFailure = KindMessages::SaveFailure::Description;

    s.store = perControlStore(perControl());
    // The list has to read the same per-control rows that the store above writes, or saved
    // applications would not show up in it.
    s.list.parts = {ListPart{ListSource::PerControl}};
    s.print = print();
    return s;
}

}  // namespace qel::cert
