/*
 * Drives the FrmDiagnose9 certificate window through its widgets and checks the screen, the stored
 * record and the captured print output against the same input. A test opens the form on a chart
 * number, sets controls by Ref or directly, then presses a key or saves and compares the result.
 * The shared certificate from fillEverything derives its values from control indexes, so a value
 * in the wrong column or print cell shows as a wrong number. Saving empties the sheet, so whatever
 * is compared later must be captured first; looking the number up brings the record back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <map>

#include "FrmDiagnose9.h"
#include "GuiHelpers.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int kSite = 1;  // the grid of the site lines and the audiometry table
// The window title is this text followed by five spaces and a state word, 신규 for a new certificate
// and 수정 for one loaded from the table.
const QString kCaption = QStringLiteral("장애자 진단서(청각,음성,언어,평형기능장애)");

class FrmDiagnose9Test : public KindWindowTest<FrmDiagnose9> {
protected:
    // Takes the row before the column, while the sheet's own text() and setText() take the column
    // first. Swapping them compiles without complaint, because both are plain ints.
    QString cell(int g, int row, int col) { return form->DiagSpread(g).text(col, row); }
    // A certificate with every control of the field map filled, the cause at `cause`.
    void fillEverything(int cause) {
        // Ticks boxes 0, 3 and 6, which the save test finds again as 1 in tn1, tn4 and tn7 and as
        // 0 in tn2 and tn8.
        for (int i = 0; i < 8; ++i) form->DiagCheck(i)->setChecked(i % 3 == 0);
        form->optionGroup(FrmDiagnose9::kCause)->choose(cause);
        // The apostrophes make the save and the reload carry a character that delimits SQL
        // strings. Texts 20 and 21 are cut to four characters, giving "칸 20" and "칸 21", while the
        // cut at 20 leaves the others whole: text 19 has only ten characters.
        for (int i = 4; i <= 21; ++i) form->setControlText(Ref::text(i), QStringLiteral("칸 %1 '따옴표'").arg(i).left(i >= 20 ? 4 : 20));
        form->setControlText(Ref::mask(3), QStringLiteral("41"));
        form->setControlText(Ref::mask(4), QStringLiteral("42"));
        form->setControlText(Ref::date(1), QStringLiteral("2015-03-02"));
        form->setControlText(Ref::date(2), QStringLiteral("2016-04-30"));
        // Row 1 holds the heading, so the four site lines are rows 2 to 5 and r - 1 numbers them 1
        // to 4.
        for (int r = 2; r <= 5; ++r) form->DiagSpread(kSite).setText(1, r, QStringLiteral("%1번째 줄: 양측 감각신경성 난청").arg(r - 1));
        // The two threshold rows get different values per column: row 3 holds 64 to 67, row 4
        // holds 74dB to 77dB. A swapped row or a shifted column therefore cannot go unnoticed in
        // the stored fields or on paper.
        for (int c = 4; c <= 7; ++c) {
            form->DiagSpread(kSite).setText(c, 3, QString::number(60 + c));
            form->DiagSpread(kSite).setText(c, 4, QString::number(70 + c) + QStringLiteral("dB"));
        }
        // Row 3 is used because chart 00123 brings diagnoses for rows 1 and 2 only; those two stay
        // in place beside this one.
        form->DiagSpread(0).setText(1, 3, QStringLiteral("H90.3"));
        form->DiagSpread(0).setText(2, 3, QStringLiteral("양측성 감각신경성 청력소실"));
    }
};

TEST_F(FrmDiagnose9Test, TheHandOverFillsThePatientAndTheNumberBringsThreeChartDiagnoses) {
    // This chart has more diagnoses than the sheet has rows, so it shows the cut at three; 00123,
    // used further down, has fewer.
    open(QStringLiteral("00127"));
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral("     신규"));
    EXPECT_EQ(form->size(), QSize(1015, 741));
    EXPECT_FALSE(form->Option_Mode());
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("4809301567896"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("남"));
    EXPECT_EQ(read(Ref::text(2)), QStringLiteral("서울특별시 종로구 종로 1"));
    EXPECT_EQ(read(Ref::text(3)), QStringLiteral("종로빌라 2층"));
    EXPECT_EQ(read(Ref::mask(1)), number("0001"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    // the chart record's first three diagnoses with its own names; the other three are not taken
    EXPECT_EQ(cell(0, 1, 1), QStringLiteral("I10"));
    EXPECT_EQ(cell(0, 1, 2), QStringLiteral("Essential (primary) hypertension"));
    EXPECT_EQ(cell(0, 3, 1), QStringLiteral("E78.5"));
    EXPECT_EQ(form->DiagSpread(0).maxRows(), 3);
    for (int d : {1, 2, 3}) EXPECT_EQ(read(Ref::date(d)), kToday) << d;

    // the chart number's Enter brings the patient and a number, not yet the diagnoses
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    // Setting the text alone does not look the patient up; the Enter key does. The two Enters are
    // checked separately because the diagnoses must be gone after the first and filled after the
    // second.
    QTest::keyClick(form->Diagmask(0), Qt::Key_Return);
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_TRUE(cell(0, 1, 1).isEmpty());
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    QTest::keyClick(form->Diagmask(1), Qt::Key_Return);
    EXPECT_EQ(cell(0, 1, 1), QStringLiteral("J06.9"));
    EXPECT_EQ(cell(0, 2, 2), QStringLiteral("Cough"));
    // An empty third row also proves that E78.5 from the previous patient did not survive the
    // change of chart.
    EXPECT_TRUE(cell(0, 3, 1).isEmpty());
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}

TEST_F(FrmDiagnose9Test, EveryFieldSavesReloadsAndANewSheetLeavesNothingBehind) {
    open(QStringLiteral("00123"));
    fillEverything(3);
    // Taken before the save, since the save clears the sheet and the reload is compared with this
    // snapshot.
    const SheetValues before = form->snapshot();
    saveWithoutPrint();
    const QString k = key("0001");
    // The collected messages are printed on failure, so a refused save shows its reason here and
    // the column checks below do not run on a missing record.
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"tt1", QStringLiteral("남")}, {"tt2", QStringLiteral("홍길동")}, {"tt5", QStringLiteral("H90.3")}, {"tt6", QStringLiteral("64")},
        {"tt9", QStringLiteral("67")}, {"tt10", QStringLiteral("00123")}, {"tt15", QStringLiteral("양측성 감각신경성 청력소실")},
        {"tt17", QStringLiteral("칸 5 '따옴표'")}, {"tt31", QStringLiteral("칸 19 '따옴표'")}, {"tt32", QStringLiteral("1번째 줄: 양측 감각신경성 난청")},
        {"tt35", QStringLiteral("4번째 줄: 양측 감각신경성 난청")}, {"tt36", QStringLiteral("칸 20")}, {"tt39", QStringLiteral("7503201123455")},
        {"tt41", QStringLiteral("2015-03-02")}, {"tt43", kToday}, {"tt44", QStringLiteral("74dB")}, {"tt47", QStringLiteral("77dB")},
        {"tt38", QStringLiteral(" ")}, {"tn1", QStringLiteral("1")}, {"tn2", QStringLiteral("0")}, {"tn4", QStringLiteral("1")},
        {"tn7", QStringLiteral("1")}, {"tn8", QStringLiteral("0")}, {"tn9", QStringLiteral("41")}, {"tn10", QStringLiteral("42")},
        {"tn11", QStringLiteral("3")},
    };
    for (const auto& f : fields) EXPECT_EQ(field(k, f.field), f.value) << f.field;

    // the save's new sheet: nothing of the certificate stays, the table's labels do
    const SheetValues fresh = form->snapshot();
    // Walks the form's own field map instead of a fixed list, so a field added to the map is
    // covered without touching this test. The chart number is exempt from the check.
    for (const FieldMapEntry& f : FrmDiagnose9::kindSpec().fields) {
        if (f.ref == Ref::mask(0)) continue;
        // The empty state differs by kind of control: a date falls back to today, an option group
        // to -1, a check box to "-", and the rest to empty text. A null QString compares equal to
        // an empty one, so either passes.
        const QString expected = f.ref.ctl == Ctl::Date ? kToday : f.ref.ctl == Ctl::Option ? QStringLiteral("-1") : f.ref.ctl == Ctl::Check ? QStringLiteral("-") : QString();
        EXPECT_EQ(shown(fresh, f), expected) << f.field;
    }
    const struct {
        int col, row;
        const char* label;
    } labels[] = {{1, 1, "장애부위, 상태를 명시"}, {3, 1, "구"}, {7, 1, "평 균"}, {6, 2, "(C)"}, {3, 3, "좌"}, {2, 4, "력"}, {3, 4, "우"}};
    // The table lists column then row, so the two are turned round for cell(). The labels share
    // the grid with saved values, and a clear that wiped the whole grid would fail here.
    for (const auto& l : labels) EXPECT_EQ(cell(kSite, l.row, l.col), QString::fromUtf8(l.label));
    EXPECT_EQ(cell(kSite, 5, 3), QStringLiteral("          평균 = A + 2B + C/4"));

    // the number's Enter loads every value back
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral("     수정"));
    expectSameAlongMap(FrmDiagnose9::kindSpec().fields, before, form->snapshot());

    // another certificate typed over it shows exactly its own ticks and cause
    for (int i = 0; i < 8; ++i) form->DiagCheck(i)->setChecked(i % 2 == 1);
    form->optionGroup(FrmDiagnose9::kCause)->choose(5);
    // The number must change before the save, so that the two lookups below find two separate
    // certificates.
    form->setControlText(Ref::mask(1), number("0002"));
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(form->DiagCheck(i)->isChecked(), i % 3 == 0) << i;
    lookUp(QStringLiteral("0002"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(form->DiagCheck(i)->isChecked(), i % 2 == 1) << i;
    EXPECT_EQ(form->optionGroup(FrmDiagnose9::kCause)->chosen(), 5);
}

TEST_F(FrmDiagnose9Test, TheCauseIsStoredAsItsButtonsIndexAndNoneAsMinusOne) {
    open(QStringLiteral("00123"));
    const QString k = key("0001");
    const struct {
        int chosen;      // on the screen before the save (-1 none)
        int stored;      // tn11
    } saves[] = {{-1, -1}, {0, 0}, {2, 2}, {5, 5}};
    for (const auto& c : saves) {
        // The previous round's save emptied the sheet, so the number is typed again to send each
        // save to the same record, the one k reads.
        form->setControlText(Ref::mask(1), number("0001"));
        form->optionGroup(FrmDiagnose9::kCause)->choose(c.chosen);
        saveWithoutPrint();
        // An empty column would convert to 0, so the first row, which expects -1, proves that "no
        // cause" is written as a value of its own and kept apart from the first button's 0.
        EXPECT_EQ(field(k, "tn11").toInt(), c.stored) << c.chosen;
        // The temporary choice has to differ from the saved one; otherwise a load that left the
        // group untouched would still pass. For a saved 2, button 1 is chosen and the load must
        // bring back 2.
        form->optionGroup(FrmDiagnose9::kCause)->choose(c.chosen == 1 ? 4 : 1);  // something else on the screen
        lookUp(QStringLiteral("0001"));
        EXPECT_EQ(form->optionGroup(FrmDiagnose9::kCause)->chosen(), c.chosen) << c.chosen;
    }
    // a value no button has (another program's) loads as no choice, not as the previous certificate's
    for (int outside : {6, -2, 99}) {
        // The statement has no WHERE clause and changes every row of Diagnose; the saves in this
        // test all went to number 0001. The values lie just past the highest button, 5, just below
        // the -1 for none, and far outside.
        ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tn11 = ?"), {outside}));
        // Button 2 is chosen first so that the load has something to clear; from an already empty
        // group the expected -1 would prove nothing.
        form->optionGroup(FrmDiagnose9::kCause)->choose(2);
        form->DiagMask_Enter(1);
        EXPECT_EQ(form->optionGroup(FrmDiagnose9::kCause)->chosen(), -1) << outside;
    }

    // a right click on a cause leaves the choice as it is
    form->optionGroup(FrmDiagnose9::kCause)->choose(3);
    // Tried on the chosen button and on another one, because a right click could either clear the
    // present choice or move it.
    QTest::mouseClick(form->DiagOption(3), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(FrmDiagnose9::kCause)->chosen(), 3);
    QTest::mouseClick(form->DiagOption(4), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(FrmDiagnose9::kCause)->chosen(), 3);
}

TEST_F(FrmDiagnose9Test, PhraseCodesAreExpandedInTheSiteLinesOnlyAndPhrasesFillTheFourLines) {
    open(QStringLiteral("00123"));
    sheet::Sheet& g = form->DiagSpread(kSite);
    sheet::SheetView* view = form->DiagSpreadView(kSite);
    // Puts the text straight into the cell and then presses Enter on the view, so the test covers
    // what Enter does to a cell rather than typing. The cell must be active first, as the key
    // carries no position. Arguments are column then row, the reverse of cell().
    const auto enterIn = [&](int col, int row, const QString& typed) {
        g.setText(col, row, typed);
        g.setActiveCell(col, row);
        view->showActiveCell();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    };
    enterIn(5, 3, QStringLiteral("a1"));  // a threshold is what was typed
    EXPECT_EQ(cell(kSite, 3, 5), QStringLiteral("a1"));
    // The same code a3 is expanded in column 1 just below, so its staying as typed here shows that
    // the column decides and not an unknown code.
    enterIn(7, 4, QStringLiteral("a3"));
    EXPECT_EQ(cell(kSite, 4, 7), QStringLiteral("a3"));
    enterIn(1, 3, QStringLiteral("a3"));
    EXPECT_EQ(cell(kSite, 3, 1), QStringLiteral("향후 경과 관찰이 필요함."));

    // picked phrases go below the heading, into the four lines, and no further
    g.setText(1, 3, QString());
    // Emitting the signal runs the pick without working out where the phrase list's cell lies on
    // screen.
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(cell(kSite, 2, 1), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));
    Q_EMIT form->DiagSelView()->cellClicked(2, 3);  // a group of three
    EXPECT_EQ(cell(kSite, 5, 1), QStringLiteral("일상생활 및 업무 복귀 가능함."));
    EXPECT_EQ(cell(kSite, 1, 1), QStringLiteral("장애부위, 상태를 명시"));
    // The comparison below is with the complete list of messages, so earlier ones have to go
    // first. The refusal must also leave the grid at five rows instead of adding one.
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (4줄까지).")});
    EXPECT_EQ(g.maxRows(), 5);
}

TEST_F(FrmDiagnose9Test, EnterOnADateGivesTheAgeThenFromTheRegistrationNumber) {
    open(QStringLiteral("00123"));
    const struct {
        const char* id;
        const char* date;
        const char* age;
    } cases[] = {
        {"7503201123455", "2004-03-19", "28"},
        {"7503201123455", "2004-03-20", "29"},
        {"0312154123456", "2024-06-01", "20"},  // a seventh digit 4: born 2003
        {"", "2024-06-01", ""},                 // no number yet: no age, not 0
        {"7503201123455", "2026-02-30", ""},    // no date
    };
    // The first two cases stand on either side of a birthday, 20 March 1975: on 19 March 2004 the
    // age is 28, a day later 29. In the third, 2024 - 2003 gives 21, less one because 15 December
    // has not come yet, so 20; reading the year as 1903 would give 120.
    for (const auto& c : cases) {
        form->setControlText(Ref::mask(2), QString::fromLatin1(c.id));
        // Pairs each date with the box that receives its age: date 1 fills mask 3, date 2 fills
        // mask 4.
        for (const auto& [date, box] : {std::pair{1, 3}, std::pair{2, 4}}) {
            // The 77 is no case's answer, so a handler that does nothing fails, and the cases
            // expecting no age prove that an old one is erased.
            form->setControlText(Ref::mask(box), QStringLiteral("77"));
            form->setControlText(Ref::date(date), QString::fromLatin1(c.date));
            form->DiagCombo(date)->lineEdit()->setFocus();
            QTest::keyClick(form->DiagCombo(date)->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(read(Ref::mask(box)), QString::fromLatin1(c.age)) << c.id << " " << c.date << " " << box;
            EXPECT_TRUE(form->Diagmask(box)->hasFocus()) << box;
        }
    }
}

TEST_F(FrmDiagnose9Test, TheCodeColumnKeepsTheInputMethodAsItStands) {
    open(QStringLiteral("00123"));
    sheet::SheetView* diagnoses = form->DiagSpreadView(0);
    // a code typed in Latin letters is looked up
    form->DiagSpread(0).setActiveCell(1, 3);
    diagnoses->showActiveCell();
    diagnoses->setFocus();
    QTest::keyClicks(diagnoses, QStringLiteral("J"));
    // The first letter goes to the view and opens the cell's editor, which then takes the focus.
    // The remaining characters and Enter must go to the widget that has the focus at that moment,
    // hence the fresh query each time.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("06.9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cell(0, 3, 1), QStringLiteral("J06.9"));
    EXPECT_FALSE(cell(0, 3, 2).isEmpty());
    // no switch to Latin letters: a composition opens a code cell as any other cell
    const QRect r = diagnoses->visualRect(diagnoses->sheetModel()->indexOf(1, 2));
    QTest::mouseClick(diagnoses->viewport(), Qt::LeftButton, {}, r.center());
    qel::testing::HangulTyping typing;
    EXPECT_TRUE(typing.key({{}, QStringLiteral("ㅓ")}));
    EXPECT_TRUE(diagnoses->isEditing());
}

TEST_F(FrmDiagnose9Test, EnterAndDownFollowTheFormsOrder) {
    open(QStringLiteral("00123"));
    // Each walk starts at the first control and gives a key with the control expected to hold the
    // focus after it, so every step continues from the one before. Ref::cell takes the grid, then
    // row, then column.
    walk(Ref::text(0), {{Qt::Key_Return, Ref::mask(2)}, {Qt::Key_Down, Ref::text(1)}, {Qt::Key_Down, Ref::text(2)},
                        {Qt::Key_Return, Ref::text(3)}, {Qt::Key_Return, Ref::cell(kSite, 2, 1)}});
    walk(Ref::text(4), {{Qt::Key_Return, Ref::cell(0, 1, 1)}});
    walk(Ref::text(5), {{Qt::Key_Return, Ref::date(1)}});
    // Starts at the age box because the step from date 1 to mask 3 also fills in an age and is
    // covered by the age test; the same holds for date 2 and mask 4.
    walk(Ref::mask(3), {{Qt::Key_Return, Ref::date(2)}});
    walk(Ref::mask(4), {{Qt::Key_Down, Ref::text(6)}, {Qt::Key_Return, Ref::text(7)}});
    walk(Ref::text(12), {{Qt::Key_Down, Ref::text(13)}});
    walk(Ref::text(18), {{Qt::Key_Return, Ref::text(19)}, {Qt::Key_Return, Ref::check(4)}});
    walk(Ref::text(20), {{Qt::Key_Return, Ref::text(21)}, {Qt::Key_Return, Ref::date(3)}, {Qt::Key_Return, Ref::command(0)}});
    // Reads the active cell from the sheet itself, in addition to the focus that the walk above
    // checked.
    form->focusRef(Ref::text(3));  // the grid is entered at its first line, below the heading
    press(Qt::Key_Return);
    EXPECT_EQ(form->DiagSpread(kSite).activeRow(), 2);
    EXPECT_EQ(form->DiagSpread(kSite).activeCol(), 1);
}

TEST_F(FrmDiagnose9Test, ThePrintFillsTheFormsCells) {
    open(QStringLiteral("00123"));
    fillEverything(5);
    form->setControlText(Ref::text(5), QString());
    form->setControlText(Ref::text(20), QStringLiteral("3"));
    form->setControlText(Ref::text(21), QStringLiteral("2"));
    // Boxes 4 to 7 feed the sentence in print row 31, boxes 0 to 3 the list at the top of the
    // form. The two sets now differ at the last place: 3 is ticked and prints ■평형기능장애, 7 is not
    // and prints □평형.
    for (int i = 4; i < 8; ++i) form->DiagCheck(i)->setChecked(i == 4);
    // With this index the test expects two print actions from a single F7.
    form->p_Combo1()->setCurrentIndex(1);
    // The answer has to be in place before the key, since the question comes up while the key
    // press is being handled.
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("장애자진단서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("장애자진단서 출력"));
    // Refers into the printer's list of actions, so it is read before the next F7 adds to that
    // list.
    const sheet::Sheet& p = printer.actions[0].sheet;
    // Several cells join more than one control: the two address parts with a space, a diagnosis
    // code and its name with two spaces, a date with its age in brackets, as in 2015-03-02(41세).
    // The registration number gains a hyphen after six digits, and cause 5 fills the circle before
    // 기타.
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {5, 2, QStringLiteral("■청    각")}, {5, 3, QStringLiteral("□음    성")}, {5, 5, QStringLiteral("■평형기능장애")},
        {3, 4, QStringLiteral("00123")}, {3, 5, kYear + QStringLiteral("-0001")}, {3, 7, QStringLiteral("홍길동")},
        {6, 7, QStringLiteral("750320-1123455")}, {10, 7, QStringLiteral("남")},
        {3, 8, QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩 301호")}, {2, 10, QStringLiteral("1번째 줄: 양측 감각신경성 난청")},
        {2, 13, QStringLiteral("4번째 줄: 양측 감각신경성 난청")}, {7, 11, QStringLiteral("64")}, {10, 11, QStringLiteral("67")},
        {7, 12, QStringLiteral("74dB")}, {10, 12, QStringLiteral("77dB")}, {3, 14, QStringLiteral("칸 4 '따옴표'")},
        {2, 16, QStringLiteral("J06.9  Acute upper respiratory infection, unspecified")}, {2, 18, QStringLiteral("H90.3  양측성 감각신경성 청력소실")},
        {6, 15, QStringLiteral("○교통사고,  ○산재,")}, {6, 16, QStringLiteral("○기타사고,  ○질병,")}, {6, 17, QStringLiteral("○선천성,")},
        {6, 18, QStringLiteral("●기타()")}, {2, 20, QStringLiteral("2015-03-02(41세)")}, {6, 20, QStringLiteral("2016-04-30(42세)")},
        {4, 21, QStringLiteral("장애상태개선(칸 6 '따옴표'). 보장구지급(칸 7 '따옴표'). 불필요(칸 8 '따옴표').")},
        {4, 22, QStringLiteral("칸 9 '따옴표'년                진료비계산액 : 칸 10 '따옴표'원")},
        {4, 25, QStringLiteral("칸 13 '따옴표'년후 필요.                불필요 ( 칸 14 '따옴표')")},
        {4, 26, QStringLiteral("칸 15 '따옴표'")}, {3, 30, QStringLiteral("칸 19 '따옴표'")},
        {3, 31, QStringLiteral("심신장애자복지법시행규칙에의해(■청각□음성□언어□평형 ) 장애(3)급 (2)호해당")}, {4, 35, kToday},
        {3, 37, QStringLiteral("의 료  기 관 : 11223344  한빛의원")}, {3, 43, QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)")},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(c.col, c.row), c.text) << c.col << "," << c.row;
    // the opinion's lines 2 to 5 start on paper where its first line does, past the caption "종 합 의 견"
    std::map<int, double> opinionLeft;
    // The first opinion line is printed in column 4 and the following ones in column 3, so equal
    // cell positions cannot be relied on. The left edges of the drawn texts are compared instead,
    // keyed by row.
    for (const print::DrawnText& d : printer.actions[0].drawn)
        if ((d.col == 4 && d.row == 26) || (d.col == 3 && d.row >= 27 && d.row <= 30)) opinionLeft[d.row] = d.rect.left();
    // Needed before the lookups below: operator[] on a missing row would insert 0.0, and two
    // absent lines would then seem aligned.
    ASSERT_EQ(opinionLeft.size(), 5u);
    for (int row = 27; row <= 30; ++row) EXPECT_NEAR(opinionLeft[row], opinionLeft[26], 1.0) << row;

    // the first cause chosen
    form->optionGroup(FrmDiagnose9::kCause)->choose(0);
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.back().sheet.text(6, 15), QStringLiteral("●교통사고,  ○산재,"));
    EXPECT_EQ(printer.actions.back().sheet.text(6, 18), QStringLiteral("○기타()"));
}

TEST_F(FrmDiagnose9Test, BoxesAndCellsTakeAnyLengthAndATextTooLongForItsFieldIsRefusedByName) {
    open(QStringLiteral("00123"));
    // the boxes set no limit of their own: all of it is typed (the name's field holds 12 bytes, the grade's 20)
    expectTyping({{Ref::text(0), u"가나다라마바사", u"가나다라마바사"}, {Ref::text(20), u"급급급급급급급급급급급", u"급급급급급급급급급급급"}});
    saveWithoutPrint();
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("성명"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("가나다라마바사"));  // the sheet keeps what was typed

    // so is a cell past its field's width
    form->setControlText(Ref::text(0), QStringLiteral("홍길동"));
    form->setControlText(Ref::text(20), QStringLiteral("3"));
    form->DiagSpread(kSite).setText(4, 3, QStringLiteral("육십데시벨정도"));
    // Without this the refusal of the name would still be among the messages searched below.
    messages.clear();
    saveWithoutPrint();
    EXPECT_EQ(stored(), 0);
    // The message has to name the cell by its place in the table: row 3 is the left ear and column
    // 4 the 500HZ threshold.
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("좌측 청력 500HZ"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(cell(kSite, 3, 4), QStringLiteral("육십데시벨정도"));
}

TEST_F(FrmDiagnose9Test, TheWidestValuesASaveTakesPrintWhole) {
    open(QStringLiteral("00123"));
    // Fills text boxes and grid cells to exactly the byte width the store reports, so a changed
    // field width is followed here by itself. This is the counterpart of the refusals above: a
    // value at the limit must be saved.
    for (const auto& [ref, bytes] : form->store().fieldWidths())
        if (ref.ctl == Ctl::Text || ref.isCell()) form->setControlText(ref, widestText(bytes));
    // The masks are left out of the loop, so the ages get three digits by hand.
    form->setControlText(Ref::mask(3), QStringLiteral("120"));
    form->setControlText(Ref::mask(4), QStringLiteral("120"));
    form->optionGroup(FrmDiagnose9::kCause)->choose(5);
    messages.answerYes();
    // Insert saves and prints in one go here, which is why one stored record and one print action
    // are both expected.
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(printer.actions.size(), 1u);
    // the three purposes share one line of the form: there they print smaller
    expectDrawnWhole(0.7);
}

}  // namespace
