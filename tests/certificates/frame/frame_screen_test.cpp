// The screen a kind's table draws: its header, clinic block, board and control kinds; the new sheet by each
// control's rule; ticks, option groups and the kind's button; the lines grid's keys; the values a snapshot takes.
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "BoardCells.h"
#include "FormParts.h"
#include "FrameFixture.h"
#include "core/setup/SetupValues.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/TypingLimit.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

TEST_F(FrameTest, TheScreenIsDrawnFromItsTable) {
    open();
    // the header holds the chart and number boxes and the kind's tick; the registration number stands in the body
    QWidget* header = form->Diagmask(0)->parentWidget();
    EXPECT_NE(header, form.get());
    EXPECT_EQ(form->Diagmask(1)->parentWidget(), header);
    EXPECT_EQ(form->DiagCheck(kAutopsy)->parentWidget(), header);
    EXPECT_EQ(form->Diagmask(2)->parentWidget(), form.get());
    EXPECT_EQ(form->Diagmask(2)->mask(), QStringLiteral("######-#######"));
    EXPECT_EQ(form->Option_Mode(), nullptr);
    EXPECT_EQ(form->DiagCombo(2)->parentWidget(), form.get());  // no footer: the issue date is a body box
    EXPECT_EQ(form->issueDateText(), kToday);
    // the clinic block: labels and a board cell, captioned from the setup values; no panels of the template
    EXPECT_EQ(form->DiagPanel(20)->caption(), QStringLiteral("명 칭 : 한빛의원"));
    EXPECT_EQ(form->DiagPanel(21)->caption(), QStringLiteral("면허번호 : 제 12345 호"));
    EXPECT_EQ(form->DiagPanel(0), nullptr);
    EXPECT_EQ(form->Sp_Board().text(2, 3), QStringLiteral("김민준  (인)"));
    EXPECT_EQ(form->Sp_Board().text(1, 1), QStringLiteral("   시  험  서  식"));  // the board's own design
    EXPECT_EQ(form->Sp_Board().operationMode(), sheet::OperationMode::ReadOnly);
    // a kind lays its controls over the board's cells where BoardCells finds them
    sheet::SheetView* board = nullptr;
    for (sheet::SheetView* v : form->findChildren<sheet::SheetView*>())
        if (&v->sheet() == &form->Sp_Board()) board = v;
    ASSERT_NE(board, nullptr);
    const QRect cell = pixels(BoardCells(form->spec().board).rect(2, 3, 3, 4));
    EXPECT_EQ(board->viewport()->mapTo(form.get(), QPoint(board->columnViewportPosition(1), board->rowViewportPosition(2))), cell.topLeft());
    EXPECT_EQ(board->columnWidth(1) + board->columnWidth(2), cell.width());
    EXPECT_EQ(board->rowHeight(2) + board->rowHeight(3), cell.height());
    // the other control kinds
    EXPECT_EQ(form->DiagPanel(10)->caption(), QStringLiteral("위 사람은 위와 같이 진료를 받았음을 확인합니다."));
    EXPECT_FALSE(form->DiagText(6)->isVisible());
    EXPECT_EQ(form->listBox(kWard)->count(), 3);
    EXPECT_EQ(form->listBox(kWard)->currentIndex(), -1);
    EXPECT_EQ(form->DiagCom(kFetch)->text(), QStringLiteral("진료일자 가져오기"));
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->button(0), form->DiagOption(7));  // buttons in the order of their indices
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->button(2), form->DiagOption(9));
    // the lines grid's design: captions that are static, a picture cell
    const sheet::Sheet& lines = form->DiagSpread(kLines);
    EXPECT_EQ(lines.text(1, 2), QStringLiteral("둘째"));
    EXPECT_EQ(lines.cellType(1, 2), sheet::CellType::Static);
    EXPECT_EQ(lines.cellType(2, 4), sheet::CellType::Pic);
    EXPECT_EQ(lines.effective(2, 4).mask, QStringLiteral("9999-99"));
    // typing is limited where the kind's table says so, in bytes of the code page or in characters
    const ui::TypingLimit* limit = ui::TypingLimit::of(form->DiagText(0));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->maxBytes(), 12);
    EXPECT_EQ(lines.maxEditChars(2, 1), 30);
    EXPECT_EQ(lines.maxEditLength(2, 1), 0);
    EXPECT_EQ(lines.maxEditChars(1, 1), 0);
    EXPECT_EQ(ui::TypingLimit::of(form->DiagText(kAddress.index)), nullptr);  // stored, but the table sets it no limit
    EXPECT_EQ(ui::TypingLimit::of(form->DiagText(kKept.index)), nullptr);
    // a masked box that takes Hangul: a typed character past its limit (the chart number's 15 bytes) is undone
    ui::MaskedEdit* chart = form->Diagmask(0);
    chart->setFocus();
    const auto commit = [chart](const QString& typed) {
        QInputMethodEvent e;
        e.setCommitString(typed);
        QCoreApplication::sendEvent(chart, &e);
    };
    commit(QStringLiteral("가나다라마바사"));
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("가나다라마바사"));
    commit(QStringLiteral("아"));
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("가나다라마바사"));
    form->setFormTitle(QStringLiteral("다른 제목"));  // the header's title changed at run time
    QStringList titles;
    for (const QLabel* l : form->findChildren<QLabel*>()) titles << l->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("다른 제목")));
    EXPECT_FALSE(titles.contains(QStringLiteral("시  험")));
}

