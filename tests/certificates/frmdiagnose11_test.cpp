// The after-effect disability certificate's screen: its form on the board, the hand-over, what a save stores and
// a reload brings back, the save's refusals and failures, the run-on disease look-up, the phrase pick, the
// activation, the older multi-row form, the typing limits and the print of the form and its continuation sheets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "BoardCells.h"
#include "FormParts.h"
#include "FrmDiagnose11.h"
#include "GuiHelpers.h"
#include "PerControlScreen.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/Cp949.h"
#include "platform/widgets/TypingLimit.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

namespace {

using cert::testing::expectCells;
using qel::testing::failWhenWritten;
using cert::testing::kToday;
using cert::testing::kYear;
const QString kLong = QStringLiteral("감염성 기원의 기타 및 상세불명의 위장염 및 결장염");  // A09.0, 49 bytes

enum Grid { kDiagnoses = 0, kTreatment = 1, kMotion = 2, kVision = 3, kHearing = 4, kMcBride = 5 };

class FrmDiagnose11Test : public qel::testing::PerControlScreenTest<FrmDiagnose11> {
protected:
    sheet::Sheet& grid(int g) { return form->DiagSpread(g); }
    // A certificate filled in every control the store keeps.
    void fillEveryControl() {
        form->setControlText(Ref::mask(3), QStringLiteral("20250301"));
        form->setControlText(Ref::mask(4), QStringLiteral("20250302"));
        form->setControlText(Ref::mask(5), QStringLiteral("20260310"));
        form->setControlText(Ref::text(3), QStringLiteral("12"));
        form->setControlText(Ref::text(4), QStringLiteral("35"));
        grid(kTreatment).setText(1, 1, QStringLiteral("2025.3.1 교통사고로 수상"));
        grid(kTreatment).setText(1, 57, QStringLiteral("마지막 줄"));
        grid(kMotion).setText(1, 12, QStringLiteral("요추 굴곡 60도"));
        const struct {
            int col, row;
            const char* text;
        } vision[] = {{2, 2, "0.1"}, {3, 2, "0.2"}, {6, 2, "30"}, {2, 3, "0.8"}, {3, 3, "1.0"}, {6, 3, "5"}, {5, 4, "1"}, {5, 5, "0"}};
        for (const auto& v : vision) grid(kVision).setText(v.col, v.row, QString::fromUtf8(v.text));
        grid(kHearing).setText(3, 2, QStringLiteral("40"));
        grid(kHearing).setText(3, 3, QStringLiteral("45"));
        grid(kHearing).setText(3, 5, QStringLiteral("1.5"));
        const char* item[] = {"척추", "II", "A", "1", "a", "(1)", "15"};
        for (int c = 1; c <= 7; ++c) grid(kMcBride).setText(c, 3, QString::fromUtf8(item[c - 1]));
    }
    QStringList storedCells() {
        QStringList cells;
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT Index_I, Row_I, Col_I FROM DiagSpread ORDER BY Index_I, Col_I, Row_I"));
        while (q.next()) cells << QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        return cells;
    }
    // The older form of number <year>-0007 under chart 00123: a head, two diagnoses, treatment line 21, a McBride line.
    void storeOlderForm() {
        const auto row = [this](const QString& suffix, int tn1, const QStringList& fields, const QVariantList& values) {
            QStringList marks;
            for (qsizetype i = 0; i < fields.size() + 5; ++i) marks << QStringLiteral("?");
            exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tn1, %1) VALUES (%2)").arg(fields.join(u','), marks.join(u',')),
                 QVariantList{kYear + QStringLiteral("000711^") + suffix, kYear, QStringLiteral("0007"), QStringLiteral("11"), tn1} + values);
        };
        row(QStringLiteral("0"), 0, {QStringLiteral("tt1"), QStringLiteral("tt2"), QStringLiteral("tt10"), QStringLiteral("tt41"), QStringLiteral("tn2")},
            {QStringLiteral("홍길동"), QStringLiteral("20240105"), QStringLiteral("00123"), QStringLiteral("2024-02-01"), 1});
        row(QStringLiteral("100"), 100, {QStringLiteral("tt31"), QStringLiteral("tt11"), QStringLiteral("tt32"), QStringLiteral("tt12")},
            {QStringLiteral("S82"), QStringLiteral("경골 골절"), QStringLiteral("S83"), QStringLiteral("반월상 연골 파열")});
        row(QStringLiteral("201"), 201, {QStringLiteral("tt31")}, {QStringLiteral("21번째 치료")});
        row(QStringLiteral("400"), 400, {QStringLiteral("tt1"), QStringLiteral("tt5")}, {QStringLiteral("척추"), QStringLiteral("15")});
    }
    int olderRows() { return count(QStringLiteral("SELECT count(*) FROM Diagnose WHERE Sw = '11' AND \"No\" = '0007'")); }
    // The `tn1` of the rows of this year's `serial` in the older form, in order.
    QString olderRowsOf(const char* serial) {
        return value(QStringLiteral("SELECT group_concat(tn1) FROM (SELECT tn1 FROM Diagnose WHERE Sw = '11' AND Yy = ? AND \"No\" = ? ORDER BY tn1)"),
                     {kYear, QString::fromLatin1(serial)})
            .toString();
    }
};

}  // namespace

