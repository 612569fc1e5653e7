#include <gtest/gtest.h>

#include "platform/sheet/Sheet.h"

using qel::sheet::Sheet;

TEST(Sheet, CellsOutsideAreEmptyAndWritingGrows) {
    Sheet s(3, 2);
    EXPECT_EQ(s.text(4, 4), QString());
    EXPECT_EQ(s.cell(4, 1), nullptr);
    s.setText(2, 1, QStringLiteral("가"));
    s.setText(5, 7, QStringLiteral("x"));
    EXPECT_EQ(s.maxCols(), 5);
    EXPECT_EQ(s.maxRows(), 7);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("가"));
    EXPECT_EQ(s.text(5, 7), QStringLiteral("x"));
    s.setMaxRows(3);
    EXPECT_EQ(s.text(5, 7), QString());
    EXPECT_EQ(s.text(2, 1), QStringLiteral("가"));
}

TEST(Sheet, BlockActionsClearAllOrTextOnly) {
    Sheet s(3, 3);
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 3; ++r) {
            s.setText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
            s.setMaxEditLength(c, r, 9);
        }
    s.blockAction(1, 1, 2, 2, Sheet::ActionClearText);
    EXPECT_EQ(s.text(1, 1), QString());
    EXPECT_EQ(s.maxEditLength(1, 1), 9);
    EXPECT_EQ(s.text(3, 1), QStringLiteral("3,1"));
    s.blockAction(-1, 3, -1, 3, Sheet::ActionClear);
    EXPECT_EQ(s.text(1, 3), QString());
    EXPECT_EQ(s.text(3, 3), QString());
    EXPECT_EQ(s.maxEditLength(3, 3), 0);
    EXPECT_EQ(s.text(0, 3), QStringLiteral("0,3"));  // the heading column stays
    EXPECT_EQ(s.text(2, 0), QStringLiteral("2,0"));
}
