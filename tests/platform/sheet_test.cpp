/*
 * Exercises the sheet model without a window: texts, looks, sorting, row moves, spans, observers,
 * and the layout writer and parser. Each test builds a small Sheet, changes it through its public
 * calls and reads the result back. Coordinates go column first, then row; row 0 and column 0 hold
 * the headings and the data starts at 1. Observers registered on a sheet hear of cell changes,
 * structure changes and its destruction, and a Batch gathers the cell changes made while it lives.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/Sheet.h"

using namespace qel::sheet;

// The sheet has three columns and two rows, so column 4 and row 3 lie outside, while the corner
// (0, 0) can be written. A refused write returns false and must not grow the sheet, which is why
// the row count is read again afterwards.
TEST(Sheet, CellsOutsideAreEmptyAndNotWritten) {
    Sheet s(3, 2);
    EXPECT_EQ(s.text(4, 1), QString());
    EXPECT_FALSE(s.setText(4, 1, QStringLiteral("x")));
    EXPECT_FALSE(s.setText(1, 3, QStringLiteral("x")));
    EXPECT_EQ(s.maxRows(), 2);
    EXPECT_TRUE(s.setText(0, 0, QStringLiteral("corner")));
    s.setText(2, 2, QStringLiteral(" 가 "));
    EXPECT_EQ(s.text(2, 2), QStringLiteral(" 가 "));  // kept exactly
    // Growing back to two rows puts (2, 2) in range again, so the second check tells a text that
    // was discarded from one that was only out of reach.
    s.setMaxRows(1);
    EXPECT_EQ(s.text(2, 2), QString());
    s.setMaxRows(2);
    EXPECT_EQ(s.text(2, 2), QString());  // shrinking discarded it
    s.setText(1, 1, QStringLiteral("1,234원"));
    // The numeric reading passes over the thousands comma and stops mattering at the unit:
    // "1,234원" counts as 1234.
    EXPECT_DOUBLE_EQ(s.value(1, 1), 1234);
}

// Each property is resolved by itself, not a whole format at a time. At (2, 3) the row gives the
// colour 128 over the column's 0xFF0000, the type Static still comes from the column, and bold
// comes from the cell. Where nothing is set, as at (1, 1), the colour falls back to kWindowText.
TEST(Sheet, FormatsResolveCellOverRowOverColumnOverSheet) {
    Sheet s(3, 3);
    s.colFormat(2).fore = 0xFF0000;
    s.colFormat(2).type = CellType::Static;
    s.rowFormat(3).fore = 128;
    s.setBold(2, 3, true);
    EXPECT_EQ(s.foreColor(2, 1), 0xFF0000);
    EXPECT_EQ(s.foreColor(2, 3), 128);
    EXPECT_EQ(s.foreColor(1, 1), kWindowText);
    EXPECT_EQ(s.cellType(2, 3), CellType::Static);
    EXPECT_TRUE(s.isBold(2, 3));
    EXPECT_FALSE(s.isBold(1, 3));
    s.setForeColor(2, 3, 192);
    EXPECT_EQ(s.foreColor(2, 3), 192);
}

TEST(Sheet, ClearEmptiesLooksAndClearTextOnlyTexts) {
    Sheet s(3, 3);
    // Starts at 0 so that the headings hold texts too; the clearing further down has to leave
    // those alone.
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 3; ++r) s.setText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    s.setForeColor(1, 1, 192);
    s.setCellType(1, 1, CellType::Combo);
    // These items are what setComboIndex picks from at the end of the test.
    s.formatOf(1, 1)->items = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    s.setBorder(1, 1, {Side::Left, Side::Bottom}, BorderStyle::Thin);
    // Covers columns 1 to 2 and rows 1 to 2, so column 3 keeps its texts, and the colour of (1, 1)
    // has to survive.
    s.blockAction(1, 1, 2, 2, Sheet::ActionClearText);
    EXPECT_EQ(s.text(1, 1), QString());
    EXPECT_EQ(s.foreColor(1, 1), 192);
    EXPECT_EQ(s.text(3, 1), QStringLiteral("3,1"));
    // Four times -1 stands for all data cells. This action takes texts and colours, but leaves the
    // cell type, the borders and the heading row and column.
    s.blockAction(-1, -1, -1, -1, Sheet::ActionClear);
    EXPECT_EQ(s.text(3, 3), QString());
    EXPECT_EQ(s.foreColor(1, 1), kWindowText);
    EXPECT_EQ(s.cellType(1, 1), CellType::Combo);  // the design stays
    EXPECT_EQ(s.effective(1, 1).border[0], BorderStyle::Thin);
    EXPECT_EQ(s.text(0, 3), QStringLiteral("0,3"));  // headings stay
    EXPECT_EQ(s.text(2, 0), QStringLiteral("2,0"));
    // The index counts from zero, so 1 selects "b" and stores it as the cell's text; -1 selects
    // nothing and empties the text.
    s.setComboIndex(1, 1, 1);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("b"));
    EXPECT_EQ(s.comboIndex(1, 1), 1);
    s.setComboIndex(1, 1, -1);
    EXPECT_EQ(s.text(1, 1), QString());

    // clearing every cell of a sheet without rows, or its rows 1 to the last, leaves its headings
    Sheet rowless(3, 0);
    rowless.setText(2, 0, QStringLiteral("코드"));
    rowless.blockAction(-1, -1, -1, -1, Sheet::ActionClear);
    // With no rows this range runs from row 1 to row 0. It has to count as empty: swapping its
    // ends would reach row 0 and wipe the heading.
    rowless.blockAction(1, 1, rowless.maxCols(), rowless.maxRows(), Sheet::ActionClearText);
    EXPECT_EQ(rowless.text(2, 0), QStringLiteral("코드"));
}

TEST(Sheet, CellsThatShareALookChangeOneByOne) {
    Sheet s(4, 4);
    CellFormat block;
    block.back = 0x00FF00;
    block.bold = 1;
    // Gives nine cells the same look at once. The checks below hold that a later change to one
    // cell, or to a copy of the sheet, does not show in the others.
    s.applyFormat(1, 1, 3, 3, block);
    // An empty format sets no property, so it takes nothing away either: the back colour of (3, 3)
    // is still there below.
    s.applyFormat(0, 0, 9, 9, CellFormat{});  // reaching past the sheet is cut at its edge
    s.setForeColor(2, 2, 192);
    EXPECT_EQ(s.foreColor(2, 2), 192);
    EXPECT_EQ(s.foreColor(1, 1), kWindowText);  // its neighbours keep the shared look
    EXPECT_EQ(s.backColor(3, 3), 0x00FF00);
    Sheet copy = s;
    copy.setBold(1, 1, false);
    EXPECT_TRUE(s.isBold(1, 1));  // a copy changes on its own
    EXPECT_FALSE(copy.isBold(1, 1));
    s.blockAction(1, 1, 2, 3, Sheet::ActionClear);  // looks cleared in part of the block only
    EXPECT_EQ(s.backColor(1, 1), kWindowBackground);
    EXPECT_EQ(s.backColor(3, 1), 0x00FF00);
    EXPECT_EQ(s.ownFormat(1, 1), nullptr);  // nothing of its own is left
    EXPECT_EQ(copy.backColor(1, 1), 0x00FF00);

    // rows and columns share a look given to a range the same way
    s.applyRowFormat(2, 9, block);
    s.rowFormat(3).bold = 0;
    EXPECT_TRUE(s.isBold(4, 2));
    EXPECT_FALSE(s.isBold(4, 3));
    EXPECT_TRUE(s.isBold(4, 4));
    // The pointers are compared, not the contents: rows 2 and 4 still share one format after row 3
    // was changed through its own.
    EXPECT_EQ(s.rowFormatIf(2), s.rowFormatIf(4));
    s.applyColFormat(0, 4, CellFormat{});
    EXPECT_EQ(s.colFormatIf(1), nullptr);  // an empty look leaves nothing of its own
}

TEST(Sheet, SortMovesWholeRowsWithTheirLooks) {
    Sheet s(3, 6);
    const char* rows[][2] = {{"20261203", "B"}, {"20261299", "A002"}, {"20261203", "A"}, {"", "Z"}, {"20261299", "A001"}};
    for (int r = 1; r <= 5; ++r) {
        s.setText(1, r, QString::fromLatin1(rows[r - 1][0]));
        s.setText(2, r, QString::fromLatin1(rows[r - 1][1]));
        // The colour is the row's original number, so it shows after sorting where each row came
        // from.
        s.setForeColor(3, r, r);
    }
    // Sorts by column 1 descending, then by column 2 ascending. Both rows with 20261299 come
    // first, A001 before A002, and the row with an empty first column comes last. Old row 5 thus
    // lands in row 1 and old row 4 in row 5, which the two colours confirm.
    s.sortRows(1, 1, 3, 5, {{1, false}, {2, true}});
    const char* keys[] = {"A001", "A002", "A", "B", "Z"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(s.text(2, r), QString::fromLatin1(keys[r - 1])) << r;
    EXPECT_EQ(s.foreColor(3, 1), 5);
    EXPECT_EQ(s.foreColor(3, 5), 4);
    // Ascending, the empty text comes first. Only column 1 is in the block, so "Z" no longer
    // stands beside it and A001 stays in row 1.
    s.sortRows(1, 1, 1, 5, {{1, true}});  // a block of one column: the others stay
    EXPECT_EQ(s.text(1, 1), QString());
    EXPECT_EQ(s.text(2, 1), QStringLiteral("A001"));
}

TEST(Sheet, InsertAndDeleteRowsShiftTextsHeightsAndSpans) {
    Sheet s(2, 4);
    for (int r = 1; r <= 4; ++r) s.setText(1, r, QString::number(r));
    s.setRowHeight(3, 30);
    s.addSpan(1, 3, 2, 1);
    // Two rows go in before row 2: text "2" moves to row 4, and the height and span of row 3 move
    // to row 5. The new rows start empty and at the default height.
    s.insertRows(2, 2);
    EXPECT_EQ(s.maxRows(), 6);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s.text(1, 2), QString());
    EXPECT_EQ(s.text(1, 4), QStringLiteral("2"));
    EXPECT_EQ(s.text(1, 6), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(s.rowHeight(5), 30);
    EXPECT_DOUBLE_EQ(s.rowHeight(3), s.defaultRowHeight());
    // Asks with column 2, which the span covers but does not start in.
    ASSERT_TRUE(s.spanAt(2, 5));
    // Takes out exactly the rows inserted above, so everything returns to where it was.
    s.deleteRows(2, 2);
    EXPECT_EQ(s.maxRows(), 4);
    EXPECT_EQ(s.text(1, 2), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(s.rowHeight(3), 30);
    EXPECT_TRUE(s.spanAt(2, 3));
    EXPECT_EQ(s.lastRowWithData(), 4);

    s.rowFormat(2).fore = 7;  // row formats and hidden rows go with their rows too
    s.setRowHidden(3, true);
    // The format moves from row 2 to 3 and the hidden mark from 3 to 4. Deleting rows 1 and 2
    // afterwards brings them to rows 1 and 2 and leaves 4 + 1 - 2 = 3 rows.
    s.insertRows(1, 1);
    EXPECT_EQ(s.foreColor(1, 3), 7);
    EXPECT_TRUE(s.rowHidden(4));
    EXPECT_FALSE(s.rowHidden(3));
    EXPECT_EQ(s.foreColor(1, 1), kWindowText);
    s.deleteRows(1, 2);
    EXPECT_TRUE(s.rowHidden(2));
    EXPECT_EQ(s.foreColor(1, 1), 7);
    EXPECT_EQ(s.maxRows(), 3);
}

// Observers belong to the sheet object, not to its contents. A copy tells only the target's
// observers; a move tells those of both, since the source changes as well by becoming empty.
TEST(Sheet, AssigningMovesTheDesignAndLeavesTheObserversWhereTheyAre) {
    struct Counter : SheetObserver {
        int structures = 0;
        int destroyed = 0;
        void cellsChanged(int, int, int, int) override {}
        void structureChanged() override { ++structures; }
        void sheetDestroyed() override { ++destroyed; }
    };
    // Declared before the sheets so that they outlive them: the source calls sheetDestroyed on its
    // observer when its scope ends.
    Counter mine, theirs;
    Sheet target(1, 1);
    target.addObserver(&mine);
    {
        Sheet source(3, 4);
        source.setText(2, 3, QStringLiteral("x"));
        source.addSpan(1, 1, 2, 2);
        source.addObserver(&theirs);
        target = source;  // a copy: the source keeps its design
        EXPECT_EQ(source.text(2, 3), QStringLiteral("x"));
        EXPECT_EQ(theirs.structures, 0);
        // Emptied so that the "x" found at the end can only have come with the move.
        target.setText(2, 3, QString());
        target = std::move(source);
        EXPECT_EQ(source.maxRows(), 0);  // left empty, and still a sheet
        EXPECT_EQ(source.text(2, 3), QString());
        EXPECT_TRUE(source.spans().empty());
        EXPECT_EQ(theirs.structures, 1);
        EXPECT_EQ(mine.structures, 2);
    }
    EXPECT_EQ(theirs.destroyed, 1);
    EXPECT_EQ(mine.destroyed, 0);
    EXPECT_EQ(target.maxCols(), 3);
    EXPECT_EQ(target.text(2, 3), QStringLiteral("x"));
    ASSERT_TRUE(target.spanAt(2, 2));
    target.setMaxRows(5);
    EXPECT_EQ(mine.structures, 3);
    target.removeObserver(&mine);
}

// Only the end of the outermost batch reports, and it reports one block enclosing all the changed
// cells.
TEST(Sheet, ABatchTellsItsChangesOnceAsOneBlockWithinTheSheet) {
    struct Blocks : SheetObserver {
        std::vector<std::array<int, 4>> told;
        void cellsChanged(int c1, int r1, int c2, int r2) override { told.push_back({c1, r1, c2, r2}); }
        void structureChanged() override {}
        void sheetDestroyed() override {}
    };
    Blocks seen;
    Sheet s(5, 20);
    s.addObserver(&seen);
    {
        const Sheet::Batch outer(s);
        {
            const Sheet::Batch inner(s);
            s.setText(2, 3, QStringLiteral("a"));
            s.setText(4, 18, QStringLiteral("b"));
        }
        EXPECT_TRUE(seen.told.empty());  // the outer batch still lives
        s.setText(1, 9, QStringLiteral("c"));
        s.setMaxRows(10);  // the block is told as far as the sheet still holds it
    }
    ASSERT_EQ(seen.told.size(), 1u);
    // The changes in columns 2, 4 and 1 and rows 3, 18 and 9 span columns 1 to 4 and rows 3 to 18;
    // the cut to ten rows leaves rows 3 to 10.
    EXPECT_EQ(seen.told[0], (std::array<int, 4>{1, 3, 4, 10}));
    {
        const Sheet::Batch nothing(s);
    }
    EXPECT_EQ(seen.told.size(), 1u);  // nothing changed, nothing told
    s.setText(3, 3, QStringLiteral("d"));  // without a batch each change is told at once
    ASSERT_EQ(seen.told.size(), 2u);
    EXPECT_EQ(seen.told[1], (std::array<int, 4>{3, 3, 3, 3}));
    s.removeObserver(&seen);
}

namespace {

// Lists each span as first cell and last cell, both inclusive, in the order the sheet holds them.
// A span at (1, 2) of two columns by three rows reads "1,2:2,4".
std::string spansOf(const Sheet& s) {
    QStringList out;
    for (const Span& sp : s.spans()) out << QStringLiteral("%1,%2:%3,%4").arg(sp.col).arg(sp.row).arg(sp.col + sp.cols - 1).arg(sp.row + sp.rows - 1);
    return out.join(u' ').toStdString();
}

}  // namespace

TEST(Sheet, SpansStayWithinTheSheetAndAWrittenLayoutReadsBack) {
    // A span loses the rows or columns taken from under it, moves with rows changed above it, and
    // disappears once it covers a single cell or none. Deleting rows 2 and 3 shortens 1,2:2,4 to
    // 1,2:2,2 and lifts 4,4:4,6 to 4,2:4,4. A span of 5 by 5 added at (2, 6) is cut to 2,6:4,6.
    const struct {
        const char* what;
        std::function<void(Sheet&)> change;
        const char* spans;  // the spans of 1,2:2,4 and 4,4:4,6 after the change
    } cases[] = {
        {"rows deleted inside a span", [](Sheet& s) { s.deleteRows(3, 1); }, "1,2:2,3 4,3:4,5"},
        {"a span's first rows deleted", [](Sheet& s) { s.deleteRows(2, 2); }, "1,2:2,2 4,2:4,4"},
        {"all of a span's rows deleted", [](Sheet& s) { s.deleteRows(2, 3); }, "4,2:4,3"},
        {"a span's last rows deleted down to one cell", [](Sheet& s) { s.deleteRows(5, 2); }, "1,2:2,4"},
        {"the sheet cut through a span", [](Sheet& s) { s.setMaxRows(5); }, "1,2:2,4 4,4:4,5"},
        {"the sheet cut down to a span's first cell", [](Sheet& s) { s.setMaxRows(4); }, "1,2:2,4"},
        {"columns cut", [](Sheet& s) { s.setMaxCols(1); }, "1,2:1,4"},
        {"rows inserted inside and above", [](Sheet& s) { s.insertRows(3, 2); }, "1,2:2,6 4,6:4,8"},
        {"a span added past the edge", [](Sheet& s) { s.addSpan(2, 6, 5, 5); }, "1,2:2,4 4,4:4,6 2,6:4,6"},
        {"a span added past the edge, one cell within", [](Sheet& s) { s.addSpan(4, 6, 3, 3); }, "1,2:2,4 4,4:4,6"},
    };
    for (const auto& c : cases) {
        // A fresh sheet for each case, so that the changes do not add up.
        Sheet s(4, 6);
        s.addSpan(1, 2, 2, 3);
        s.addSpan(4, 4, 1, 3);
        c.change(s);
        EXPECT_EQ(spansOf(s), c.spans) << c.what;
        Sheet back;
        // What is written must parse without an error and give the same spans in the same order,
        // also after they were cut or moved.
        const LayoutError e = parseLayout(writeLayout(s), back);
        EXPECT_FALSE(e.failed()) << c.what << ": " << e.line << " " << e.message.toStdString();
        EXPECT_EQ(spansOf(back), spansOf(s)) << c.what;
    }
}
