// The table of the after-effect disability certificate: its controls laid over the board's cells, the focus order,
// the grids and what a new sheet does with them, the store of one row per control with the older form, the list.
#include "BoardCells.h"
#include "FrmDiagnose11.h"
#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

// The declaration stands outside the unnamed namespace so that it links to the definition in the
// print file; a change of its signature there must be repeated here by hand.
PrintSpec afterEffectPrint();  // FrmDiagnose11Print.cpp

namespace {

// The print file repeats these numbers in an enum of its own. Both must stay alike, since the
// print reads by them the cells that the controls below fill.
enum Grid { kDiagnoses = 0, kTreatment = 1, kMotion = 2, kVision = 3, kHearing = 4, kMcBride = 5 };

// Every grid starts with the role Other and no column widths. The caller then gives it either a
// design file or colWidths, and its own role where it has one.
ControlSpec grid(int index, QRect rect, int cols, int rows, const QString& design = {}) {
    ControlSpec c = gridControl(index, GridRole::Other, rect, cols, rows, {});
    c.grid.design = design;
    return c;
}

// The older form of the certificate in `Diagnose`: the head row and the blocks of the four grids, written when the
// per-control tables cannot be.
OlderRowForm olderForm() {
    // The vision and hearing grids have no block here. Their cells go one by one into the header
    // list, so a further input cell in either needs an entry of its own.
    OlderRowForm f;
    // In the vision grid the side is a column for sight but a row for the loss. Row 2 is
    // uncorrected and row 3 corrected sight, left in column 2 and right in column 3, while column
    // 6 holds the left loss in row 2 and the right in row 3.
    f.header = {
        {"tt1", Ref::text(0), Conv::Text, u"성명"},
        {"tt2", Ref::mask(3), Conv::Text, u"수상일"},
        {"tt3", Ref::mask(4), Conv::Text, u"초진일"},
        {"tt4", Ref::mask(5), Conv::Text, u"장해진단일"},
        {"tt5", Ref::text(3), Conv::Text, u"병합합산"},
        {"tt6", Ref::text(4), Conv::Text, u"최종노동력상실율"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(1), Conv::Text, u"주소 (첫째 줄)"},
        {"tt12", Ref::text(2), Conv::Text, u"주소 (둘째 줄)"},
        {"tt41", Ref::date(0), Conv::Text, u"발행일자"},
        {"tt42", Ref::cell(kVision, 2, 2), Conv::Text, u"나안시력 (좌)"},
        {"tt43", Ref::cell(kVision, 2, 3), Conv::Text, u"나안시력 (우)"},
        {"tt44", Ref::cell(kVision, 2, 6), Conv::Text, u"시각장해율 (좌)"},
        {"tt45", Ref::cell(kVision, 3, 2), Conv::Text, u"교정시력 (좌)"},
        {"tt46", Ref::cell(kVision, 3, 3), Conv::Text, u"교정시력 (우)"},
        {"tt47", Ref::cell(kVision, 3, 6), Conv::Text, u"시각장해율 (우)"},
        {"tn2", Ref::cell(kVision, 4, 5), Conv::Number, u"정면시복시유무"},
        {"tn3", Ref::cell(kVision, 5, 5), Conv::Number, u"좌우측면시복시유무"},
        {"tt48", Ref::cell(kHearing, 2, 3), Conv::Text, u"청력 (좌)"},
        {"tt49", Ref::cell(kHearing, 3, 3), Conv::Text, u"청력 (우)"},
        {"tt50", Ref::cell(kHearing, 5, 3), Conv::Text, u"대화거리"},
    };
    // line l of a block: the code in tt(30 + l), the name in tt(10 + l); McBride columns 2 to 6 in tt(5 (l - 1) + j)
    f.blocks = {
        {1, kDiagnoses, 20, 20, 1, false, {{1, 30}, {2, 10}}, u"상병명"},
        {2, kTreatment, 20, 20, 1, false, {{1, 30}}, u"주요치료경과"},
        {3, kMotion, 20, 12, 1, false, {{1, 30}}, u"운동범위"},
        {4, kMcBride, 10, 10, 3, true, {{2, -4, 5}, {3, -3, 5}, {4, -2, 5}, {5, -1, 5}, {6, 0, 5}}, u"맥브라이드식 장해평가"},
    };
    // These row counts repeat those of perControl() and of the controls in kindSpec(), so the
    // three places change together. 57 is the form's 8 treatment lines and the 49 of one
    // continuation sheet.
    f.gridRows = {{kDiagnoses, 12}, {kTreatment, 57}, {kMotion, 12}, {kMcBride, 6}};
    return f;
}

PerControlSpec perControl() {
    PerControlSpec s;
    // The counts cover the indexes in use: masks 0 to 5, of which 0 and 1 are the header's boxes,
    // and texts 0 to 4. A further box needs a higher count and a label below.
    s.masks = 6;
    s.texts = 5;
    // Each entry is the grid, its columns and its rows, the same sizes the controls are made with.
    s.grids = {{kDiagnoses, 2, 12}, {kTreatment, 1, 57}, {kMotion, 1, 12}, {kVision, 7, 5}, {kHearing, 4, 5}, {kMcBride, 7, 6}};
    s.nameBox = Ref::text(0);
    s.issueDate = Ref::date(0);
    s.labels = {{Ref::mask(0), u"병록번호"},   {Ref::mask(1), u"년번호"},   {Ref::mask(2), u"주민등록번호"},
                {Ref::mask(3), u"수상일"},     {Ref::mask(4), u"초진일"},   {Ref::mask(5), u"장해진단일"},
                {Ref::text(0), u"수진자 성명"}, {Ref::text(1), u"주소 (첫째 줄)"}, {Ref::text(2), u"주소 (둘째 줄)"},
                {Ref::text(3), u"병합합산"},   {Ref::text(4), u"최종노동력상실율"}};
    s.older = olderForm();
    return s;
}

}  // namespace

