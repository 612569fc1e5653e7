/*
 * Drives a SheetView with mouse, key and input method events and checks what arrives in the Sheet
 * and in the view's signals. Edits travel from the line editor through the item model into the
 * sheet; changes to the sheet's design reach the view when events are next processed, so tests
 * call processEvents before they read sizes. The sheet counts its cells from 1 with the headings
 * at 0, while Qt counts rows and columns from 0, so view row 1 is sheet row 2.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "../support/GuiHelpers.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"

using namespace qel::sheet;

class SheetViewTest : public ::testing::Test {
protected:
    // Prepares the cells the tests rely on: column 2 takes Latin input, (1, 2) holds at most four
    // bytes and (3, 1) cannot be edited. It waits for the window to be exposed because the tests
    // aim their clicks at rectangles of the laid out view.
    void SetUp() override {
        sheet.setText(1, 0, QStringLiteral("코드"));
        sheet.colFormat(2).latinInput = 1;
        sheet.setMaxEditLength(1, 2, 4);
        sheet.setCellType(3, 1, CellType::Static);
        view = std::make_unique<SheetView>(sheet);
        view->resize(600, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QCoreApplication::processEvents();
    }
    // The open editor (closed ones are deleted first).
    QLineEdit* editor() {
        // Qt views release a closed editor with deleteLater, so it stays a child until its
        // deferred deletion runs. Without this call findChild could return the editor of an
        // earlier edit. The result is null when no editor is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view->findChild<QLineEdit*>();
    }
    // Declared before the view, so the view goes first when the fixture is destroyed. The opposite
    // order has a test of its own further down.
    Sheet sheet{3, 5};
    std::unique_ptr<SheetView> view;
};

TEST_F(SheetViewTest, ClicksReportTheHeadingRowAsRowZero) {
    QSignalSpy clicks(view.get(), &SheetView::cellClicked);
    const QHeaderView* h = view->horizontalHeader();
    // Section 1 is the second one, hence sheet column 2 in the signal. The few pixels added put
    // the click inside the section and not on its edge.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(clicks[0][1].toInt(), 0);
    const QRect cell = view->visualRect(view->sheetModel()->indexOf(1, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][1].toInt(), 3);
    EXPECT_EQ(sheet.activeRow(), 3);
}

TEST_F(SheetViewTest, ChangeComesOnlyFromTheUsersEditAndEnterFollows) {
    QSignalSpy changes(view.get(), &SheetView::cellChanged);
    std::vector<std::pair<int, QString>> keys;  // key, the cell's text when the key arrived
    // The view reads the flag as soon as the signal returns, so the handler has to run directly
    // within the emission. Only Return is taken; other keys go on to the grid.
    QObject::connect(view.get(), &SheetView::keyDown, [&](int key, Qt::KeyboardModifiers, bool* consumed) {
        keys.push_back({key, sheet.text(1, 1)});
        *consumed = key == Qt::Key_Return;
    });
    // A write by the program changes the text without a cellChanged signal.
    sheet.setText(1, 1, QStringLiteral("by code"));
    EXPECT_EQ(changes.size(), 0);
    sheet.setActiveCell(1, 1);
    view->showActiveCell();
    ASSERT_TRUE(view->startEdit());
    ASSERT_TRUE(editor());
    // Selects "by code" so that the typed text replaces it and is not added to it.
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("J069"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("J069"));
    ASSERT_EQ(changes.size(), 1);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().first, Qt::Key_Return);
    EXPECT_EQ(keys.back().second, QStringLiteral("J069"));  // the edit was stored before the key handler ran
    EXPECT_EQ(sheet.activeRow(), 1);                          // consumed: the grid did not move

    ASSERT_TRUE(view->startEdit());  // a key nobody takes still moves the grid after the edit
    QTest::keyClicks(editor(), QStringLiteral("x"));
    // The handler leaves Down alone, so this one key both stores the edit and moves from row 1 to
    // row 2.
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(sheet.activeRow(), 2);
    EXPECT_FALSE(view->isEditing());

    ASSERT_TRUE(view->startEdit());  // what is still being typed is stored when a command asks for it
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("type"));
    // Until the edit is finished the sheet still holds the old, empty text; finishEdit stores the
    // new one before it returns. "type" just fits the four bytes allowed in this cell.
    EXPECT_TRUE(sheet.text(1, 2).isEmpty());
    view->finishEdit();
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("type"));
    EXPECT_FALSE(view->isEditing());
    // One signal for each stored edit: by Return, by Down and by finishEdit.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(SheetViewTest, LimitsModesAndInputMethod) {
    sheet.setActiveCell(1, 2);
    view->showActiveCell();
    ASSERT_TRUE(view->startEdit());
    QTest::keyClicks(editor(), QStringLiteral("abcdef"));
    EXPECT_EQ(editor()->text(), QStringLiteral("abcd"));  // four bytes
    // Escape drops the edit, so nothing of "abcd" reaches the sheet.
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(sheet.text(1, 2), QString());

    sheet.setActiveCell(2, 2);
    view->showActiveCell();
    // The attribute sits on the view itself and follows the current cell, because composition can
    // begin before any editor is open.
    EXPECT_FALSE(view->testAttribute(Qt::WA_InputMethodEnabled));  // a Latin column
    sheet.setActiveCell(1, 2);
    view->showActiveCell();
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));

    // Hangul typed into a cell that is not being edited opens the editor and lands there
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("가"));
    // Sent to the view, as no editor exists yet to receive it. The text that opens the editor must
    // not get lost on the way.
    QApplication::sendEvent(view.get(), &commit);
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(editor()->text(), QStringLiteral("가"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("가"));

    sheet.setActiveCell(3, 1);  // a static cell
    view->showActiveCell();
    EXPECT_FALSE(view->startEdit());
    // Cell (1, 1) takes edits in the mode the fixture starts with, so the refusal below comes from
    // the mode and not from the cell.
    sheet.setOperationMode(OperationMode::ReadOnly);
    view->sheetModel()->resetNow();
    sheet.setActiveCell(1, 1);
    view->showActiveCell();
    EXPECT_FALSE(view->startEdit());
}

// The limit is four bytes. "가" takes two and "a" one, so "나" would make five and is refused. "b"
// would fit, but taking it would leave a text with a syllable missing in the middle, so it is
// refused as well. Backspace removes the "a" and lifts the block, and "b" then gives "가b".
TEST_F(SheetViewTest, ACellThatRefusedTypingTakesNothingMoreAndTellsWhichCell) {
    QSignalSpy refused(view.get(), &SheetView::typingRefused), freed(view.get(), &SheetView::typingFreed);
    // Delivers a finished text to the open editor the way an input method does when a syllable is
    // complete.
    const auto commit = [this](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(editor(), &e);
    };
    sheet.setActiveCell(1, 2);  // four bytes
    view->showActiveCell();
    ASSERT_TRUE(view->startEdit());
    commit(QStringLiteral("가"));
    QTest::keyClick(editor(), Qt::Key_A);
    commit(QStringLiteral("나"));            // does not fit
    QTest::keyClick(editor(), Qt::Key_B);  // would, after a refused syllable it does not
    EXPECT_EQ(editor()->text(), QStringLiteral("가a"));
    ASSERT_EQ(refused.size(), 2);
    // The signal carries the column first, then the row.
    EXPECT_EQ(refused[0][0].toInt(), 1);
    EXPECT_EQ(refused[0][1].toInt(), 2);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(freed.size(), 1);
    QTest::keyClick(editor(), Qt::Key_B);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("가b"));
}

TEST_F(SheetViewTest, HangulComposedIntoACellArrivesInWholeSyllables) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    sheet.setText(1, 3, QStringLiteral("old"));
    const QRect cell = view->visualRect(view->sheetModel()->indexOf(1, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());  // one click, no edit yet
    ASSERT_FALSE(view->isEditing());
    qel::testing::HangulTyping typing;
    // Each step is a pair: the text being committed, then the text still in composition. Here
    // nothing is committed yet.
    typing.key({{}, QStringLiteral("ㅅ")});
    ASSERT_TRUE(view->isEditing());  // the first pre-edit opened the cell's editor and shows there
    EXPECT_TRUE(view->hasFocus());   // the composition goes on undisturbed
    EXPECT_TRUE(editor()->isVisible());
    // The cell's rectangle is in viewport coordinates, while the view answers input method queries
    // in its own; the headings lie between the two, so the corner has to be mapped.
    const QRect inView(view->viewport()->mapTo(view.get(), cell.topLeft()), cell.size());  // where the input method shows it
    EXPECT_TRUE(inView.contains(view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    // The fourth jamo commits "상" and begins the next syllable within one event, so both parts of
    // the event have to be handled. Space then ends "기" and is typed after it.
    typing.keys({{{}, QStringLiteral("사")}, {{}, QStringLiteral("상")}, {QStringLiteral("상"), QStringLiteral("ㄱ")}, {{}, QStringLiteral("기")}});
    typing.finish(Qt::Key_Space);
    EXPECT_TRUE(editor()->hasFocus());  // nothing in composition: the editor takes over
    // These syllables are composed in the editor itself, after the first ones came in through the
    // view. The stored text has to join both parts without the old content.
    typing.keys({{{}, QStringLiteral("ㅎ")}, {{}, QStringLiteral("화")}, {{}, QStringLiteral("환")}});
    typing.finish(Qt::Key_Return);
    EXPECT_EQ(sheet.text(1, 3), QStringLiteral("상기 환"));
    EXPECT_EQ(typing.interrupted, 0);
    EXPECT_FALSE(view->isEditing());

    // a Latin cell: the input method is off there, and a stray composition does not open it
    sheet.setActiveCell(2, 2);
    view->showActiveCell();
    // The step reports that it was not accepted, and the bare commit sent next must not open an
    // editor either.
    EXPECT_FALSE(typing.key({{}, QStringLiteral("ㄱ")}));
    QInputMethodEvent stray;
    stray.setCommitString(QStringLiteral("가"));
    QApplication::sendEvent(view.get(), &stray);
    EXPECT_FALSE(view->isEditing());
    EXPECT_TRUE(sheet.text(2, 2).isEmpty());
}

TEST_F(SheetViewTest, TheDesignFollowsTheSheet) {
    sheet.setColWidth(1, 20);
    sheet.setRowHeight(2, 30);
    sheet.setMaxRows(40);
    sheet.addSpan(1, 3, 2, 1);
    sheet.setHeadersVisible(false, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->model()->rowCount(), 40);
    // A width unit becomes seven pixels, so 20 gives 140. Three height units become four pixels,
    // so 30 gives 40.
    EXPECT_EQ(view->columnWidth(0), 140);
    EXPECT_EQ(view->rowHeight(1), 40);
    // Qt takes the row first and counts from zero: (2, 0) is the sheet's column 1, row 3.
    EXPECT_EQ(view->columnSpan(2, 0), 2);
    EXPECT_FALSE(view->horizontalHeader()->isVisible());
}

TEST_F(SheetViewTest, APictureCellTakesDigitsBetweenItsLiterals) {
    sheet.setCellType(2, 3, CellType::Pic);
    // Both "n" and "9" stand for a digit here. The "x" fits no digit place and is dropped, and the
    // cursor steps over "년 A", so the twelve lands behind it.
    sheet.formatOf(2, 3)->mask = QStringLiteral("nnnn년 A99");  // 'A' a literal here, a letter to Qt
    sheet.setActiveCell(2, 3);
    view->showActiveCell();
    ASSERT_TRUE(view->startEdit());
    QTest::keyClicks(editor(), QStringLiteral("2026x12"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("2026년 A12"));
}

TEST_F(SheetViewTest, AnEditOfACellTheSheetNoLongerHasIsRefused) {
    QSignalSpy changes(view.get(), &SheetView::cellChanged);
    SheetItemModel* model = view->sheetModel();
    // Taken while the sheet still has five rows. After the cut the model has not caught up, so the
    // index looks valid to Qt, and the write has to be checked against the sheet itself.
    const QModelIndex last = model->indexOf(1, 5);
    sheet.setMaxRows(2);  // the view is brought up to the new size only when events next run
    EXPECT_FALSE(model->setData(last, QStringLiteral("lost"), Qt::EditRole));
    EXPECT_TRUE(model->setData(model->indexOf(1, 2), QStringLiteral("kept"), Qt::EditRole));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("kept"));
}

TEST_F(SheetViewTest, SizesGoBackToTheDefaultsAndHiddenRowsComeBackAtTheirSize) {
    sheet.setRowHeight(2, 30);
    sheet.setColWidth(2, 20);
    sheet.setRowHidden(3, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->rowHeight(1), 40);
    ASSERT_TRUE(view->isRowHidden(2));
    sheet.setDefaultRowHeight(15);
    sheet.setDefaultColWidth(6);
    // Setting the default value explicitly must also undo the 40 pixels the row already has in the
    // view.
    sheet.setRowHeight(2, 15);  // the default again
    sheet.setColWidth(2, 6);
    sheet.setRowHeight(3, 45);  // while hidden
    sheet.setMaxRows(8);
    QCoreApplication::processEvents();
    // The numbers are view rows, so 2 is missing as the hidden sheet row 3. The default height 15
    // gives 20 pixels and the default width 6 gives 42.
    for (int r : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(view->rowHeight(r), 20) << r;  // row 3 is hidden
    for (int c = 0; c < 3; ++c) EXPECT_EQ(view->columnWidth(c), 42) << c;
    sheet.setRowHidden(3, false);
    QCoreApplication::processEvents();
    // The height of 45 set while the row was hidden applies once it shows: 60 pixels.
    EXPECT_EQ(view->rowHeight(2), 60);
}

TEST(SheetViewLifetime, AViewOutlivingItsSheetStaysQuiet) {
    // Held by pointer so that it can be destroyed while the view on the stack lives on.
    auto sheet = std::make_unique<Sheet>(2, 3);
    sheet->setText(1, 1, QStringLiteral("a"));
    SheetView view(*sheet);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.startEdit());
    // An editor is open at this moment. From here on the view has no sheet: its model reports no
    // rows, finishing has nowhere to store, and keys and painting must do without the sheet.
    sheet.reset();  // the screen drops its sheets before its views
    EXPECT_EQ(view.model()->rowCount(), 0);
    view.finishEdit();
    EXPECT_FALSE(view.startEdit());
    QTest::keyClick(&view, Qt::Key_Down);
    view.repaint();
}

TEST_F(SheetViewTest, ARightClickReportsItsCellAndMovesThere) {
    QSignalSpy right(view.get(), &SheetView::cellRightClicked);
    const QRect cell = view->visualRect(view->sheetModel()->indexOf(2, 4));
    // through the window, as the window system delivers it (the context menu event follows the press)
    QTest::mouseClick(view->windowHandle(), Qt::RightButton, {}, view->viewport()->mapTo(view.get(), cell.center()));
    QCoreApplication::processEvents();
    // The press and the context menu event that follows it must together give a single report.
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0][0].toInt(), 2);
    EXPECT_EQ(right[0][1].toInt(), 4);
    EXPECT_EQ(sheet.activeRow(), 4);
}

TEST(SheetViewFocus, AGridReadOnlyWithoutTheFocusEditsOnlyWhileItHasIt) {
    Sheet s(2, 3);
    // Owns both widgets as their parent. It is declared after the sheet, so the grid is destroyed
    // before the sheet it shows.
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 0, 100, 24);
    auto* grid = new SheetView(s, &window);
    grid->setGeometry(0, 30, 300, 150);
    grid->setReadOnlyWithoutFocus(true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    EXPECT_FALSE(grid->startEdit());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Bringing the view up to the new design must not turn the edit triggers back on while the
    // focus is in the other box.
    s.setMaxRows(5);  // a change of the design keeps it read-only
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    grid->setFocus();
    ASSERT_TRUE(grid->startEdit());
    // Searches below the grid only, so the line edit beside it cannot be found by mistake.
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("ab"));
    EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    box->setFocus();
    EXPECT_FALSE(grid->startEdit());
}