TEST_F(FrameTest, ANewSheetFollowsEachControlsRule) {
    Setup_Value[11] = QStringLiteral("박의사");
    open(QStringLiteral("00123"));
    form->setControlText(kKept, QStringLiteral("둔다"));
    form->setControlText(kDoctor, QStringLiteral("바꾼 의사"));
    form->setControlText(kPeriod, QStringLiteral("2020-01-02"));
    form->setControlText(kSeen, QStringLiteral("20200102"));
    form->DiagCheck(kAutopsy)->setChecked(true);
    form->DiagCheck(kMale)->setChecked(true);
    form->listBox(kWard)->setCurrentIndex(1);
    form->optionGroup(kPlaceGroup)->choose(2);
    form->optionGroup(kKindGroup)->choose(1);
    form->DiagSpread(kLines).setMaxRows(6);
    form->DiagSpread(kLines).setText(2, 1, QStringLiteral("소견"));
    form->DiagSpread(kLines).setText(2, 4, QStringLiteral("2020-01"));
    form->DiagSpread(kDiseases).setText(1, 1, QStringLiteral("J06.9"));
    form->New_Sheet();
    const struct {
        Ref ref;
        QString expected;
    } boxes[] = {
        {Ref::mask(0), QStringLiteral("00123")},  // the chart box keeps its chart number
        {Ref::mask(1), {}},
        {kName, {}},
        {kKept, QStringLiteral("둔다")},                                          // kept
        {kDoctor, QStringLiteral("박의사 원장")},                                 // a text over setup codes
        {kSeen, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},     // a masked box dated today
        {kBirth, {}},
        {kPeriod, kToday},
        {Ref::date(0), {}},  // the calendar under the birth box holds nothing
        {kIssue, kToday},
    };
    for (const auto& b : boxes) EXPECT_EQ(text(b.ref), b.expected) << int(b.ref.ctl) << " " << b.ref.index;
    EXPECT_FALSE(form->DiagCheck(kAutopsy)->isChecked());
    EXPECT_FALSE(form->DiagCheck(kMale)->isChecked());
    EXPECT_EQ(form->listBox(kWard)->currentIndex(), -1);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), -1);
    EXPECT_EQ(form->optionGroup(kKindGroup)->chosen(), 1);  // the kind keeps this group
    const sheet::Sheet& lines = form->DiagSpread(kLines);
    EXPECT_EQ(lines.maxRows(), 4);
    EXPECT_TRUE(lines.text(2, 1).isEmpty());
    EXPECT_TRUE(lines.text(2, 4).isEmpty());
    EXPECT_EQ(lines.text(1, 1), QStringLiteral("첫째"));  // the captions of the design stay
    EXPECT_EQ(lines.cellType(2, 4), sheet::CellType::Pic);
    EXPECT_TRUE(form->DiagSpread(kDiseases).text(1, 1).isEmpty());

    // a date new sheets keep is dated like any other when the screen loads
    open({}, [](KindSpec& k) {
        for (ControlSpec& c : k.controls)
            if (c.ref == kPeriod) c.atNewSheet = NewSheet::keep();
    });
    EXPECT_EQ(text(kPeriod), kToday);
    form->setControlText(kPeriod, QStringLiteral("2020-01-02"));
    form->New_Sheet();
    EXPECT_EQ(text(kPeriod), QStringLiteral("2020-01-02"));
}

