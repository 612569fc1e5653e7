/*
 * Checks where a sheet's layout comes from: the designs built in as Qt resources must load, and a
 * file of the same name under SS_TAB in the data folder may replace a single design. The
 * replacement tests write such files through the fixture, call Load_Diag_Layout with fresh sheets,
 * then tell from a marker text and the row count which source won. A print layout must also keep
 * within a cost limit and reach a minimum size, or the design stays. Those tests end with an empty
 * message log, since a refused file is passed over silently.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DataFolderTest.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/PrintPages.h"

using namespace qel;

class DiagLayoutTest : public qel::testing::DataFolderTest {
protected:
    // The assertion returns from this helper only: a failed open marks the test as failed, but the
    // caller goes on. WriteOnly empties an existing file, so the loops below can write the same
    // name again for each case.
    void writeLayout(const QString& name, const QByteArray& content) {
        QDir(root()).mkpath(QStringLiteral("SS_TAB"));
        QFile f(root() + QStringLiteral("/SS_TAB/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

TEST_F(DiagLayoutTest, EveryDesignedLayoutReads) {
    for (const char* folder : {":/qel/ss_tab", ":/qel/designed"}) {
        const QDir designed(QString::fromLatin1(folder));
        for (const QString& f : designed.entryList(QDir::Files)) {
            sheet::Sheet s;
            sheet::LayoutError e;
            EXPECT_TRUE(sheet::loadLayoutFile(s, designed.filePath(f), &e))
                << f.toStdString() << ":" << e.line << " " << e.message.toStdString();
        }
    }
    // Without a lower bound an unregistered resource folder would list no files, and the loop
    // above would pass having checked nothing.
    EXPECT_GE(QDir(QStringLiteral(":/qel/ss_tab")).entryList(QDir::Files).size(), 4);
    // the program's own print layouts print within what a file's print may cost, several times over
    for (const QString& f : QDir(QStringLiteral(":/qel/ss_tab")).entryList({QStringLiteral("diagprint*.ss2")}, QDir::Files)) {
        sheet::Sheet s;
        ASSERT_TRUE(Load_Designed_Sheet(s, f));
        const sheet::PrintCost cost = sheet::printCost(s, true);
        EXPECT_EQ(cost.pages, 1) << f.toStdString();
        // The factor of ten stands on the cost, so a design must use less than a tenth of the
        // limit: were the limit 1000, 99 would pass and 100 would fail.
        EXPECT_LT(cost.cells * 10, sheet::kMaxFilePrintCells) << f.toStdString();
        EXPECT_LT(cost.textCells * 10, sheet::kMaxFilePrintTextCells) << f.toStdString();
        EXPECT_LT(cost.characters * 10, sheet::kMaxFilePrintCharacters) << f.toStdString();
    }
    // the columns the services write
    const std::pair<const char*, int> columns[] = {{"diagjangbu.ss2", 17}, {"diagsel.ss2", 5}, {"diaglist.ss2", 4}, {"diagchart.ss2", 9}};
    for (const auto& [file, cols] : columns) {
        sheet::Sheet s;
        ASSERT_TRUE(Load_Designed_Sheet(s, QString::fromLatin1(file)));
        // At least, not exactly: a design may be wider than what is written into it, but a
        // narrower one would lack columns.
        EXPECT_GE(s.maxCols(), cols) << file;
    }
}

TEST_F(DiagLayoutTest, DataFolderFilesReplaceTheDesignEachOnItsOwn) {
    sheet::Sheet print, visits, phrases, list;
    writeLayout(QStringLiteral("diagprint2.ss2"), "qel-sheet 1\nsheet cols=9 rows=44\ncell 1,1 text=\"form\"\n");
    // Upper case on purpose: the file has to be found for diaglist.ss2 whatever the case of its
    // name.
    writeLayout(QStringLiteral("DIAGLIST.SS2"), "qel-sheet 1\nsheet cols=4 rows=10\ncell 1,0 text=\"날짜\"\n");
    writeLayout(QStringLiteral("diagsel.ss2"), "broken");
    // The number 2 selects diagprint2.ss2 for the first sheet. A null entry is passed over, and
    // the other sheets still load.
    Load_Diag_Layout({&print, &visits, &phrases, &list, nullptr}, 2);  // this screen has no chart sheet
    EXPECT_EQ(print.text(1, 1), QStringLiteral("form"));
    EXPECT_EQ(print.maxRows(), 44);
    EXPECT_EQ(list.text(1, 0), QStringLiteral("날짜"));
    EXPECT_EQ(phrases.text(3, 0), QStringLiteral("문      구"));  // the broken file left the design
    EXPECT_EQ(visits.maxCols(), 17);                               // no file: the program's own design
    EXPECT_TRUE(messages.shown().empty());
    // The number goes into the name as it is, without padding or a special case for 0.
    EXPECT_EQ(printLayoutName(98), QStringLiteral("diagprint98.ss2"));
    EXPECT_EQ(printLayoutName(0), QStringLiteral("diagprint0.ss2"));
}

TEST_F(DiagLayoutTest, APrintLayoutWhosePrintWouldCostFarMoreThanAFormsKeepsTheDesign) {
    // The refused cases aim at different limits. At this row height one row fills a page, so 20
    // rows pass and 21 do not. The largest sheet has 1999 x 1999 = 3,996,001 cells, the next has
    // 100 x 100 = 10,000 cells with text, and the last has 9 x 44 = 396 cells of 5 x 180 = 900
    // characters, 356,400 in all.
    const struct {
        const char* what;
        QByteArray file;
        bool taken;
    } cases[] = {
        {"a form of 20 pages", "qel-sheet 1\nsheet cols=9 rows=20 rowheight=800\ncell 1,1 text=\"form\"\n", true},
        {"21 pages", "qel-sheet 1\nsheet cols=9 rows=21 rowheight=800\ncell 1,1 text=\"form\"\n", false},
        // every cell prints, whatever usedatamax says: a certificate prints its whole sheet
        {"the largest sheet, empty", "qel-sheet 1\nsheet cols=1999 rows=1999 colwidth=0.01 rowheight=0.01\nprint usedatamax=yes\n"
                                      "cell 1,1 text=\"form\"\n", false},
        {"a text in every cell", "qel-sheet 1\nsheet cols=100 rows=100 colwidth=0.5 rowheight=4\ncells 1,1:100,100 text=\"form\"\n", false},
        {"long texts", "qel-sheet 1\nsheet cols=9 rows=44\ncells 1,1:9,44 text=\"" + QByteArray("form ").repeated(180) + "\"\n", false},
    };
    for (const auto& c : cases) {
        writeLayout(QStringLiteral("diagprint2.ss2"), c.file);
        writeLayout(QStringLiteral("diaglist.ss2"), c.file);  // shown, not printed: taken as it is
        sheet::Sheet print, list;
        // No minimum size is passed here, so the 20-row form is not refused for having fewer rows
        // than the design.
        Load_Diag_Layout({&print, nullptr, nullptr, &list, nullptr}, 2);
        // A prefix is compared because the long-text case repeats the word within the cell.
        EXPECT_EQ(print.text(1, 1).startsWith(QStringLiteral("form")), c.taken) << c.what;
        EXPECT_EQ(print.maxRows(), c.taken ? 20 : 44) << c.what;  // else the program's own design
        EXPECT_TRUE(list.text(1, 1).startsWith(QStringLiteral("form"))) << c.what;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DiagLayoutTest, APrintLayoutSmallerThanTheCellsTheKindPrintsIntoKeepsTheDesign) {
    const struct {
        const char* what;
        const char* file;
        bool taken;
    } cases[] = {
        {"one cell", "qel-sheet 1\nsheet cols=1 rows=1\ncell 1,1 text=\"form\"\n", false},
        {"a column short", "qel-sheet 1\nsheet cols=8 rows=44\ncell 1,1 text=\"form\"\n", false},
        {"a row short", "qel-sheet 1\nsheet cols=9 rows=43\ncell 1,1 text=\"form\"\n", false},
        {"just the size", "qel-sheet 1\nsheet cols=9 rows=44\ncell 1,1 text=\"form\"\n", true},
        {"larger", "qel-sheet 1\nsheet cols=12 rows=60\ncell 1,1 text=\"form\"\n", true},
    };
    for (const auto& c : cases) {
        writeLayout(QStringLiteral("diagprint2.ss2"), c.file);
        writeLayout(QStringLiteral("diaglist.ss2"), c.file);  // the list's columns are the services' affair
        sheet::Sheet print, list;
        // The last two values are the columns and rows the print needs, 9 by 44. Falling short in
        // either one is enough to refuse the file, as 8 x 44 and 9 x 43 show.
        Load_Diag_Layout({&print, nullptr, nullptr, &list, nullptr, 9, 44}, 2);
        EXPECT_EQ(print.text(1, 1) == QStringLiteral("form"), c.taken) << c.what;
        // Holds whichever source won, so code that prints into cell 9,44 finds it on the sheet.
        EXPECT_GE(print.maxCols(), 9) << c.what;
        EXPECT_GE(print.maxRows(), 44) << c.what;
        EXPECT_EQ(list.text(1, 1), QStringLiteral("form")) << c.what;
    }
    EXPECT_TRUE(messages.shown().empty());
}
