/*
 * Checks the way from a sheet to paper: how header and footer codes expand, how many pages a sheet
 * takes, what is drawn in a cell and what becomes of a PDF. Sheets are built in memory, from
 * layout text or by calls, then painted by a SheetPainter straight onto an image or handed to a
 * PrintSession. A PrintRecorder that is alive while a session prints takes in its actions, so
 * pages and drawn texts can be examined without a file. The two tests that write real PDFs point
 * the process-wide data root at a temporary folder and set it back at their end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include "FullDisk.h"
#include "platform/paths/DataFolder.h"
#include "platform/print/PrintSession.h"
#include "platform/print/TextFit.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/PrintText.h"

using namespace qel;
using namespace qel::print;

namespace {

// The title is spread over row 1 by a span, and usedatamax=no makes the empty cells below it part
// of the print. The parse is checked with EXPECT because an ASSERT cannot be used in a function
// that returns a value.
sheet::Sheet form() {
    sheet::Sheet s;
    const char* layout = R"(qel-sheet 1
sheet cols=3 rows=4 colwidth=30 rowheight=20
print border=no colheaders=no rowheaders=no grid=no colour=no shadows=no usedatamax=no footer="/c"
cell 1,1 text="진  단  서" size=18 bold=yes align=center
span 1,1:3,1
cells 1,2:3,4 border=ltrb:thin
cell 1,2 text="환자의 성명"
)";
    EXPECT_FALSE(sheet::parseLayout(layout, s).failed());
    return s;
}

}  // namespace

TEST(PrintText, Codes) {
    // Each row is expanded as page 3 of 7, so `/p/n` gives "37". The digit in "/c2" is plain text
    // of the centre part, a doubled slash prints one slash, and a size of 0 means that no code set
    // one.
    const struct {
        const char* codes;
        const char* left;
        const char* center;
        const char* right;
        double size;
    } cases[] = {
        {"/c", "", "", "", 0},
        {"/c2", "", "2", "", 0},
        {"left/cmid/rright", "left", "mid", "right", 0},
        {" /fz\"14\"/p/n", " 37", "", "", 14},
        {"/cPage /p of /n", "", "Page 3 of 7", "", 0},
        {"a//b", "a/b", "", "", 0},
    };
    for (const auto& c : cases) {
        const sheet::PrintText t = sheet::expandPrintText(QString::fromLatin1(c.codes), 3, 7);
        EXPECT_EQ(t.left, QString::fromLatin1(c.left)) << c.codes;
        EXPECT_EQ(t.center, QString::fromLatin1(c.center)) << c.codes;
        EXPECT_EQ(t.right, QString::fromLatin1(c.right)) << c.codes;
        EXPECT_DOUBLE_EQ(t.fontSize, c.size) << c.codes;
    }
}

TEST(Print, PaginatesByTheSheetsUnits) {
    sheet::Sheet s(2, 200);
    s.print().useDataMax = false;
    // A page 3508 dots high at 300 dpi is about 842 pt. Less two margins of 36 pt some 770 pt
    // remain, so 200 rows of 20 pt, 4000 pt in all, run on to a sixth page.
    s.setDefaultRowHeight(20);  // 20 pt a row: about 36 rows on A4 with half-inch margins
    SheetPainter p(s, {QSizeF(2480, 3508), 300});
    EXPECT_EQ(p.pageCount(), 6);
    s.setColWidth(1, 200);  // wider than the page: the second column goes to its own pages
    // The six bands of rows are now printed once for each column, 6 x 2 = 12 pages. A new painter
    // is made after each change to the sheet, so the counts do not hang on whether an existing
    // painter would notice it.
    SheetPainter wide(s, {QSizeF(2480, 3508), 300});
    EXPECT_EQ(wide.pageCount(), 12);
    s.print().useDataMax = true;
    // With useDataMax the print ends at the last cell holding data, here row 3, and the 197 empty
    // rows after it cost no pages.
    s.setText(1, 3, QStringLiteral("x"));
    SheetPainter data(s, {QSizeF(2480, 3508), 300});
    EXPECT_EQ(data.pageCount(), 1);
}

TEST(Print, ASheetWithNothingToPrintGivesOneBlankPage) {
    struct Case {
        const char* what;
        int cols, rows;
        bool usedRangeOnly;
    };
    const Case cases[] = {
        {"no text in any data cell", 3, 4, true},
        {"no columns or rows", 0, 0, true},
        {"no columns or rows, the whole sheet", 0, 0, false},
        {"no columns", 0, 5, false},
        {"no rows", 5, 0, false},
    };
    for (const Case& c : cases) {
        sheet::Sheet s(c.cols, c.rows);
        s.print().useDataMax = c.usedRangeOnly;
        s.setText(1, 0, QStringLiteral("heading"));  // a heading is no data
        // Where the sheet has no columns or no rows, the span lies outside it. Such calls have to
        // leave the sheet fit to be painted.
        s.addSpan(1, 1, 2, 2);
        SheetPainter painter(s, {QSizeF(2480, 3508), 300});
        // This must stop the test on failure, since page 0 is painted next.
        ASSERT_EQ(painter.pageCount(), 1) << c.what;
        QImage page(2480, 3508, QImage::Format_RGB32);
        QPainter p(&page);
        std::vector<DrawnText> drawn;
        painter.paintPage(p, 0, &drawn);
        // Row 0 is the heading row, so its text may appear on the page. A text from row 1 or later
        // would be data that the sheet does not have.
        for (const DrawnText& d : drawn) EXPECT_LE(d.row, 0) << c.what << ": " << d.text.toStdString();
    }
}

TEST(Print, CellsPrintAsTheyShowOnScreen) {
    sheet::Sheet s;
    ASSERT_FALSE(sheet::parseLayout(R"(qel-sheet 1
sheet cols=2 rows=3 colwidth=40 rowheight=30
print border=no colheaders=yes rowheaders=no grid=no colour=no shadows=no usedatamax=no
col 2 type=check
cell 1,1 text="가나" type=number
cell 1,2 text="가나"
cell 1,3 text="12"
cell 2,0 text="확인"
cell 2,1 text="1"
cell 2,2 text="0"
)", s).failed());
    QImage page(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
    // 300 dots an inch divided by 0.0254 m is 11811 dots a metre. Qt sizes fonts given in points
    // by the resolution of the image, so without this the text would not match cells laid out at
    // 300 dpi.
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    std::vector<DrawnText> drawn;
    {
        // The inner block ends this painter before the pixels of the page are read.
        QPainter p(&page);
        SheetPainter(s, {QSizeF(page.size()), 300}).paintPage(p, 0, &drawn);
    }
    // The 1 and 0 of a check column are its state and are drawn as a box, so they must not turn up
    // among the texts. The heading in row 0 of the same column is still text.
    for (const DrawnText& d : drawn) EXPECT_FALSE(d.col == 2 && d.row > 0) << "a check cell's text: " << d.text.toStdString();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const DrawnText& d) { return d.text == QStringLiteral("확인"); }));

    // the ink in the left and the right half of a cell (headings one row high above the data)
    const double w = twipsToDevice(colWidthTwips(40), 300);
    const double h = twipsToDevice(rowHeightTwips(30), 300);
    // 720 twips are half an inch, the page margin: 150 dots at 300 dpi.
    const double m = twipsToDevice(720, 300);
    // Counts the dark pixels in one half of a cell. Row 0, the headings, takes the first height
    // below the margin, so data row 1 starts at m + h. The rectangle is drawn in by 2 dots on each
    // side, which keeps rounding at the edges and ink of a neighbour out of the count.
    auto ink = [&](int col, int row, bool right) {
        const QRect r = QRectF(m + (col - 1) * w + (right ? w / 2 : 0), m + row * h, w / 2, h).toRect().adjusted(2, 2, -2, -2);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(ink(1, 1, true), 0);  // a number cell's text goes to the right, as a number's does
    EXPECT_EQ(ink(1, 1, false), 0);
    EXPECT_GT(ink(1, 2, false), 0);
    EXPECT_EQ(ink(1, 2, true), 0);
    // This cell has no type of its own: "12" goes to the right because it reads as a number, while
    // the Hangul text in the row above stays left.
    EXPECT_GT(ink(1, 3, true), 0);
    EXPECT_GT(ink(2, 2, false), 0);  // an empty box
    // The box itself is the same in both rows, so the tick has to account for the difference. The
    // 20 extra pixels keep a stray dot from passing as one.
    EXPECT_GT(ink(2, 1, false), ink(2, 2, false) + 20);  // ticked
    EXPECT_EQ(ink(2, 1, true), 0);
}

TEST(Print, RecorderKeepsEachActionWithItsTexts) {
    // The recorder is not handed to the session; it has to exist before the session prints to
    // receive the actions.
    PrintRecorder recorder;
    PrintSession session(destinationFor(QStringLiteral("PDF"), QStringLiteral("02-20260001")));
    const sheet::Sheet s = form();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.printSheet(s));
    ASSERT_EQ(recorder.actions.size(), 3u);
    EXPECT_EQ(session.actions(), 3);
    bool title = false;
    for (const DrawnText& d : recorder.actions[0].drawn) title |= d.text == QStringLiteral("진  단  서");
    EXPECT_TRUE(title);
    recorder.failNext = true;
    EXPECT_FALSE(session.printSheet(s));
    EXPECT_FALSE(session.error().isEmpty());
}

TEST(Print, RecorderPaginatesALandscapeSheetOnALandscapePage) {
    sheet::Sheet s(2, 200);
    s.print().useDataMax = false;
    s.setDefaultRowHeight(20);
    s.print().landscape = true;
    // Each row carries its own number, so the count of 200 drawn texts further down shows that no
    // row was lost or repeated where one page ends and the next begins.
    for (int r = 1; r <= 200; ++r) s.setText(1, r, QString::number(r));
    PrintRecorder recorder;
    PrintSession session(destinationFor(QStringLiteral("PDF"), QStringLiteral("02-20260001")));
    ASSERT_TRUE(session.printSheet(s));
    // The painter goes by the page size it is given, even though the sheet is marked landscape.
    // Turning the page is left to the code that prints the session, which is what this test is
    // about.
    const int portrait = SheetPainter(s, {QSizeF(2480, 3508), 300}).pageCount();
    const int landscape = SheetPainter(s, {QSizeF(3508, 2480), 300}).pageCount();
    // If both ways gave the same count, the comparison with the recorder below would prove
    // nothing.
    ASSERT_NE(portrait, landscape);
    EXPECT_EQ(recorder.actions[0].pages, landscape);
    ASSERT_EQ(recorder.actions[0].drawn.size(), 200u);
    // 2480 dots is the height of the turned page. Rows laid out for the upright height of 3508
    // would reach below it.
    for (const DrawnText& d : recorder.actions[0].drawn) EXPECT_LE(d.rect.bottom(), 2480) << d.text.toStdString();
}

TEST(Print, AMissingPrinterGoesToAPdfInTheDataFolder) {
    QTemporaryDir dir;
    paths::setDataRoot(dir.path());
    const PrintDestination d = destinationFor(QStringLiteral("No Such Printer"), QStringLiteral("02-20260001"));
    EXPECT_TRUE(d.isPdf());
    EXPECT_TRUE(d.pdfPath.startsWith(dir.path() + QStringLiteral("/print/02-20260001-")));
    {
        PrintSession session(d, QStringLiteral("test"));
        ASSERT_TRUE(session.printSheet(form()));
        ASSERT_TRUE(session.printSheet(form()));
        ASSERT_TRUE(session.finish()) << session.error().toStdString();
        EXPECT_EQ(session.pages(), 2);
    }
    ASSERT_TRUE(QFile::exists(d.pdfPath));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), d.pdfPath, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        text.remove(u' ').remove(QChar(1));  // the extraction gives the blanks between Hangul words as nothing or U+0001
        EXPECT_TRUE(text.contains(QStringLiteral("환자의성명"))) << text.toStdString();
        // Blanks were removed above, so the title "진  단  서" is looked for as one word, once for
        // each of the two sheets.
        EXPECT_EQ(text.count(QStringLiteral("진단서")), 2);
    }
    // The same job name must give another path while the first PDF exists, or a second print would
    // overwrite it.
    const PrintDestination second = destinationFor(QStringLiteral("PDF"), QStringLiteral("02-20260001"));
    EXPECT_NE(second.pdfPath, d.pdfPath);
    paths::setDataRoot({});
}

TEST(Print, APdfThatCouldNotBeWrittenWholeIsToldAndNotLeftBehind) {
    QTemporaryDir dir;
    paths::setDataRoot(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/print"));
    for (const rlim_t room : {rlim_t(0), rlim_t(2000)}) {  // no room, or room for a part of the page
        const PrintDestination d = destinationFor(QStringLiteral("PDF"), QStringLiteral("02-20260001"));
        bool printed = false, finished = true;
        QString error;
        {
            // Declared before the session and so destroyed after it: the session's whole life, its
            // destructor included, runs under the limit, and the limit is gone before the checks
            // below.
            qel::testing::FullDisk full(room);
            PrintSession session(d, QStringLiteral("test"));
            printed = session.printSheet(form());
            finished = session.finish();
            error = session.error();
        }
        // Output may be buffered, so the lack of room can come to light in printSheet or as late
        // as finish. Either may report it, but they must not both succeed.
        EXPECT_FALSE(printed && finished) << room;
        EXPECT_TRUE(error.contains(d.pdfPath)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(d.pdfPath)) << room;
    }
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/print")).isEmpty());
    paths::setDataRoot({});
}

TEST(Print, ATextTooLongForItsCellShrinksOrWrapsAndIsNeverCutSilently) {
    sheet::Sheet s;
    ASSERT_FALSE(sheet::parseLayout(R"(qel-sheet 1
sheet cols=1 rows=4 colwidth=30 rowheight=16
format font="NanumMyeongjo" size=10.5
print border=no colheaders=no rowheaders=no grid=no colour=no shadows=no usedatamax=no
row 3 height=36
)", s).failed());
    const QString address = QStringLiteral("서울특별시 종로구 세종대로 209 정부서울청사 별관 3층 민원실 옆");
    const struct {
        int row;
        QString text;
        bool smaller, wrapped, whole;
    } cases[] = {
        {1, QStringLiteral("홍길동"), false, false, true},
        {2, QStringLiteral("서울특별시 종로구 세종대로 209 정부서울청사"), true, false, true},  // one line, smaller
        {3, address, false, true, true},  // a tall cell: two lines at the cell's type
        {4, address + address + address, true, false, false},  // does not fit at all: cut, and said so
    };
    for (const auto& c : cases) s.setText(1, c.row, c.text);
    PrintRecorder recorder;
    PrintSession session(destinationFor(QStringLiteral("PDF"), QStringLiteral("fit")));
    ASSERT_TRUE(session.printSheet(s));
    const std::vector<DrawnText>& drawn = recorder.actions[0].drawn;
    // The checks below find a case's text at index row - 1, which needs one drawn text for each
    // row, in row order.
    ASSERT_EQ(drawn.size(), std::size(cases));
    double oneLineSize = 0;
    for (const auto& c : cases) {
        const DrawnText& d = drawn[static_cast<size_t>(c.row - 1)];
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.whole, c.whole) << c.row;
        EXPECT_EQ(d.pointSize < 10.5, c.smaller) << c.row << ": " << d.pointSize;
        EXPECT_GE(d.pointSize, kFloorPointSize) << c.row;
        if (c.row == 2) oneLineSize = d.pointSize;
        if (c.wrapped) {
            // The address is longer than the text of row 2 and the column is the same, so on one
            // line it would need smaller type than row 2 did. Larger type therefore proves that it
            // was wrapped. Row 2 has to come first in the table for its size to be known here.
            EXPECT_GT(d.pointSize, oneLineSize) << c.row;
        }
    }
    EXPECT_EQ(session.cutTexts(), QStringList{address + address + address});
}

// A line whose font is taller than its row while its glyphs are not (a font standing in for Arial has room for
// accents above its capitals) keeps the cell's type, and is placed so that nothing of its glyphs is cut: drawn
// clipped to its cell it is the same picture as drawn without the clip. A row too low for the glyphs too still
// shrinks them.
TEST(Print, ALineTallerThanItsRowByItsFontAloneKeepsItsTypeAndIsNotCut) {
    const struct {
        const char* family;
        double points, rowPoints;
        const char16_t* text;
        bool keepsType;
    } cases[] = {
        {"Arial", 11, 13, u"DR. KIM MINJUN, HANBIT CLINIC", true},
        {"Arial", 11, 13, u"Seoul, Jung-gu (gyp) 110 Sejong-daero", true},
        {"Arial", 11, 15, u"Seoul, Jung-gu (gyp) 110 Sejong-daero", true},
        {"Arial", 12, 15, u"Past Medical History :", true},
        {"NanumGothic", 9, 12, u"서울특별시 중구 세종대로 110", true},
        {"Arial", 11, 8, u"Seoul, Jung-gu (gyp)", false},
    };
    const double dpi = 300;
    for (const auto& c : cases) {
        QImage clipped(1600, 300, QImage::Format_RGB32);
        clipped.setDotsPerMeterX(qRound(dpi / 0.0254));
        clipped.setDotsPerMeterY(qRound(dpi / 0.0254));
        QImage free = clipped;
        // Points become dots by dpi / 72: a row of 13 pt is about 54 dots high. The room above and
        // below it in the image lets glyphs that stick out show up in the unclipped picture.
        const QRectF room(20, 100, 1560, c.rowPoints * dpi / 72);
        QFont font(QString::fromLatin1(c.family));
        font.setPointSizeF(c.points);
        const QString text = QString::fromUtf16(c.text);
        // The text is measured against the image it will be drawn on, because the resolution of
        // that device decides how large the font comes out.
        const TextFit fit = fitText(text, font, Qt::AlignLeft | Qt::AlignVCenter, room, &clipped);
        EXPECT_TRUE(fit.whole) << c.family << " " << c.rowPoints;
        EXPECT_EQ(fit.font.pointSizeF() == c.points, c.keepsType) << c.family << " " << c.rowPoints << ": " << fit.font.pointSizeF();
        for (QImage* image : {&clipped, &free}) {
            image->fill(Qt::white);
            QPainter p(image);
            // The clip is the one difference between the two pictures, so any pixel that differs
            // at the end belongs to a glyph reaching out of the cell.
            if (image == &clipped) p.setClipRect(room);
            p.setFont(fit.font);
            p.setPen(Qt::black);
            // Both parts of the fit are needed in drawing: the flags that were measured with, and
            // the shift dy that brings the glyphs inside the row.
            p.drawText(room.translated(0, fit.dy), fit.flags, text);
        }
        EXPECT_TRUE(clipped == free) << c.family << " " << c.rowPoints << ": the glyphs are cut by the cell";
    }
}
