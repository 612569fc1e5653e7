/*
 * Feeds layout texts to parseLayout and checks the Sheet that comes out, or the line and reason of
 * the refusal. One good design, kLayout, serves for reading, for the round trip through
 * writeLayout, for random damage and for loading from disk. Several refusals follow one pattern: a
 * text is put in a cell, the parse fails, and the text must still be there, since a failed read
 * leaves the old design whole. The tests of the limits on cells, spans and text lengths go up to
 * the edge and then past it.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/sheet/LayoutFile.h"

using namespace qel::sheet;

namespace {

// The raw string hands \n and \" to the parser as two characters each, so its own unescaping is
// tested. Addresses are column first: cell 3,5 is column 3, row 5.
const char* kLayout = R"(qel-sheet 1
# a small print form
sheet cols=4 rows=6 colwidth=10 rowheight=15 colheaders=no rowheaders=no grid=no mode=readonly enter=down blockselect=no
format font="NanumMyeongjo" size=10
print border=no colheaders=no rowheaders=no grid=no colour=no shadows=no usedatamax=no margins=650,720,720,720 footer="/c"
col 1 width=4.5 align=center
col 2-3 width=20 type=static
col 4 hidden=yes
row 1 height=40 bold=yes size=20
cell 1,1 text="진  단  서" align=center
cell 2,2 text="줄\n바꿈 \"인용\"" border=ltrb:thin bordercolour=b:&H000000FF
cells 1,3:4,4 border=lr:thin back=&H00E7E7DA
cell 3,5 type=combo items="가|나|다" editable=yes text="나"
cell 4,5 type=pic mask="nnnn년 99월"
span 1,1:4,1
)";

// Counts the notices of a changed structure, which a refused parse must not send and a successful
// load must. Changes of cells are not counted.
struct Observer : SheetObserver {
    int structures = 0;
    void cellsChanged(int, int, int, int) override {}
    void structureChanged() override { ++structures; }
};

}  // namespace

// Several values are asked for at cells without a statement of their own, to show that they are
// inherited: 2,1 is bold through row 1, 2,4 is static through columns 2-3, and 4,4 is the last
// corner of a block.
TEST(LayoutFile, ReadsEveryPartOfADesign) {
    Sheet s;
    const LayoutError e = parseLayout(kLayout, s);
    ASSERT_FALSE(e.failed()) << e.line << ": " << e.message.toStdString();
    EXPECT_EQ(s.maxCols(), 4);
    EXPECT_EQ(s.maxRows(), 6);
    EXPECT_FALSE(s.colHeadersVisible());
    EXPECT_EQ(s.operationMode(), OperationMode::ReadOnly);
    EXPECT_EQ(s.enterAction(), EnterAction::Down);
    EXPECT_FALSE(s.print().colour);
    EXPECT_EQ(s.print().marginLeft, 650);
    EXPECT_EQ(s.print().footer, QStringLiteral("/c"));
    EXPECT_DOUBLE_EQ(s.colWidth(1), 4.5);
    EXPECT_DOUBLE_EQ(s.colWidth(3), 20);
    EXPECT_TRUE(s.colHidden(4));
    EXPECT_DOUBLE_EQ(s.rowHeight(1), 40);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("진  단  서"));
    EXPECT_EQ(s.effective(1, 1).hAlign, HAlign::Center);
    EXPECT_TRUE(s.isBold(2, 1));
    EXPECT_EQ(s.effective(1, 1).fontName, QStringLiteral("NanumMyeongjo"));
    // Row 1 sets size 20 over the 10 of the format line; the font name, which the row leaves out,
    // still comes from that line.
    EXPECT_DOUBLE_EQ(s.effective(1, 1).fontSize, 20);
    EXPECT_EQ(s.text(2, 2), QStringLiteral("줄\n바꿈 \"인용\""));
    EXPECT_EQ(s.effective(2, 2).border[3], BorderStyle::Thin);
    // The file gives a colour for b alone, so index 3 is the bottom side.
    EXPECT_EQ(s.effective(2, 2).borderColour[3], 0xFF);
    EXPECT_EQ(s.cellType(2, 4), CellType::Static);
    EXPECT_EQ(s.backColor(4, 4), 0x00E7E7DA);
    // The index counts from 0: the text is the second of three items, so it selects 1.
    EXPECT_EQ(s.comboIndex(3, 5), 1);
    EXPECT_EQ(s.effective(4, 5).mask, QStringLiteral("nnnn년 99월"));
    ASSERT_TRUE(s.spanAt(3, 1));
}

// Two writings are compared, not two sheets, so writeLayout has to put out the same design in the
// same order and form each time. The text of 2,2 is checked as well because its line break and
// quotes must survive being escaped and read again.
TEST(LayoutFile, WritingAndReadingBackGivesTheSameDesign) {
    Sheet s;
    ASSERT_FALSE(parseLayout(kLayout, s).failed());
    const QByteArray once = writeLayout(s);
    Sheet back;
    const LayoutError e = parseLayout(once, back);
    ASSERT_FALSE(e.failed()) << e.line << ": " << e.message.toStdString() << "\n" << once.toStdString();
    EXPECT_EQ(writeLayout(back), once);
    EXPECT_EQ(back.text(2, 2), s.text(2, 2));
}

// Many entries begin with a good header and sheet line and go wrong only afterwards, so a parser
// that changed the sheet while reading would fail here. Heading row and column 0 count as cells
// too: cols=19 rows=200000 makes 20 x 200001 = 4,000,020, just over the 4,000,000 allowed.
TEST(LayoutFile, BrokenFilesChangeNothingAndNeverCrash) {
    const char* broken[] = {
        "",
        "not a layout",
        "qel-sheet 2\nsheet cols=1 rows=1",
        "qel-sheet 1",
        "qel-sheet 1\ncell 1,1 text=\"x\"",                 // no sheet line first
        "qel-sheet 1\nsheet cols=3",                        // no rows
        "qel-sheet 1\nsheet cols=-1 rows=2",
        "qel-sheet 1\nsheet cols=99999999 rows=2",
        "qel-sheet 1\nsheet cols=2000 rows=200000",  // each within its limit, too many cells together
        "qel-sheet 1\nsheet cols=19 rows=200000",
        "qel-sheet 1\nsheet cols=2 rows=2\ncell 3,1 text=\"x\"",  // outside
        "qel-sheet 1\nsheet cols=2 rows=2\ncell 1,1 text=\"open",
        "qel-sheet 1\nsheet cols=2 rows=2\ncell 1,1 colour=red",
        "qel-sheet 1\nsheet cols=2 rows=2\ncell 1,1 border=x:thin",
        "qel-sheet 1\nsheet cols=2 rows=2\ncell 1,1 border=l:wavy",
        "qel-sheet 1\nsheet cols=2 rows=2\ncells 2,2:1,1 bold=yes",
        "qel-sheet 1\nsheet cols=2 rows=2\nspan 1,1",
        "qel-sheet 1\nsheet cols=2 rows=2\ncol 1-9 width=3",
        "qel-sheet 1\nsheet cols=2 rows=2\nrow x height=3",
        "qel-sheet 1\nsheet cols=2 rows=2\nprint margins=1,2,3",
        "qel-sheet 1\nsheet cols=2 rows=2\nsheet cols=3 rows=3",
        "qel-sheet 1\nsheet cols=2 rows=2\nwhat now",
        "\xff\xfe\x00\x01garbage",
    };
    for (const char* b : broken) {
        Sheet s(2, 2);
        s.setText(1, 1, QStringLiteral("designed"));
        Observer o;
        s.addObserver(&o);
        const LayoutError e = parseLayout(QByteArray(b), s);
        EXPECT_TRUE(e.failed()) << b;
        EXPECT_EQ(s.text(1, 1), QStringLiteral("designed")) << b;
        EXPECT_EQ(o.structures, 0) << b;
        // The observer is declared after the sheet and destroyed before it, so it is taken out
        // while both still exist.
        s.removeObserver(&o);
    }
    // random damage to a good file: a clean refusal or a design, never a crash
    QRandomGenerator rng(20261216);
    // The seed is fixed, so a failing round comes back on the next run. Each round damages a fresh
    // copy in up to three places with byte values from 0 to 255, and the result is dropped because
    // either outcome is allowed.
    for (int i = 0; i < 3000; ++i) {
        QByteArray t(kLayout);
        for (int k = 0; k < 3; ++k) t[rng.bounded(static_cast<int>(t.size()))] = static_cast<char>(rng.bounded(256));
        Sheet s;
        parseLayout(t, s);
    }
}

TEST(LayoutFile, ASheetIsRefusedByItsCellsAsAWhole) {
    Sheet s;
    const LayoutError big = parseLayout("qel-sheet 1\nsheet cols=2000 rows=2000\n", s);
    EXPECT_EQ(big.line, 2);
    EXPECT_TRUE(big.message.contains(QStringLiteral("too large"))) << big.message.toStdString();
    const LayoutError edge = parseLayout("qel-sheet 1\nsheet cols=19 rows=199999\n", s);  // 20 x 200000: the limit
    ASSERT_FALSE(edge.failed()) << edge.message.toStdString();
    EXPECT_EQ(s.maxRows(), 199999);
}

TEST(LayoutFile, ABlockStatementIsReadOnceAndItsCellsShareTheirLook) {
    Sheet s;
    const LayoutError e = parseLayout("qel-sheet 1\nsheet cols=1999 rows=1999\ncells 0,0:1999,1999 fore=&H0 text=\"x\"\n"
                                      "cells 5,5:6,6 bold=yes\n", s);
    ASSERT_FALSE(e.failed()) << e.line << ": " << e.message.toStdString();
    // 5,5 lies in both blocks and must keep the colour and text of the first under the bold of the
    // second; 7,7 lies just outside the second.
    for (const auto& [c, r] : {std::pair{0, 0}, {1999, 1999}, {5, 5}, {7, 7}}) {
        EXPECT_EQ(s.effective(c, r).fore, 0) << c << "," << r;
        EXPECT_EQ(s.text(c, r), QStringLiteral("x"));
    }
    EXPECT_EQ(s.ownFormat(0, 0), s.ownFormat(1999, 1999));  // one look for four million cells
    EXPECT_EQ(s.ownFormat(5, 5), s.ownFormat(6, 6));
    // A later statement over part of a block gives that part another look. Were the shared one
    // changed instead, 7,7 would turn bold too.
    EXPECT_NE(s.ownFormat(5, 5), s.ownFormat(7, 7));
    EXPECT_TRUE(s.isBold(6, 6));
    EXPECT_FALSE(s.isBold(7, 7));
}

// The limit is on the cells addressed by the statements together, with repeats counted again, so
// even a small sheet cannot be filled over and over without end.
TEST(LayoutFile, AFileAddressingMoreCellsThanTheLargestSheetHoldsIsRefused) {
    QByteArray many("qel-sheet 1\nsheet cols=10 rows=10\n");
    for (int i = 0; i < 70000; ++i) many += "cells 0,0:10,10 fore=&H0\n";  // 121 cells each
    Sheet s(2, 2);
    s.setText(1, 1, QStringLiteral("designed"));
    const LayoutError e = parseLayout(many, s);
    EXPECT_EQ(e.line, 2 + 8'000'000 / 121 + 1);  // the largest sheet twice over
    EXPECT_TRUE(e.message.contains(QStringLiteral("8000000"))) << e.message.toStdString();
    EXPECT_EQ(s.text(1, 1), QStringLiteral("designed"));
    const LayoutError rows = parseLayout("qel-sheet 1\nsheet cols=19 rows=199999\n" + QByteArray("row 0-199999 height=3\n").repeated(41), s);
    EXPECT_EQ(rows.line, 43);

    QByteArray large("qel-sheet 1\nsheet cols=2 rows=2\n");
    large += QByteArray("# a comment to make it long\n").repeated(4 * 1024 * 1024 / 28 + 1);
    const LayoutError tooLong = parseLayout(large, s);
    EXPECT_EQ(tooLong.line, 0);
    EXPECT_TRUE(tooLong.message.contains(QStringLiteral("bytes"))) << tooLong.message.toStdString();
}

TEST(LayoutFile, SpansAndTextsAreBoundedAsTheViewAndThePrintLookThemUp) {
    // Lays spans of two columns side by side, 50 to a row, so that none overlap and their number
    // alone decides: i = 51 gives span 3,2:4,2. The sheet has room for 5,000, enough for one over
    // the limit.
    const auto spans = [](int n) {
        QByteArray f("qel-sheet 1\nsheet cols=100 rows=100\n");
        for (int i = 0; i < n; ++i) f += "span " + QByteArray::number(i % 50 * 2 + 1) + ',' + QByteArray::number(i / 50 + 1) + ':' +
                                         QByteArray::number(i % 50 * 2 + 2) + ',' + QByteArray::number(i / 50 + 1) + '\n';
        return f;
    };
    const QByteArray longest = QByteArray("x").repeated(kMaxLayoutValueChars);
    // Text counts once for every cell it is put in: 4,000,000 cells with two characters each are
    // exactly the 8,000,000 allowed. A second fill is added to that sum although it replaces the
    // first.
    const QByteArray wholeSheet("qel-sheet 1\nsheet cols=1999 rows=1999\ncells 0,0:1999,1999 text=\"ab\"\n");
    const struct {
        const char* what;
        QByteArray file;
        int line;                 // 0: read
        const char* reason = "";  // part of why it is refused
    } cases[] = {
        {"as many spans as a file may hold", spans(kMaxLayoutSpans), 0},
        {"one more", spans(kMaxLayoutSpans + 1), 2 + kMaxLayoutSpans + 1, "more than 4000 spans"},
        {"spans over the largest sheet, three times", "qel-sheet 1\nsheet cols=1999 rows=1999\n" + QByteArray("span 0,0:1999,1999\n").repeated(3), 5,
         "8000000 cells"},
        {"the longest text", "qel-sheet 1\nsheet cols=9 rows=9\ncell 1,1 text=\"" + longest + "\"\n", 0},
        {"a text one longer", "qel-sheet 1\nsheet cols=9 rows=9\ncell 1,1 text=\"" + longest + "x\"\n", 3, "more than 1000 characters"},
        {"a page footer one longer", "qel-sheet 1\nsheet cols=9 rows=9\nprint footer=\"" + longest + "x\"\n", 3, "more than 1000"},
        {"a list one longer", "qel-sheet 1\nsheet cols=9 rows=9\ncell 1,1 type=combo items=\"" + longest + "|\"\n", 3, "more than 1000"},
        {"a text over the whole largest sheet", wholeSheet, 0},
        {"and another one", wholeSheet + "cells 0,0:1999,1999 text=\"cd\"\n", 4, "8000000 characters in all"},
    };
    for (const auto& c : cases) {
        Sheet s(2, 2);
        s.setText(1, 1, QStringLiteral("designed"));
        const LayoutError e = parseLayout(c.file, s);
        EXPECT_EQ(e.line, c.line) << c.what << ": " << e.message.toStdString();
        EXPECT_TRUE(e.message.contains(QLatin1String(c.reason))) << c.what << ": " << e.message.toStdString();
        // Where the file is read, its design takes the place of the old text, so only refusals are
        // checked for it.
        if (c.line > 0) {
            EXPECT_EQ(s.text(1, 1), QStringLiteral("designed")) << c.what;
        }
    }
}

// An empty items value sets nothing, so 1,1 falls back to the list of its column and 2,1, whose
// column has none, stays without.
TEST(LayoutFile, AnEmptyListIsNoList) {
    Sheet s;
    const LayoutError e = parseLayout("qel-sheet 1\nsheet cols=2 rows=2\ncol 1 items=\"가|나\"\ncell 1,1 type=combo items=\"\"\n"
                                      "cell 2,1 type=combo items=\"\"\n", s);
    ASSERT_FALSE(e.failed()) << e.line << ": " << e.message.toStdString();
    EXPECT_EQ(s.effective(1, 1).items, (QStringList{QStringLiteral("가"), QStringLiteral("나")}));  // the column's list
    EXPECT_TRUE(s.effective(2, 1).items.isEmpty());
    EXPECT_FALSE(writeLayout(s).contains("items=\"\""));
}

TEST(LayoutFile, LoadingAFileReplacesTheDesignAndKeepsTheObservers) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/x.ss2");
    Sheet s(2, 2);
    s.setText(1, 1, QStringLiteral("designed"));
    Observer o;
    s.addObserver(&o);
    EXPECT_FALSE(loadLayoutFile(s, path));  // missing: the design stays
    EXPECT_EQ(s.text(1, 1), QStringLiteral("designed"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kLayout);
    f.close();
    ASSERT_TRUE(loadLayoutFile(s, path));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("진  단  서"));
    EXPECT_GT(o.structures, 0);
    // Row 6 is the last of the loaded design and lies outside the 2 x 2 sheet this began as, so
    // the sheet must have taken its new size.
    s.setText(2, 6, QStringLiteral("later"));
    EXPECT_EQ(s.text(2, 6), QStringLiteral("later"));
    // The load may raise the count by any amount, so it is taken afresh here; going from 6 rows to
    // 7 must then add exactly one.
    const int before = o.structures;
    s.setMaxRows(7);
    EXPECT_EQ(o.structures, before + 1);  // still told after the load
    s.removeObserver(&o);
}