TEST_F(FrmDiagnose11Test, TheHandOverFillsTheFormDrawnOnItsBoard) {
    open();
    EXPECT_FALSE(form->First_Activate());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("후 유 장 애 진 단 서"));
    EXPECT_EQ(form->size(), QSize(ui::px(15270), ui::px(11160)));
    EXPECT_EQ(form->Option_Mode()->chosen(), 1);
    const sheet::Sheet& board = form->Sp_Board();
    EXPECT_EQ(board.text(6, 2), QStringLiteral("   장  해  진  단  서"));
    EXPECT_EQ(board.text(2, 29), QStringLiteral("  장  해  평  가"));
    EXPECT_EQ(board.text(4, 34), QStringLiteral("김민준  (서명 또는 날인)"));
    EXPECT_EQ(board.text(14, 34), QStringLiteral("12345"));
    EXPECT_EQ(board.text(4, 36), QStringLiteral("11223344"));
    EXPECT_EQ(board.text(4, 38), QStringLiteral("한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568"));
    // the patient, the number and the month's diagnoses
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("7503201123455"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("서울빌딩 301호"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(grid(kDiagnoses).text(1, 1), QStringLiteral("J06.9"));
    EXPECT_EQ(grid(kDiagnoses).text(2, 1), QStringLiteral("상세불명의 급성 상기도감염"));
    EXPECT_EQ(grid(kDiagnoses).text(1, 2), QStringLiteral("R05"));
    EXPECT_EQ(form->controlText(Ref::date(0)), kToday);
    EXPECT_TRUE(form->Diagmask(3)->hasFocus());  // the reload after the hand-over ends in the injury date
    EXPECT_EQ(form->windowTitle(), QStringLiteral("후 유 장 애 진 단 서"));  // no "신규" or "수정"

    // the controls lie on the board's cells, and every label that shows shows whole
    const BoardCells cells(FrmDiagnose11::kindSpec().board);
    EXPECT_TRUE(pixels(cells.rect(3, 4, 6, 4)).contains(form->DiagText(0)->geometry()));
    EXPECT_TRUE(pixels(cells.rect(3, 8, 15, 11)).contains(form->DiagSpreadView(kDiagnoses)->geometry()));
    EXPECT_TRUE(pixels(cells.rect(12, 32, 15, 32)).contains(form->DiagCombo(0)->geometry()));
    EXPECT_EQ(boardTextsCut(), std::vector<std::string>{});
    for (int g : {kVision, kHearing, kMcBride}) EXPECT_EQ(gridCaptionsCut(g), std::vector<std::string>{}) << g;
    EXPECT_EQ(grid(kVision).cellType(1, 2), sheet::CellType::Static);
    EXPECT_EQ(grid(kVision).cellType(5, 4), sheet::CellType::Check);
}

TEST_F(FrmDiagnose11Test, ANewSheetGivesTheDoubleVisionTicksTheValue0AndAGridEnteredByTabStartsInItsFirstInputCell) {
    open();
    grid(kVision).setText(5, 4, QStringLiteral("1"));
    form->focusChartBox();  // a new sheet
    EXPECT_EQ(grid(kVision).text(5, 4), QStringLiteral("0"));
    EXPECT_EQ(grid(kVision).text(5, 5), QStringLiteral("0"));
    EXPECT_TRUE(grid(kVision).text(2, 2).isEmpty());
    // saved as they stand: each a row of its own
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    saveWithoutPrint();
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Row_I || '=' || Value_T) FROM (SELECT Row_I, Value_T FROM DiagSpread "
                                   "WHERE Index_I = 3 AND Col_I = 5 ORDER BY Row_I)"))
                  .toString(),
              QStringLiteral("4=0,5=0"));

    // Tab and Shift+Tab into a grid: its first input cell, wherever the cursor was left in it
    const struct {
        int grid;
        QLineEdit* before;  // the box whose Tab enters the grid; none: Shift+Tab from the box after it
        QLineEdit* after;
        int col, row;
    } entries[] = {
        {kMcBride, nullptr, form->DiagText(3), 2, 3},
        {kDiagnoses, form->Diagmask(5), nullptr, 1, 1},
    };
    for (const auto& e : entries) {
        grid(e.grid).setActiveCell(e.col + 1, e.row + 2);
        QLineEdit* from = e.before ? e.before : e.after;
        from->setFocus();
        QTest::keyClick(from, e.before ? Qt::Key_Tab : Qt::Key_Backtab, e.before ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_TRUE(form->DiagSpreadView(e.grid)->hasFocus()) << e.grid;
        EXPECT_EQ(grid(e.grid).activeCol(), e.col) << e.grid;
        EXPECT_EQ(grid(e.grid).activeRow(), e.row) << e.grid;
    }
    // a click starts in the cell clicked
    form->DiagText(3)->setFocus();
    sheet::SheetView* view = form->DiagSpreadView(kVision);
    const QModelIndex corrected = view->model()->index(2, 2);  // column 3, row 3: the corrected vision, right
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(corrected).center());
    EXPECT_EQ(grid(kVision).activeCol(), 3);
    EXPECT_EQ(grid(kVision).activeRow(), 3);
}

