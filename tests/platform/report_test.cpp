/*
 * Checks report files from parsing to paper: which files are refused and at what line, how values
 * reach the cells bound to them, and what the user is told when a print fails. Values are put into
 * a Formulas by slot and name, printReport lays them over the bound cells and prints the copies
 * through a PrintSession, and finishReports closes the job. A PrintRecorder takes in the actions
 * in place of a printer, except in the last test, which reads back a real PDF. The fixture's data
 * folder stands behind the Windows-style paths, so it must be set up before a report is loaded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>

#include "platform/paths/DataFolder.h"
#include "platform/print/PrintSession.h"
#include "platform/report/ReportPrint.h"
#include "platform/widgets/Messages.h"

using namespace qel;
using namespace qel::report;

namespace {

// A small form: (1,2) takes slot 0, (2,2) the formula "name", (3,2) slot 7 with a text of its own.
const char* kForm = R"rpt(qel-report 1
sheet cols=3 rows=3 colwidth=30 rowheight=20 colheaders=no rowheaders=no grid=no
print border=no colheaders=no rowheaders=no grid=no colour=no shadows=no usedatamax=no footer=""
cell 1,1 text="진 료 확 인 서"
span 1,1:3,1
bind 1,2 slot=0
bind 2,2 name=name
cell 3,2 text="(없음)"
bind 3,2 slot=7
)rpt";

using Texts = std::map<std::pair<int, int>, QString>;

// Keys the drawn texts by column and row. A cell that drew nothing has no entry, so a missing key
// is how the tests see an empty cell.
Texts textsOf(const print::PrintRecorder::Action& a) {
    Texts t;
    for (const print::DrawnText& d : a.drawn) t[{d.col, d.row}] = d.text;
    return t;
}

// Gives each test a temporary data folder with Form.rpt in its RPT folder, and an object that
// takes in message boxes so that their contents can be checked.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        paths::setDataRoot(dir_.path());
        // The folder has to exist before write is called, because opening a QFile for writing does
        // not create the folders above it.
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("RPT"))));
        write(QStringLiteral("Form.rpt"), kForm);
    }
    // The data root is process-wide and would otherwise still point at this test's folder after it
    // is deleted.
    void TearDown() override { paths::setDataRoot({}); }

    // The file is closed when `f` goes out of scope, so its contents are on disk once this
    // returns.
    void write(const QString& name, const QByteArray& text) {
        QFile f(dir_.filePath(QStringLiteral("RPT/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir_;
    ui::ScriptedMessages messages_;
};

}  // namespace

TEST_F(ReportTest, BoundCellsPrintTheirFormulasAsLiteralTextInEachCopy) {
    struct Case {
        const char* what;
        // Fills a Formulas that starts out empty for each case, so no value carries over from the
        // case before.
        std::function<void(Formulas&)> fill;
        int copies;
        Texts expected;  // the bound cells' texts; a cell left out prints nothing
        // One action is expected for each copy, and one when no copies are asked for.
        size_t actions;
    };
    // The `/c` at the end is a code in a header or footer, and the quotes and plus signs could be
    // read as a formula. In a cell all of it is plain text.
    const QString quoted = QStringLiteral("O'Brien '만' + '45' + \"세\" /c");
    // Cell (3,2) tells an unset slot from an empty one: with slot 7 unset the cell's own "(없음)"
    // prints, while a slot set to an empty text replaces it and the cell prints nothing. Hence the
    // empty map expected in that case.
    const Case cases[] = {
        {"bound by number", [](Formulas& f) { f.set(0, QStringLiteral("no1"), QStringLiteral("000123")); }, 1,
         {{{1, 2}, QStringLiteral("000123")}, {{3, 2}, QStringLiteral("(없음)")}}, 1},
        {"bound by name: the blanks and the case of the name carry no meaning",
         [](Formulas& f) { f.set(5, QStringLiteral("NAME   "), QStringLiteral("홍길동")); }, 1,
         {{{2, 2}, QStringLiteral("홍길동")}, {{3, 2}, QStringLiteral("(없음)")}}, 1},
        {"apostrophes, quotes and codes print as typed", [&](Formulas& f) { f.set(0, QStringLiteral("no1"), quoted); }, 1,
         {{{1, 2}, quoted}, {{3, 2}, QStringLiteral("(없음)")}}, 1},
        {"a slot set to an empty value prints empty, over the cell's own text",
         [](Formulas& f) { f.set(7, QStringLiteral("age"), {}); }, 1, {}, 1},
        {"the higher slot of a name holds",
         [](Formulas& f) {
             // Slot 9 is set before slot 3 on purpose: if the value set last won, "먼저" would print
             // and the case would fail.
             f.set(9, QStringLiteral("name"), QStringLiteral("나중"));
             f.set(3, QStringLiteral("name"), QStringLiteral("먼저"));
         },
         1, {{{2, 2}, QStringLiteral("나중")}, {{3, 2}, QStringLiteral("(없음)")}}, 1},
        {"a name does not fill a cell bound by number", [](Formulas& f) { f.set(4, QStringLiteral("0"), QStringLiteral("x")); },
         1, {{{3, 2}, QStringLiteral("(없음)")}}, 1},
        {"three copies", [](Formulas& f) { f.set(0, QStringLiteral("no1"), QStringLiteral("7")); }, 3,
         {{{1, 2}, QStringLiteral("7")}, {{3, 2}, QStringLiteral("(없음)")}}, 3},
        {"no copies asked still prints one", [](Formulas&) {}, 0, {{{3, 2}, QStringLiteral("(없음)")}}, 1},
    };
    for (const Case& c : cases) {
        print::PrintRecorder recorder;
        print::PrintSession session(print::destinationFor(QStringLiteral("PDF"), QStringLiteral("26-20260001")));
        Formulas formulas;
        c.fill(formulas);
        // The path is in lower case while the folder and file are RPT/Form.rpt, so this also needs
        // a lookup that ignores case.
        const ReportError e = printReport(session, QStringLiteral("c:\\qel\\rpt\\form.rpt"), formulas, c.copies);
        ASSERT_FALSE(e.failed()) << c.what << ": " << e.message().toStdString();
        EXPECT_FALSE(finishReports(session).failed()) << c.what;
        ASSERT_EQ(recorder.actions.size(), c.actions) << c.what;
        for (const print::PrintRecorder::Action& a : recorder.actions) {
            Texts drawn = textsOf(a);
            EXPECT_EQ(drawn[std::make_pair(1, 1)], QStringLiteral("진 료 확 인 서")) << c.what;
            // The title is the same in every case and has just been checked. With it gone, the
            // comparison covers the remaining cells exactly, so an unexpected text fails as well
            // as a missing one.
            drawn.erase({1, 1});
            EXPECT_EQ(drawn, c.expected) << c.what;
        }
    }
}

TEST_F(ReportTest, ASecondPrintWithFewerValuesShowsNothingOfTheFirst) {
    ReportFile file;
    // The file is loaded once and used for both prints. Values written into its sheet by the first
    // print would show up in the second.
    ASSERT_FALSE(loadReport(QStringLiteral("C:\\Qel\\RPT\\Form.rpt"), file).failed());
    print::PrintRecorder recorder;
    print::PrintSession session(print::destinationFor(QStringLiteral("PDF"), QStringLiteral("26-20260001")));
    Formulas formulas;
    formulas.set(0, QStringLiteral("no1"), QStringLiteral("000123"));
    formulas.set(1, QStringLiteral("name"), QStringLiteral("홍길동"));
    ASSERT_FALSE(printReport(session, file, formulas, 1).failed());
    // Slots 0 and 1 both hold values at this point. Only slot 0 is filled again, which leaves the
    // name cell without a value.
    formulas.clear(0, 50);
    formulas.set(0, QStringLiteral("no1"), QStringLiteral("000456"));
    ASSERT_FALSE(printReport(session, file, formulas, 1).failed());
    ASSERT_EQ(recorder.actions.size(), 2u);
    const Texts second = textsOf(recorder.actions[1]);
    EXPECT_EQ(second.at({1, 2}), QStringLiteral("000456"));
    // Cell (2,2) has no text of its own, so nothing at all may be drawn there, neither the earlier
    // name nor a filler.
    EXPECT_EQ(second.count({2, 2}), 0u);
}

TEST_F(ReportTest, AMissingFileABadFileAndAFailedPrintAreToldApart) {
    // The sheet has two columns and the binding names column 3. It stands on the third line, the
    // line number that the expected message gives.
    write(QStringLiteral("Bad.rpt"), "qel-report 1\nsheet cols=2 rows=2\nbind 3,1 slot=0\n");
    write(QStringLiteral("Layout.rpt"), "qel-sheet 1\nsheet cols=2 rows=2\n");
    struct Case {
        const char* what;
        QString path;
        bool printerFails;
        ReportFailure failure;
        QString message;  // whole, or its start when `whole` is false
        // False where the message ends in a reason whose wording is not fixed here; the start is
        // then enough.
        bool whole;
    };
    const QString cannot = QStringLiteral("데이타를 출력할 수 없습니다.");
    // What matters is the kind of failure: a path that leads to nothing is a missing file, while a
    // folder, a layout file or a bad binding exists but cannot be read as a report, and a refusal
    // by the printer comes after a good load.
    const Case cases[] = {
        {"missing", QStringLiteral("C:\\Qel\\RPT\\Diag26_2.rpt"), false, ReportFailure::MissingFile,
         QStringLiteral("C:\\Qel\\RPT\\Diag26_2.rpt 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요."), true},
        {"a path outside the data folder is missing there", QStringLiteral("D:\\Rpt\\Form.rpt"), false, ReportFailure::MissingFile,
         QStringLiteral("D:\\Rpt\\Form.rpt 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요."), true},
        {"a binding outside the sheet", QStringLiteral("C:\\Qel\\RPT\\Bad.rpt"), false, ReportFailure::BadFile,
         cannot + QStringLiteral("레포트 파일 C:\\Qel\\RPT\\Bad.rpt의 형식이 잘못되었습니다 (3번째 줄: "), false},
        {"a layout file is no report", QStringLiteral("C:\\Qel\\RPT\\Layout.rpt"), false, ReportFailure::BadFile, cannot, false},
        {"a folder of that name", QStringLiteral("C:\\Qel\\RPT"), false, ReportFailure::BadFile, cannot, false},
        {"the printer refuses", QStringLiteral("C:\\Qel\\RPT\\Form.rpt"), true, ReportFailure::PrintFailed,
         cannot + QStringLiteral("출력할 수 없습니다 (프린터 오류)."), true},
    };
    for (const Case& c : cases) {
        print::PrintRecorder recorder;
        recorder.failNext = c.printerFails;
        print::PrintSession session(print::destinationFor(QStringLiteral("PDF"), QStringLiteral("26-20260001")));
        Formulas formulas;
        formulas.set(0, QStringLiteral("no1"), QStringLiteral("000123"));
        // Two copies are asked for, so the empty recorder below also shows that no second copy was
        // printed after the first one failed.
        const ReportError e = printReport(session, c.path, formulas, 2);
        EXPECT_EQ(e.failure, c.failure) << c.what;
        if (c.whole) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        } else {
            EXPECT_TRUE(e.message().startsWith(c.message)) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(recorder.actions.empty()) << c.what;

        // The message object belongs to the fixture and lives through the whole loop, so it is
        // emptied before each case to make the count of one hold.
        messages_.clear();
        showReportError(e);
        ASSERT_EQ(messages_.shown().size(), 1u) << c.what;
        EXPECT_EQ(messages_.shown()[0].title, QStringLiteral("출력오류"));
        EXPECT_EQ(messages_.shown()[0].icon, ui::MsgIcon::Warning);
        EXPECT_EQ(messages_.shown()[0].text, e.message());
    }
}

TEST(ReportParse, RefusesWhatCannotPrintAndKeepsTheLineNumbers) {
    const QByteArray head = "qel-report 1\nsheet cols=3 rows=3\n";
    // a row taller than a page: a page for each
    const auto pageRows = [](int rows) {
        // With usedatamax=no the empty rows count too, so the number of rows is the number of
        // pages although the file holds no text.
        return "qel-report 1\nsheet cols=1 rows=" + QByteArray::number(rows) + " rowheight=2000\nprint usedatamax=no\n";
    };
    // texts in the first n cells of a page of 100 x 60 small cells, a bound cell among them
    const auto textCells = [](int n) {
        // Whole rows of 100 cells are filled by one line and the rest by another: 5001 gives the
        // range 1,1:100,50 and then the single cell 1,51. `n` must be from 100 to 6000, or a range
        // would fall outside the 60 rows.
        QByteArray f = "qel-report 1\nsheet cols=100 rows=60 colwidth=1 rowheight=5\ncells 1,1:100," + QByteArray::number(n / 100) +
                       " text=x\nbind 1,1 slot=1\n";
        const QByteArray row = QByteArray::number(n / 100 + 1);
        if (n % 100 > 0) f += "cells 1," + row + ':' + QByteArray::number(n % 100) + ',' + row + " text=x\n";
        return f;
    };
    QByteArray tooMuchWork = "qel-report 1\nsheet cols=200 rows=400\n";
    for (int i = 0; i < 20; ++i) tooMuchWork += "cells 1,1:200,400 bold=yes\n";
    // one more span and one more bound cell than a report may hold, two to a row
    QByteArray tooManySpans = "qel-report 1\nsheet cols=4 rows=2000\n";
    // Copied while it holds just the two opening lines, before any span is added.
    QByteArray tooManyBindings = tooManySpans;
    // Runs once more than the limit on spans, so the last line added is the first one too many. It
    // is line limit + 3: two opening lines, then limit + 1 entries. The binding list grows in the
    // same loop, so the limit on bindings may not be larger than the one on spans.
    for (int i = 0; i <= kMaxReportSpans; ++i) {
        const QByteArray row = QByteArray::number(i / 2 + 1);
        // Gives column 1 or 3, since each span is two cells wide and two of them must share a row
        // without overlapping. For i = 5 this makes "span 3,3:4,3". The bindings need one cell
        // each and take columns 1 and 2.
        const int col = i % 2 * 2 + 1;
        tooManySpans += "span " + QByteArray::number(col) + ',' + row + ':' + QByteArray::number(col + 1) + ',' + row + '\n';
        tooManyBindings += "bind " + QByteArray::number(i % 2 + 1) + ',' + row + " slot=0\n";
    }
    const struct {
        const char* what;
        QByteArray text;
        // 0 when the refusal concerns the file as a whole, such as its size or what its print
        // would cost, and not a single line.
        int line;
    } cases[] = {
        {"empty", "", 0},
        {"a layout file", "qel-sheet 1\nsheet cols=3 rows=3\n", 1},
        {"a cell outside the sheet", head + "bind 4,1 slot=0\n", 3},
        {"a heading cell", head + "bind 0,1 slot=0\n", 3},
        {"a cell under a span", head + "span 1,1:2,1\nbind 2,1 slot=0\n", 4},
        {"a cell bound twice", head + "bind 1,1 slot=0\nbind 1,1 name=x\n", 4},
        {"slot 288", head + "bind 1,1 slot=288\n", 3},
        {"a negative slot", head + "bind 1,1 slot=-1\n", 3},
        {"neither slot nor name", head + "bind 1,1\n", 3},
        {"slot and name", head + "bind 1,1 slot=1 name=x\n", 3},
        {"a blank name", head + "bind 1,1 name=\"  \"\n", 3},
        {"an unterminated name", head + "bind 1,1 name=\"x\n", 3},
        {"a layout error after bindings keeps its line", head + "bind 1,1 slot=0\nbind 1,2 slot=1\ncell 1,1 bogus=1\n", 5},
        {"more columns than a report has", "qel-report 1\nsheet cols=100000 rows=1\n", 2},
        {"a number too large to read", "qel-report 1\nsheet cols=1 rows=99999999999999999999\n", 2},
        {"more cells than a report has", "qel-report 1\nsheet cols=200 rows=2000\n", 2},
        {"the lines together touch too many cells", tooMuchWork, 7},
        {"more spans than a report has", tooManySpans, kMaxReportSpans + 3},
        {"more bound cells than a report has", tooManyBindings, kMaxReportBindings + 3},
        {"more than a megabyte", head + QByteArray(kMaxReportBytes, '#'), 0},
        // what a print of the file would cost, each bound cell holding a value
        {"a page for each row", pageRows(21), 0},
        {"a page for each of 96,000 empty cells", "qel-report 1\nsheet cols=48 rows=2000 colwidth=1000 rowheight=2000\nprint usedatamax=no\n", 0},
        {"texts in too many cells", textCells(5001), 0},
        {"texts of too many characters", "qel-report 1\nsheet cols=9 rows=30 rowheight=20\ncells 1,1:9,30 text=\"" +
                                             QByteArray("진료 확인 ").repeated(70) + "\" wrap=yes\n", 0},
    };
    for (const auto& c : cases) {
        ReportFile out;
        // A binding put in beforehand: if a refused file had cleared the report or added to it,
        // the count would no longer be 1.
        out.bindings.push_back({1, 1, 5, {}});
        const ReportParseError e = parseReport(c.text, out);
        EXPECT_TRUE(e.failed()) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what << ": " << e.message.toStdString();
        EXPECT_EQ(out.bindings.size(), 1u) << c.what << ": a refused file changes nothing";
    }
    // The largest values still accepted. Together with the refusals of 21 pages and 5001 cells
    // above they fix both limits exactly.
    for (const QByteArray& edge : {pageRows(20), textCells(5000)}) {
        ReportFile out;
        const ReportParseError e = parseReport(edge, out);
        EXPECT_FALSE(e.failed()) << e.message.toStdString();
    }
    ReportFile ok;
    // Bindings keep the order of their lines in the file, so the checks below can go by index.
    // Binding cell (3,2) also leaves the text it was given by its own line in place.
    ASSERT_FALSE(parseReport(kForm, ok).failed());
    ASSERT_EQ(ok.bindings.size(), 3u);
    EXPECT_EQ(ok.bindings[1].name, QStringLiteral("name"));
    EXPECT_EQ(ok.bindings[2].slot, 7);
    EXPECT_EQ(ok.sheet.text(3, 2), QStringLiteral("(없음)"));
}

// The program's own report files: each binds exactly the formulas its screen fills, and fits one A4 page.
TEST(ShippedReports, EachBindsTheFormulasOfItsScreenOnOneA4Page) {
    // This report is bound by number: slots 0 to 45 without 23, which makes 45 keys. The other
    // sets hold names.
    std::set<QString> injury;
    for (int slot = 0; slot <= 45; ++slot)
        if (slot != 23) injury.insert(QString::number(slot));
    std::set<QString> confirmation;
    for (const char* n : {"name", "sex", "age", "jumin", "addr", "indate1", "indate2", "outdate1", "outdate2", "realdate1",
                          "realdate2", "realdate3", "issuedate", "drname", "drlicense", "draddr", "drtel", "hospital", "no1", "no2"})
        confirmation.insert(QString::fromLatin1(n));
    std::set<QString> school = confirmation;
    for (int k = 1; k <= 12; ++k) school.insert(QStringLiteral("istr%1").arg(k));
    // Builds the names a1 to a<last>, one set for each of the two sizes of claim form.
    auto claim = [](int last) {
        std::set<QString> s;
        for (int i = 1; i <= last; ++i) s.insert(QStringLiteral("a%1").arg(i));
        return s;
    };
    const struct {
        const char* file;
        std::set<QString> bound;  // slot numbers, or names
    } cases[] = {
        {"DiagCrPrint3.rpt", injury}, {"Diag26_1.rpt", school},  {"Diag26_2.rpt", confirmation}, {"jae1.rpt", claim(94)},
        {"sin1.rpt", claim(94)},      {"jae2.rpt", claim(288)}, {"sin2.rpt", claim(288)},
    };
    for (const auto& c : cases) {
        QFile f(QStringLiteral(":/qel/rpt/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        ReportFile file;
        const ReportParseError e = parseReport(f.readAll(), file);
        ASSERT_FALSE(e.failed()) << c.file << ":" << e.line << ": " << e.message.toStdString();
        std::set<QString> bound;
        std::map<QString, std::pair<int, int>> cellOf;
        for (const Binding& b : file.bindings) {
            // A binding by name has a negative slot, so the sign tells which of the two identifies
            // it.
            const QString key = b.slot >= 0 ? QString::number(b.slot) : b.name;
            bound.insert(key);
            cellOf[key] = {b.col, b.row};
        }
        // The sets must be equal: a value with no cell to print in fails, and so does a cell that
        // nothing would fill.
        EXPECT_EQ(bound, c.bound) << c.file;
        EXPECT_EQ(print::SheetPainter(file.sheet, {QSizeF(2480, 3508), 300}).pageCount(), 1) << c.file;

        // the claim lines form a grid: a formula's column follows from its column c alone, its row from its line k
        if (c.bound.size() < 94) continue;
        // The sets of 94 and 288 names are the two claim forms; the smaller sets were skipped just
        // above. The first form has 10 lines to a column, the second 36.
        const bool first = c.bound.size() == 94;
        const int lines = first ? 10 : 36;
        for (int col = 1; col <= 8; ++col)
            for (int k = 1; k <= lines; ++k) {
                auto at = [&](int cc, int kk) { return cellOf[QStringLiteral("a%1").arg(first ? 10 * cc + kk : 36 * (cc - 1) + kk)]; };
                EXPECT_EQ(at(col, k).first, at(col, 1).first) << c.file << " column " << col << " line " << k;
                EXPECT_EQ(at(col, k).second, at(1, k).second) << c.file << " column " << col << " line " << k;
                if (k > 1) {
                    // Lines follow each other row by row, with no gap. Between columns a gap is
                    // allowed, so there the column need only grow.
                    EXPECT_EQ(at(col, k).second, at(col, k - 1).second + 1) << c.file;
                }
                if (col > 1) {
                    EXPECT_GT(at(col, k).first, at(col - 1, k).first) << c.file;
                }
            }
    }
}

TEST_F(ReportTest, APrintToPdfHoldsTheValuesAsTyped) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils, scripts/install-deps) is not installed";
    QFile shipped(QStringLiteral(":/qel/rpt/DiagCrPrint3.rpt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // printReport looks in the data folder, so the report built into the program is first copied
    // there.
    write(QStringLiteral("DiagCrPrint3.rpt"), shipped.readAll());
    Formulas formulas;
    // This report binds by number, so the slot decides where a value goes and the name given with
    // it plays no part in the printed result.
    formulas.set(4, QStringLiteral("환자의 성명"), QStringLiteral("홍길동"));
    formulas.set(8, QStringLiteral("환자의 주소"), QStringLiteral("O'Neil Tower 3'rd floor"));
    formulas.set(13, QStringLiteral("상해의 원인"), QStringLiteral("계단에서 넘어짐"));
    const print::PrintDestination to = print::destinationFor(QStringLiteral("PDF"), QStringLiteral("03-20260001"));
    {
        print::PrintSession session(to, QStringLiteral("상해진단서"));
        ASSERT_FALSE(printReport(session, QStringLiteral("C:\\Qel\\Rpt\\DiagCrPrint3.rpt"), formulas, 2).failed());
        // The job has to be finished before the PDF is read, and the block ends the session as
        // well before pdftotext opens the file.
        const ReportError e = finishReports(session);
        ASSERT_FALSE(e.failed()) << e.message().toStdString();
    }
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), to.pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Checked before the blanks are removed below, since the blanks inside this text are part of
    // what must come through unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("O'Neil Tower 3'rd floor"))) << text.toStdString();
    text.remove(u' ').remove(QChar(1));  // the extraction gives the blanks between Hangul words as nothing or U+0001
    // Two copies were printed into one file, so the form's title and the patient's name must each
    // be found twice.
    EXPECT_EQ(text.count(QStringLiteral("상해진단서")), 2);
    EXPECT_EQ(text.count(QStringLiteral("홍길동")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("계단에서넘어짐")));
}