TEST_F(FrameTest, TheKindsHooksHearItsControls) {
    open({}, [](KindSpec& k) { k.textsSelectOnFocus = true; });
    // two ticks that exclude each other
    form->DiagCheck(kMale)->click();
    form->DiagCheck(kFemale)->click();
    EXPECT_FALSE(form->DiagCheck(kMale)->isChecked());
    EXPECT_TRUE(form->DiagCheck(kFemale)->isChecked());
    form->DiagCheck(kFemale)->click();  // neither is allowed
    EXPECT_FALSE(form->DiagCheck(kFemale)->isChecked());
    // a click on an option tells the kind its group and position; a right click on the chosen option of a group
    // that says so turns it off, one on another option of the group changes nothing
    form->DiagOption(8)->click();
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), 1);
    QTest::mouseClick(form->DiagOption(9), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), 1);
    QTest::mouseClick(form->DiagOption(8), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), -1);
    form->DiagOption(1)->click();
    QTest::mouseClick(form->DiagOption(1), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(kKindGroup)->chosen(), 1);  // this group does not clear on a right click
    form->DiagCom(kFetch)->click();
    EXPECT_EQ(form->events, (QStringList{QStringLiteral("check 1"), QStringLiteral("check 2"), QStringLiteral("check 2"),
                                         QStringLiteral("option 1 1"), QStringLiteral("option 0 1"), QStringLiteral("command 5")}));
    // keys released in a text box (typed or not; none in a masked box), the focus into a box (a text box that
    // selects its text on entry), a calendar closed
    form->events.clear();
    form->setControlText(kName, QStringLiteral("전체"));
    const int focused = form->nameFocused;
    form->focusRef(kName);
    EXPECT_EQ(form->nameFocused, focused + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DiagText(0)->selectedText(), QStringLiteral("전체"));
    QTest::keyClicks(form->DiagText(0), QStringLiteral("ab"));
    QTest::keyClick(form->DiagText(0), Qt::Key_Left);
    QTest::keyClick(form->Diagmask(3), Qt::Key_Left);
    form->DiagCombo(0)->showCalendar();
    Q_EMIT form->DiagCombo(0)->calendarClosed();
    EXPECT_EQ(form->events, (QStringList{QStringLiteral("key up 0"), QStringLiteral("key up 0"), QStringLiteral("key up 0"),
                                         QStringLiteral("calendar 0")}));
}

TEST_F(FrameTest, TheLinesGridExpandsItsTextColumnAndGrowsToItsLimit) {
    open();
    sheet::Sheet& lines = form->DiagSpread(kLines);
    sheet::SheetView* view = form->DiagSpreadView(kLines);
    const QString phrase1 = form->DiagSelSpread().text(3, 2).trimmed();
    const QString code1 = form->DiagSelSpread().text(1, 2).trimmed();
    ASSERT_FALSE(code1.isEmpty());
    lines.setText(2, 1, code1);
    lines.setActiveCell(2, 1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(lines.text(2, 1), phrase1);
    // Enter in the last line adds one, up to six lines
    for (int row = 4; row <= 6; ++row) {
        lines.setActiveCell(2, row);
        QTest::keyClick(view, Qt::Key_Return);
    }
    EXPECT_EQ(lines.maxRows(), 6);
    EXPECT_EQ(lines.activeRow(), 6);
}

TEST_F(FrameTest, ASnapshotHoldsEveryKindOfControlAndApplyingItGivesThemBack) {
    open();
    form->DiagCheck(kAutopsy)->setChecked(true);
    form->listBox(kWard)->setCurrentIndex(2);
    form->optionGroup(kPlaceGroup)->choose(0);
    form->setControlText(kKept, QStringLiteral("그대로"));
    const SheetValues v = form->snapshot();
    EXPECT_TRUE(v.checked(kAutopsy));
    EXPECT_FALSE(v.checked(kMale));
    EXPECT_EQ(v.position(kWard), 2);
    EXPECT_EQ(v.chosen(kPlaceGroup), 0);
    EXPECT_EQ(v.text(Ref::label(20)), QStringLiteral("명 칭 : 한빛의원"));
    EXPECT_TRUE(v.isStatic(kLines, 3, 1));   // a caption of the design
    EXPECT_FALSE(v.isStatic(kLines, 3, 2));
    EXPECT_EQ(v.text(Ref::cell(kLines, 3, 1)), QStringLiteral("셋째"));
    EXPECT_EQ(v.rows(kLines), 4);
    form->New_Sheet();
    form->apply(v);
    EXPECT_TRUE(form->DiagCheck(kAutopsy)->isChecked());
    EXPECT_EQ(form->listBox(kWard)->currentIndex(), 2);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), 0);
    EXPECT_EQ(text(kKept), QStringLiteral("그대로"));
}