TEST_F(FrmDiagnose11Test, ASaveStoresOneRowPerControlAndTheNumbersEnterBringsEveryControlBack) {
    open();
    fillEveryControl();
    const SheetValues saved = form->snapshot();
    saveWithoutPrint();  // the print question
    ASSERT_EQ(rowsIn("DiagHead", 11), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("후유장애진단서를 출력 합니다.")});
    EXPECT_EQ(rowsIn("DiagMask", 11), 6);
    EXPECT_EQ(rowsIn("DiagText", 11), 5);
    EXPECT_EQ(rowsIn("DiagOption", 11) + rowsIn("DiagCheck", 11) + rowsIn("Diagnose", 11), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ChartNo_T || '|' || YYYY_T || '|' || No_T || '|' || Ymd_T || '|' || Name_T FROM DiagHead")).toString(),
              QStringLiteral("00123|%1|0001|%2|홍길동").arg(kYear, QString(kToday).remove(u'-')));
    // only the cells that hold text and are no captions of the grids' designs
    EXPECT_EQ(storedCells(), (QStringList{QStringLiteral("0:1:1"), QStringLiteral("0:2:1"), QStringLiteral("0:1:2"), QStringLiteral("0:2:2"),
                                          QStringLiteral("1:1:1"), QStringLiteral("1:57:1"), QStringLiteral("2:12:1"),
                                          QStringLiteral("3:2:2"), QStringLiteral("3:3:2"), QStringLiteral("3:2:3"), QStringLiteral("3:3:3"),
                                          QStringLiteral("3:4:5"), QStringLiteral("3:5:5"), QStringLiteral("3:2:6"), QStringLiteral("3:3:6"),
                                          QStringLiteral("4:2:3"), QStringLiteral("4:3:3"), QStringLiteral("4:5:3"),
                                          QStringLiteral("5:3:1"), QStringLiteral("5:3:2"), QStringLiteral("5:3:3"), QStringLiteral("5:3:4"),
                                          QStringLiteral("5:3:5"), QStringLiteral("5:3:6"), QStringLiteral("5:3:7")}));
    EXPECT_EQ(value(QStringLiteral("SELECT Value_T FROM DiagText WHERE Index_I = 3")).toString(), QStringLiteral("12"));

    // a new sheet followed the save; the number's Enter brings every control back
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_TRUE(grid(kVision).text(2, 2).isEmpty());
    EXPECT_EQ(grid(kVision).text(1, 2), QStringLiteral("나안시력:"));
    form->focusRef(Ref::mask(0));
    press(Qt::Key_Down);  // Down in the chart box only moves on
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    press(Qt::Key_Down);  // Down in the number box loads as Enter does
    const SheetValues loaded = form->snapshot();
    for (const Ref& r : saved.touched()) EXPECT_EQ(loaded.text(r), saved.text(r)) << int(r.ctl) << " " << r.index << " " << r.row << "," << r.col;
    EXPECT_EQ(loaded.rows(kTreatment), 57);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("후 유 장 애 진 단 서"));

    // saved again: still one set of rows; an emptied box and an emptied cell come back empty
    form->setControlText(Ref::text(3), QString());
    grid(kMotion).setText(1, 12, QString());
    press(Qt::Key_Insert);
    EXPECT_EQ(rowsIn("DiagHead", 11), 1);
    EXPECT_EQ(rowsIn("DiagText", 11), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT Value_T FROM DiagText WHERE Index_I = 3")).toString(), QStringLiteral(" "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagSpread WHERE Index_I = 2")), 0);
    lookUp(QStringLiteral("0001"));
    EXPECT_TRUE(form->controlText(Ref::text(3)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("35"));

    // delete: both boxes named, the question, every table empty for the key
    messages.answerYes();
    press(Qt::Key_F12);
    for (const char* t : {"DiagHead", "DiagMask", "DiagText", "DiagSpread", "DiagOption", "DiagCheck", "Diagnose"}) EXPECT_EQ(rowsIn(t, 11), 0) << t;
}