KindSpec FrmDiagnose11::kindSpec() {
    KindSpec s;
    s.sw = QStringLiteral("11");
    // Called before the settings below, so that what they assign holds over whatever this call
    // fills in.
    directScreen(s);
    s.caption = QStringLiteral("후 유 장 애 진 단 서");
    s.widthTwips = 15270;
    s.heightTwips = 11160;
    s.board = {QStringLiteral("frmdiagnose11_board.ss2"), {0, 600, 9255, 10545}};
    // The cell positions come from s.board, so the board has to be set before this line. It ends
    // at 600 + 10545 = 11145 twips, inside the form's height of 11160.
    const BoardCells b(s.board);

    // no header panel: the two boxes on the board, the names' option beside them, the note above
    s.header.rect = {};
    // The boxes are masks 0 and 1, the chart number and the year number of perControl(); the masks
    // on the body therefore begin at 2.
    s.header.boxes = {{0, {}, QStringLiteral("&&&&&&-&&&&&&&"), b.inside(3, 3, 6, 3), {}, {}},
                      {1, {}, QStringLiteral("####-####"), b.inside(8, 3, 10, 3), {}, {}}};
    // The option buttons start 1380 to the right of this point: the label's width of 1365 and a
    // gap of 15.
    const QPoint mode = b.rect(11, 3).topLeft() + QPoint(90, 30);
    s.header.modeLabel = {mode, QSize(1365, 255)};
    s.header.modeEnglish = {mode + QPoint(1380, 0), QSize(1050, 255)};
    s.header.modeKorean = {mode + QPoint(1380, 240), QSize(1050, 255)};
    s.header.noteRect = b.rect(1, 2, 5, 2);
    s.footerRect = {};
    s.issueDate = Ref::date(0);
    // The footer is empty, so these lines stand on the body. A number in braces names a setup
    // value, as the print's setup calls do: 3 is the licence number, 2 the institution number.
    s.clinic = {
        {-1, QStringLiteral("{11}  (서명 또는 날인)"), {}, Place::Body, Bevel::None, {4, 34}},
        {-1, QStringLiteral("{3}"), {}, Place::Body, Bevel::None, {14, 34}},
        {-1, QStringLiteral("{2}"), {}, Place::Body, Bevel::None, {4, 36}},
        {-1, QStringLiteral("{6}    전화 및 FAX : {10}, {355}"), {}, Place::Body, Bevel::None, {4, 38}},
    };

    const QString date = QStringLiteral("####년 ##월 ##일");
    // The print sets these twelve rows in two columns of six, row i beside row i + 6, so more rows
    // here would not reach the paper.
    ControlSpec diagnoses = grid(kDiagnoses, b.rect(3, 8, 15, 11), 2, 12, QStringLiteral("frmdiagnose11_diseases.ss2"));
    diagnoses.grid.role = GridRole::Disease;
    diagnoses.grid.latinCols = {1};
    diagnoses.grid.rowsAtNewSheet = 12;
    ControlSpec treatment = grid(kTreatment, b.rect(3, 12, 15, 16), 1, 57);
    treatment.grid.colWidths = {71};
    treatment.grid.role = GridRole::Lines;
    treatment.grid.expandCols = {1};
    treatment.grid.rowsAtNewSheet = 57;  // the lines of the form and its first continuation sheet; a phrase adds more
    ControlSpec motion = grid(kMotion, b.rect(3, 17, 15, 20), 1, 12);
    motion.grid.colWidths = {71};
    motion.grid.rowsAtNewSheet = 12;
    ControlSpec vision = grid(kVision, b.rect(3, 21, 10, 25), 7, 5, QStringLiteral("frmdiagnose11_vision.ss2"));
    vision.grid.entry = {2, 2};
    ControlSpec hearing = grid(kHearing, b.rect(12, 21, 15, 25), 4, 5, QStringLiteral("frmdiagnose11_hearing.ss2"));
    // An entry cell is given as column, then row, the reverse of Ref::cell: {3, 2} is the left
    // ear's value, Ref::cell(kHearing, 2, 3).
    hearing.grid.entry = {3, 2};
    ControlSpec mcbride = grid(kMcBride, b.rect(6, 26, 15, 29), 7, 6, QStringLiteral("frmdiagnose11_mcbride.ss2"));
    mcbride.grid.entry = {2, 3};
    // Clearing starts at column 1 of row 3 and spans the seven columns, so the design's first two
    // rows keep their text. The items stand in rows 3 to 6, which are the rows the print reads.
    mcbride.grid.clear = {{1, 3, 7, -1}};
    mcbride.grid.rowsAtNewSheet = 6;
    // entering a grid by Tab starts in its first input cell
    for (ControlSpec* g : {&diagnoses, &treatment, &motion, &vision, &hearing, &mcbride}) g->grid.entryOnTab = true;
    // The grid specs are copied into this list, so any change to them has to be made above it.
    s.controls = {
        box(Ref::text(0), b.inside(3, 4, 6, 4)),
        box(Ref::mask(2), b.inside(8, 4, 10, 4), {}, {}, QStringLiteral("&&&&&&-&&&&&&&")),
        box(Ref::text(1), b.inside(3, 5, 15, 5)),
        box(Ref::text(2), b.inside(3, 6, 15, 6)),
        box(Ref::mask(3), b.inside(3, 7, 6, 7), {}, {}, date),
        box(Ref::mask(4), b.inside(8, 7, 10, 7), {}, {}, date),
        box(Ref::mask(5), b.inside(12, 7, 15, 7), {}, {}, date),
        diagnoses,
        treatment,
        motion,
        vision,
        hearing,
        mcbride,
        box(Ref::text(3), b.inside(7, 30, 10, 30)),
        box(Ref::text(4), b.inside(14, 30, 14, 30)),
        box(Ref::date(0), b.inside(12, 32, 15, 32)),
    };
    s.textsSelectOnFocus = true;

    // The chain runs name, registration number, both address lines, the three dates, then the
    // diagnoses. The last two texts form a short chain of their own after the grids.
    s.focus = {
        {Ref::mask(2), Ref::text(1)}, {Ref::mask(3), Ref::mask(4)}, {Ref::mask(4), Ref::mask(5)},
        {Ref::mask(5), Ref::grid(kDiagnoses)}, {Ref::text(0), Ref::mask(2)}, {Ref::text(1), Ref::text(2)},
        {Ref::text(2), Ref::mask(3)}, {Ref::text(3), Ref::text(4)},
    };
    s.afterChartEnter = Ref::mask(1);
    s.chartDown = Ref::mask(1);
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::mask(3);
    s.captionMarks = false;
    s.activation.refillList = true;  // every activation lists every certificate of the kind
    s.chartDiseases.onNewNumber = false;
    s.person = {{Ref::text(0), PersonEntry::What::Field, QStringLiteral("Nm")},
                {Ref::mask(2), PersonEntry::What::Field, QStringLiteral("Id")},
                {Ref::text(1), PersonEntry::What::Field, QStringLiteral("Addr1")},
                {Ref::text(2), PersonEntry::What::Field, QStringLiteral("Addr2")}};
    s.phrases.rule = PhrasePick::Rule::FirstEmpty;
    // Lines count from 1, so row 0 names no line: the rule finds the first empty one, and grow
    // adds a line when there is none.
    s.phrases.target = Ref::cell(kTreatment, 0, 1);
    s.phrases.groups = false;
    s.phrases.byCode = true;  // a row picks by its code
    s.phrases.grow = true;
    s.phrases.cursor = PhrasePick::Cursor::Next;
    s.messages.saveFailure = KindMessages::SaveFailure::Description;

    s.store = perControlStore(perControl());
    // Two sources are listed, because a certificate may have been stored in either form. The
    // columns of the first are olderForm()'s issue date, chart number and name.
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, 0, ListOrder::Number, ListOrder::Number, 0, 50},
                    ListPart{ListSource::PerControl}};
    s.print = afterEffectPrint();
    return s;
}

}  // namespace qel::cert