TEST_F(FrmDiagnose11Test, AFailedSaveIsToldThenTheOlderFormIsWrittenAndThePrintQuestionFollows) {
    open();
    form->setControlText(Ref::text(3), QStringLiteral("10"));
    qel::testing::failWhenWritten(QStringLiteral("DiagText"), QStringLiteral("Value_T"), QStringLiteral("고장"));
    form->setControlText(Ref::text(4), QStringLiteral("고장"));
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 2u) << allMessages().toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("injected")));  // the per-control tables' failure, told
    EXPECT_EQ(messages.texts()[1], QStringLiteral("후유장애진단서를 출력 합니다."));
    EXPECT_EQ(rowsIn("DiagHead", 11), 0);
    EXPECT_EQ(olderRowsOf("0001"), QStringLiteral("0,100,200,201,202,300,400"));
    lookUp(QStringLiteral("0001"));  // loaded from the older form
    EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("10"));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("고장"));

    // the older form fails too: both told, no print question, nothing of it written
    exec(QStringLiteral("CREATE TRIGGER fail_older BEFORE INSERT ON Diagnose WHEN NEW.tn1 = 300 BEGIN SELECT RAISE(ABORT, 'older'); END"));
    form->focusChartBox();
    enterChart(QStringLiteral("00123"));
    ASSERT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0002"));
    form->setControlText(Ref::text(4), QStringLiteral("고장"));
    messages.clear();
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 2u) << allMessages().toStdString();
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("older")));
    EXPECT_TRUE(printer.actions.empty());
    EXPECT_TRUE(olderRowsOf("0002").isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("고장"));  // the sheet keeps what was typed

    // a number taken meanwhile is refused, not written in the older form
    exec(QStringLiteral("DROP TRIGGER fail_older"));
    expectNumberRefused(QStringLiteral("00124"), "0001", "0002");
    EXPECT_EQ(olderRowsOf("0001"), QStringLiteral("0,100,200,201,202,300,400"));
    EXPECT_EQ(rowsIn("DiagHead", 11), 0);
}

TEST_F(FrmDiagnose11Test, ACertificateKeptPerControlIsNeverMovedIntoTheOlderFormByAFailedSave) {
    const struct {
        const char* name;
        const char* fail;  // what makes the per-control tables' write fail
        const char* undo;
    } failures[] = {
        {"a value table unwritable", "CREATE TRIGGER fail_edit BEFORE INSERT ON DiagText WHEN NEW.Value_T = '20' BEGIN SELECT RAISE(ABORT, 'injected'); END",
         "DROP TRIGGER fail_edit"},
        {"a value table missing", "ALTER TABLE DiagCheck RENAME TO DiagCheck_away", "ALTER TABLE DiagCheck_away RENAME TO DiagCheck"},
    };
    for (const auto& f : failures) {
        open();
        form->setControlText(Ref::text(3), QStringLiteral("10"));
        const QString serial = form->controlText(Ref::mask(1)).mid(4);
        saveWithoutPrint();
        ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagHead WHERE No_T = ?"), {serial}), 1) << f.name;
        lookUp(serial);
        form->setControlText(Ref::text(3), QStringLiteral("20"));
        exec(QString::fromLatin1(f.fail));
        messages.clear();
        press(Qt::Key_Insert);
        // refused with the per-control tables' failure: nothing written elsewhere, no print, the sheet as edited
        ASSERT_EQ(messages.shown().size(), 1u) << f.name << ": " << allMessages().toStdString();
        EXPECT_TRUE(printer.actions.empty()) << f.name;
        EXPECT_TRUE(olderRowsOf(serial.toLatin1().constData()).isEmpty()) << f.name;
        EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("20")) << f.name;
        exec(QString::fromLatin1(f.undo));
        form.reset();
        open();
        lookUp(serial);
        EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("10")) << f.name << ": the stored values";
        form.reset();
    }
}

TEST_F(FrmDiagnose11Test, ACertificateWrittenInTheOlderFormForWantOfItsTablesCanBeDeleted) {
    exec(QStringLiteral("ALTER TABLE DiagCheck RENAME TO DiagCheck_away"));
    open();
    messages.answerNo();
    press(Qt::Key_Insert);  // the per-control tables cannot be written: the older form
    ASSERT_EQ(olderRowsOf("0001"), QStringLiteral("0,100,200,201,202,300,400")) << allMessages().toStdString();
    lookUp(QStringLiteral("0001"));
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_TRUE(olderRowsOf("0001").isEmpty());
}

TEST_F(FrmDiagnose11Test, ALongDiseaseNameRunsOnOnlyIntoEmptyRows) {
    open();
    sheet::Sheet& g = grid(kDiagnoses);
    EXPECT_EQ(g.maxEditLength(2, 1), 40);
    enterCell(kDiagnoses, 3, 1, QStringLiteral("A09.0"));  // rows 4 on are empty
    EXPECT_EQ(g.text(1, 3), QStringLiteral("A09.0"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("감염성 기원의 기타 및 상세불명의 위장염 "));
    EXPECT_TRUE(g.text(1, 4).isEmpty());
    EXPECT_EQ(g.text(2, 4), QStringLiteral("및 결장염"));
    EXPECT_EQ(g.activeRow(), 5);

    // the row below is taken: a row is put in for the rest, the rows below move down
    enterCell(kDiagnoses, 1, 1, QStringLiteral("A09.0"));
    const QStringList codes = [&] {
        QStringList c;
        for (int r = 1; r <= 6; ++r) c << g.text(1, r);
        return c;
    }();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("A09.0"), {}, QStringLiteral("R05"), QStringLiteral("A09.0"), {}, {}}));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("및 결장염"));
    EXPECT_EQ(g.text(2, 5), QStringLiteral("및 결장염"));
    EXPECT_EQ(g.maxRows(), 12);
    EXPECT_TRUE(messages.shown().empty());

    // no row left: told, and the rows stay as they are
    for (int r = 6; r <= 12; ++r) g.setText(1, r, QStringLiteral("R05"));
    g.setText(1, 12, QStringLiteral("A09.0"));
    const SheetValues before = form->snapshot();
    enterCell(kDiagnoses, 12, 1, QStringLiteral("A09.0"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("상병명이 길어 아래 줄에 이어 쓸 자리가 없습니다 (12줄까지).")));
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(g.text(c, r), before.text(Ref::cell(kDiagnoses, r, c))) << r << "," << c;

    // a side marker, a code found nowhere
    enterCell(kDiagnoses, 6, 1, QStringLiteral("J06.9-"));
    EXPECT_EQ(g.text(1, 6), QStringLiteral("J06.9-"));
    EXPECT_EQ(g.text(2, 6), QStringLiteral("(좌측)상세불명의 급성 상기도감염"));
    enterCell(kDiagnoses, 7, 1, QStringLiteral("ZZZ99"));
    EXPECT_TRUE(g.text(1, 7).isEmpty());
    EXPECT_TRUE(g.text(2, 7).isEmpty());
}

TEST_F(FrmDiagnose11Test, TheChartsDiagnosesEachGoBelowTheLastRowOfTheNameBefore) {
    open(QString());
    grid(kDiagnoses).colFormat(2).maxLength = 20;  // a narrower name column, so the demo's names run on
    enterChart(QStringLiteral("00127"));
    const struct {
        const char* code;
        const char* name;
    } expected[] = {{"I10", "본태성(일차성) 고혈압"}, {"E11.9", "합병증을 동반하지 않은 2형 당뇨병"}, {"E78.5", "상세불명의 고지질혈증"},
                    {"M17.9", "상세불명의 무릎관절증"}, {"G47.0", "수면의 시작 및 유지 장애[불면증]"}, {"R51", "두통"}};
    const sheet::Sheet& g = grid(kDiagnoses);
    int row = 1;
    for (const auto& e : expected) {
        EXPECT_EQ(g.text(1, row), QString::fromUtf8(e.code)) << row;
        QString name = g.text(2, row++);
        EXPECT_LE(text::cp949Length(name), 20);
        for (; row <= 12 && g.text(1, row).isEmpty() && !g.text(2, row).isEmpty(); ++row) name += g.text(2, row);
        EXPECT_EQ(name, QString::fromUtf8(e.name));
    }
    EXPECT_EQ(row, 12);  // eleven rows taken; the chart's seventh code is not taken over
    EXPECT_TRUE(g.text(1, 12).isEmpty());
}

TEST_F(FrmDiagnose11Test, APhraseOnTheLastTreatmentLineAddsALineWhichIsStoredReloadedAndPrinted) {
    open();
    sheet::Sheet& lines = grid(kTreatment);
    const QString phrase = form->DiagSelSpread().text(3, 2).trimmed();
    const auto pick = [&] { Q_EMIT form->DiagSelView()->cellClicked(2, 2); };
    lines.setText(1, 1, QStringLiteral("첫 줄"));
    pick();
    EXPECT_EQ(lines.text(1, 2), phrase);
    EXPECT_EQ(lines.activeRow(), 3);
    for (int r = 3; r <= 56; ++r) lines.setText(1, r, QStringLiteral("%1번째 줄").arg(r));
    // the 57th line and two more: each phrase on the last line gives the grid a line below it, with no cap
    for (int r = 57; r <= 59; ++r) {
        pick();
        EXPECT_EQ(lines.text(1, r), phrase) << r;
        EXPECT_EQ(lines.maxRows(), r + 1);
        EXPECT_EQ(lines.activeRow(), r + 1);
    }
    lines.setText(1, 59, QStringLiteral("59번째 줄"));
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    saveWithoutPrint();
    ASSERT_EQ(rowsIn("DiagHead", 11), 1) << allMessages().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagSpread WHERE Index_I = 1 AND Row_I = 59")), 1);

    lookUp(QStringLiteral("0001"));  // the grid grows to take its lines
    ASSERT_GE(lines.maxRows(), 59);
    EXPECT_EQ(lines.text(1, 58), phrase);
    EXPECT_EQ(lines.text(1, 59), QStringLiteral("59번째 줄"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 3u) << allMessages().toStdString();  // the form, lines 9 to 57, lines 58 on
    EXPECT_EQ(printer.actions[1].sheet.text(3, 51), phrase);                // line 57
    EXPECT_EQ(printer.actions[2].sheet.text(3, 3), phrase);                 // line 58
    EXPECT_EQ(printer.actions[2].sheet.text(3, 4), QStringLiteral("59번째 줄"));
}

TEST_F(FrmDiagnose11Test, TheChartNumberIsHandedOverOnceAndEveryActivationListsEveryCertificate) {
    open();
    saveWithoutPrint();
    ASSERT_EQ(rowsIn("DiagHead", 11), 1);
    form->ChkList()->setChecked(true);
    enterChart(QStringLiteral("00124"));  // the person list of a patient without certificates
    EXPECT_TRUE(form->DiagListSpread().text(4, 1).isEmpty());
    form->setControlText(Ref::text(4), QStringLiteral("아직 저장하지 않음"));
    comeBack();
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00124"));  // not the handed-over 00123 again
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("김영희"));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("아직 저장하지 않음"));  // coming back keeps what was typed
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));  // every certificate, tick or not
    EXPECT_EQ(form->DiagListSpread().foreColor(4, 1), 0xFF0000);
    for (QWidget* w : {static_cast<QWidget*>(form->DiagText(1)), static_cast<QWidget*>(form->DiagSpreadView(kMcBride))}) {
        QWidget* hit = form->childAt(w->geometry().center());  // the controls lie in front of the board
        EXPECT_TRUE(hit == w || w->isAncestorOf(hit));
    }
}

TEST_F(FrmDiagnose11Test, TheOlderFormIsListedLoadedMovedByTheNextSaveAndDeleted) {
    storeOlderForm();
    open();
    messages.answerNo();
    press(Qt::Key_Insert);  // 0008: one kept one row per control
    ASSERT_EQ(rowsIn("DiagHead", 11), 1);
    EXPECT_EQ(form->controlText(Ref::mask(1)), QString());
    const sheet::Sheet& list = form->DiagListSpread();
    EXPECT_EQ(list.text(4, 1), kYear + QStringLiteral("-0007"));  // the older form first, in the list's colour
    EXPECT_EQ(list.text(1, 1), QStringLiteral("2024-02-01"));
    EXPECT_EQ(list.text(3, 1), QStringLiteral("홍길동"));
    EXPECT_NE(list.foreColor(4, 1), 0xFF0000);
    EXPECT_EQ(list.text(4, 2), kYear + QStringLiteral("-0008"));
    EXPECT_EQ(list.foreColor(4, 2), 0xFF0000);

    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    EXPECT_EQ(form->controlText(Ref::mask(3)), QStringLiteral("20240105"));
    EXPECT_EQ(form->controlText(Ref::date(0)), QStringLiteral("2024-02-01"));
    EXPECT_EQ(grid(kDiagnoses).text(2, 2), QStringLiteral("반월상 연골 파열"));
    EXPECT_EQ(grid(kTreatment).text(1, 21), QStringLiteral("21번째 치료"));
    EXPECT_EQ(grid(kMcBride).text(2, 3), QStringLiteral("척추"));
    EXPECT_EQ(grid(kVision).text(5, 4), QStringLiteral("1"));
    EXPECT_TRUE(form->Diagmask(3)->hasFocus());

    form->setControlText(Ref::text(4), QStringLiteral("20"));
    press(Qt::Key_Insert);  // the loaded certificate over itself: now one row per control, the older rows stay
    EXPECT_EQ(olderRows(), 4);
    EXPECT_EQ(rowsIn("DiagHead", 11), 2);
    EXPECT_EQ(list.text(4, 1), kYear + QStringLiteral("-0007"));  // listed twice: the older form, then in blue
    EXPECT_EQ(list.text(4, 2), kYear + QStringLiteral("-0007"));
    EXPECT_EQ(list.foreColor(4, 2), 0xFF0000);
    lookUp(QStringLiteral("0007"));  // the per-control certificate is the one loaded
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("20"));
    EXPECT_EQ(value(QStringLiteral("SELECT Value_T FROM DiagSpread WHERE Index_I = 1 AND Row_I = 21")).toString(), QStringLiteral("21번째 치료"));

    lookUp(QStringLiteral("0007"));  // a delete takes both forms
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(olderRows(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagHead WHERE No_T = '0007'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagHead WHERE No_T = '0008'")), 1);
}

TEST_F(FrmDiagnose11Test, TheIssuedCertificateListOpensTheOlderFormItLists) {
    storeOlderForm();
    openListed(QStringLiteral("00123"), QStringLiteral("0007"));
    EXPECT_EQ(form->controlText(Ref::mask(0)).trimmed(), QStringLiteral("00123"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0007"));
    EXPECT_EQ(form->controlText(Ref::mask(3)), QStringLiteral("20240105"));
    EXPECT_EQ(grid(kDiagnoses).text(1, 1), QStringLiteral("S82"));
    EXPECT_EQ(grid(kTreatment).text(1, 21), QStringLiteral("21번째 치료"));
}

TEST_F(FrmDiagnose11Test, TypingIsNotHeldToWhatTheRowsHold) {
    open();
    // the rows' widths are no typing limit: a value they cannot hold is refused at the save
    for (int box : {0, 1, 4}) EXPECT_EQ(ui::TypingLimit::of(form->DiagText(box)), nullptr) << box;
    EXPECT_EQ(grid(kTreatment).maxEditLength(1, 30), 0);
    EXPECT_EQ(grid(kMcBride).maxEditLength(7, 6), 0);
    EXPECT_EQ(grid(kDiagnoses).maxEditLength(2, 1), 40);  // the design's, where a long name runs on
    form->setControlText(Ref::text(1), QString(101, u'가'));
    messages.clear();
    messages.answerNo();
    form->setControlText(Ref::mask(1), form->controlText(Ref::mask(1)).isEmpty() ? kYear + QStringLiteral("0001") : form->controlText(Ref::mask(1)));
    press(Qt::Key_Insert);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DiagHead")), 0);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("너무 깁니다"))) << messages.texts().join(u'|').toStdString();
}

TEST_F(FrmDiagnose11Test, ThePrintFillsTheFormAndPrintsTheTreatmentPastLineEightOnContinuationSheets) {
    open();
    fillEveryControl();
    form->setControlText(Ref::mask(2), QStringLiteral("7503202123455"));
    grid(kDiagnoses).setText(1, 7, QStringLiteral("S82.1012+"));
    grid(kDiagnoses).setText(2, 7, QStringLiteral("(우측)경골 근위부 골절"));
    for (int r = 1; r <= 56; ++r) grid(kTreatment).setText(1, r, QStringLiteral("%1번째 줄").arg(r));
    form->p_Combo1()->setCurrentIndex(1);  // two copies
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 4u) << messages.texts().join(u'|').toStdString();  // page 1 twice, then page 2 twice
    const sheet::Sheet& p = printer.actions[0].sheet;
    expectCells(p, {
        {12, 3, u' ' + kYear + QStringLiteral("-0001")},
        {4, 4, QStringLiteral(" 홍길동")},
        {6, 4, QStringLiteral("여")},
        {8, 4, QStringLiteral(" 75.03.20")},
        {12, 4, QStringLiteral(" 00123-")},
        {4, 5, QStringLiteral(" 750320-2123455")},
        {7, 5, QStringLiteral(" 서울특별시 중구 세종대로 110 서울빌딩 301호")},
        {4, 6, QStringLiteral(" 2025년 03월 01일")},
        {12, 6, QStringLiteral(" 2026년 03월 10일")},
        {3, 8, QStringLiteral("J06.9   상세불명의 급성 상기도감염")},
        {3, 9, QStringLiteral("R05     기침")},
        {7, 8, QStringLiteral("   S82.1012+ (우측)경골 근위부 골절")},  // a code longer than its eight places prints whole
        {3, 15, QStringLiteral("1번째 줄")},
        {3, 22, QStringLiteral("8번째 줄")},
        {7, 29, QStringLiteral("   요추 굴곡 60도")},
        {4, 31, QStringLiteral("0.1    0.2")},
        {7, 31, QStringLiteral("(좌)  30 %")},
        {11, 32, QStringLiteral("(우)   45 db")},
        {6, 33, QStringLiteral("有")},
        {6, 34, QStringLiteral("無")},
        {12, 34, QStringLiteral("1.5 m")},
        {2, 38, QStringLiteral(" 척추")},
        {6, 38, QStringLiteral("      1")},
        {12, 38, QStringLiteral(" 15")},
        {4, 42, QStringLiteral("12")},
        {11, 42, QStringLiteral("*최종노동력상실율: 35    %")},
        {6, 45, QStringLiteral(" 소재지 : 서울특별시 중구 세종대로 110")},
        {8, 50, QStringLiteral("02-123-4567, 02-123-4568")},
    });
    EXPECT_EQ(p.print().footer, QStringLiteral("/c1"));
    EXPECT_EQ(p.print().marginLeft, 650);
    const sheet::Sheet& next = printer.actions[2].sheet;
    EXPECT_EQ(next.text(11, 2), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(next.text(3, 3), QStringLiteral("9번째 줄"));
    EXPECT_EQ(next.text(3, 50), QStringLiteral("56번째 줄"));
    EXPECT_EQ(next.text(3, 51), QStringLiteral("마지막 줄"));  // line 57: the sheet's last row
    EXPECT_EQ(next.print().footer, QStringLiteral("/c2"));

    // empty boxes print their blank with the points, the dash and the date's words alone
    for (int mask : {1, 2, 3, 4, 5}) form->setControlText(Ref::mask(mask), QString());
    PrintJob job = buildPrintJob(form->spec().print, form->snapshot(), form->PrintSpread(), form->printContext(), 1);
    ASSERT_FALSE(job.pages.empty());
    expectCells(job.pages[0].sheet, {{12, 3, QStringLiteral(" -")}, {8, 4, QStringLiteral(" ..")}, {4, 5, QStringLiteral(" -")},
                                     {4, 6, QStringLiteral(" 년 월 일")}, {7, 6, QStringLiteral(" 년 월 일")}, {12, 6, QStringLiteral(" 년 월 일")}});
}

TEST_F(FrmDiagnose11Test, ACertificateStoredWithMoreLinesLoadsAndPrintsThemAll) {
    open();
    saveWithoutPrint();
    exec(QStringLiteral("INSERT INTO DiagSpread (DiagIndex_I, ChartNo_T, YYYY_T, No_T, Index_I, Row_I, Col_I, Value_T) "
                        "VALUES (11, '00123', ?, '0001', 1, 61, 1, '61번째 줄')"),
         {kYear});
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(grid(kTreatment).maxRows(), 61);
    EXPECT_EQ(grid(kTreatment).text(1, 61), QStringLiteral("61번째 줄"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 3u);
    EXPECT_EQ(printer.actions[2].sheet.text(3, 6), QStringLiteral("61번째 줄"));  // line 61 on the third sheet's fourth line
    EXPECT_EQ(printer.actions[2].sheet.print().footer, QStringLiteral("/c3"));
}

TEST(FrmDiagnose11Print, SexDatesAndAlignedValuesAsTheFormWantsThem) {
    const PrintSpec spec = FrmDiagnose11::kindSpec().print;
    const auto printed = [&](const SheetValues& v, int col, int row) {
        const PrintJob job = buildPrintJob(spec, v, sheet::Sheet(), PrintContext{}, 1);
        return job.pages.empty() ? QStringLiteral("<none>") : job.pages.front().sheet.text(col, row);
    };
    const struct {
        const char* rrn;
        const char* sex;
        const char* birth;
    } numbers[] = {{"7503201123455", "남", " 75.03.20"}, {"0512014678902", "여", " 05.12.01"}, {"0512013678902", "남", " 05.12.01"},
                   {"750320", "남.여", " 75.03.20"},    {"", "남.여", " .."}};
    for (const auto& n : numbers) {
        SheetValues v;
        v.set(Ref::mask(2), QString::fromUtf8(n.rrn));
        EXPECT_EQ(printed(v, 6, 4), QString::fromUtf8(n.sex)) << n.rrn;
        EXPECT_EQ(printed(v, 8, 4), QString::fromUtf8(n.birth)) << n.rrn;
    }
    // centred by the bytes of a cell of twelve, halves to the even number
    const struct {
        const char* text;
        int blanks;
    } centred[] = {{"1", 6}, {"abc", 4}, {"가", 5}, {"가나다라마바", 0}};
    for (const auto& c : centred) {
        SheetValues v;
        v.set(Ref::cell(kMcBride, 4, 4), QString::fromUtf8(c.text));
        EXPECT_EQ(printed(v, 6, 39), QString(c.blanks, u' ') + QString::fromUtf8(c.text)) << c.text;
    }
    // right-aligned in their places, a longer value whole
    SheetValues v;
    v.set(Ref::cell(kVision, 2, 6), QStringLiteral("33.3"));
    v.set(Ref::cell(kHearing, 3, 3), QStringLiteral("5"));
    v.set(Ref::text(4), QStringLiteral("100.25"));
    v.set(Ref::cell(kVision, 2, 2), QStringLiteral("0.05(교정)"));  // eight places: the right value follows at once
    v.set(Ref::cell(kVision, 2, 3), QStringLiteral("0.1"));
    v.set(Ref::cell(kVision, 3, 2), QStringLiteral("0.05(안경)+"));  // longer: whole, then a blank
    v.set(Ref::cell(kVision, 3, 3), QStringLiteral("0.2"));
    v.set(Ref::cell(kDiagnoses, 2, 2), QStringLiteral("및 결장염"));  // a long name's further row
    EXPECT_EQ(printed(v, 7, 31), QStringLiteral("(좌) 33.3 %"));
    EXPECT_EQ(printed(v, 11, 32), QStringLiteral("(우)    5 db"));
    EXPECT_EQ(printed(v, 11, 42), QStringLiteral("*최종노동력상실율: 100.25 %"));
    EXPECT_EQ(printed(v, 4, 31), QStringLiteral("0.05(교정)0.1"));
    EXPECT_EQ(printed(v, 4, 32), QStringLiteral("0.05(안경)+ 0.2"));
    EXPECT_EQ(printed(v, 3, 9), QStringLiteral("        및 결장염"));
    EXPECT_EQ(printed(v, 3, 10), QString(8, u' '));  // an empty diagnosis: its eight places
    EXPECT_EQ(printed(v, 7, 13), QString(11, u' '));
    // the continuation sheets: none up to line 8, one from line 9, another from line 58
    for (const auto& [last, pages] : {std::pair{8, 1}, {9, 2}, {57, 2}, {58, 3}}) {
        SheetValues lines;
        lines.setRows(kTreatment, std::max(57, last));
        lines.set(Ref::cell(kTreatment, last, 1), QStringLiteral("끝"));
        EXPECT_EQ(buildPrintJob(spec, lines, sheet::Sheet(), PrintContext{}, 1).pages.size(), static_cast<size_t>(pages)) << last;
    }
}

TEST_F(FrmDiagnose11Test, APatientPickedWithTheListShowingIsFoundInTheList) {
    open();
    expectPickedPatientFoundInTheList();
    EXPECT_EQ(form->focusWidget(), form->DiagListView());  // the cursor on the patient's row
}
