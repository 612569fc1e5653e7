// The print job of a kind's print tables: first and continuation sheets with their footers and copies, a fresh
// design at every print, the marker file's address row, designed sheets and report files; and the pages put
// into a print session, through the print recorder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

#include "AddressRow.h"
#include "CertificatePrint.h"
#include "DataFolderTest.h"
#include "InstalledFolder.h"
#include "core/setup/SetupValues.h"
#include "platform/sheet/LayoutFile.h"

using namespace qel;
using namespace qel::cert;

namespace {

// The kind's layout: a title, a name cell (3,2), lines 1 to 10 in (3,3..12) and the form's frame between columns 2
// and 7 down to row 38; 40 rows.
const char* kLayout = R"ss2(qel-sheet 1
sheet cols=8 rows=40 colheaders=no rowheaders=no grid=no
print border=yes colheaders=yes rowheaders=yes grid=yes colour=yes shadows=yes usedatamax=yes footer="/rdesign"
cell 2,1 text="시 험 기 록 부"
cells 2,1:2,38 border=l:thin
cells 7,1:7,38 border=r:thin
cell 3,40 text="(끝)"
)ss2";

constexpr int kLines = 1;  // the grid of the lines
constexpr int kFirstLines = 10, kNextLines = 10;

const QString kNextSheet = QStringLiteral("printfixture-next.ss2");  // compiled into this test (designed/)

sheet::Sheet layout() {
    sheet::Sheet s;
    EXPECT_FALSE(sheet::parseLayout(kLayout, s).failed());
    return s;
}

QString layoutText(const sheet::Sheet& s) { return QString::fromUtf8(sheet::writeLayout(s)); }

// A record of any number of lines: the first sheet holds the name and lines 1 to 10, each continuation sheet the
// next ten; every sheet is numbered in its footer; the first sheet takes the address row of kinds 00 and 01.
PrintSpec linesKind() {
    PrintSpec p;
    std::vector<PrintCell> first = {textCell(3, 2, Ref::text(0))};
    for (int i = 1; i <= kFirstLines; ++i) first.push_back(textCell(3, 2 + i, Ref::cell(kLines, i, 1)));
    PrintPart a = layoutSheet(std::move(first), QStringLiteral("/c%n"));
    a.preparePrint = [](sheet::Sheet& s, const SheetValues&, const PrintContext& c) {
        addAddressRow(s, {.row = 41, .labelCol = 3, .insertBefore = 39, .inserts = 2, .frameLeft = 2, .frameRight = 7, .rowCount = 42}, c);
    };
    std::vector<PrintCell> next = {textCell(3, 1, Ref::text(0))};
    for (int i = 1; i <= kNextLines; ++i)
        next.push_back({3, 1 + i, [i](const SheetValues& v, const PrintContext& c) {
                            return trimmedText(v, Ref::cell(kLines, kFirstLines + kNextLines * c.repeat + i, 1));
                        }});
    PrintPart b = designedSheet(kNextSheet, std::move(next), QStringLiteral("/c%n"));
    b.count = [](const SheetValues& v, const PrintContext&) { return std::max(0, (v.rows(kLines) - kFirstLines + kNextLines - 1) / kNextLines); };
    p.parts = {a, b};
    return p;
}

SheetValues withLines(int n, const QString& name = QStringLiteral("홍길동")) {
    SheetValues v;
    v.set(Ref::text(0), name);
    v.setRows(kLines, n);
    for (int i = 1; i <= n; ++i) v.set(Ref::cell(kLines, i, 1), QStringLiteral("줄 %1").arg(i));
    return v;
}

// A report file: (1,1) slot 0, (2,1) the formula "name", (1,2) slot 5 with a text of its own.
const char* kReport = R"rpt(qel-report 1
sheet cols=2 rows=2 colwidth=30 rowheight=20 colheaders=no rowheaders=no grid=no
print border=no colheaders=no rowheaders=no grid=no colour=no shadows=no usedatamax=no footer="/rreport"
bind 1,1 slot=0
bind 2,1 name=name
cell 1,2 text="(없음)"
bind 1,2 slot=5
)rpt";

const QString kReportPath = QStringLiteral("C:\\Qel\\RPT\\Fixture.rpt");

class PrintJobTest : public qel::testing::DataFolderTest {
protected:
    void write(const QString& relative, const QByteArray& text) {
        const QString path = root() + u'/' + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    PrintJob build(const PrintSpec& spec, const SheetValues& v, int copies = 1) {
        return buildPrintJob(spec, v, design_, context_, copies);
    }
    sheet::Sheet design_ = layout();
    PrintContext context_;
};

PrintSpec reportKind(std::vector<PrintPart> whenMissing = {}) {
    PrintSpec p;
    PrintPart r = reportFile(kReportPath, {{0, QStringLiteral("no1"), [](const SheetValues& v, const PrintContext&) { return v.text(Ref::mask(0)); }},
                                           {1, QStringLiteral("name  "), [](const SheetValues& v, const PrintContext&) { return v.text(Ref::text(0)); }}});
    r.whenMissing = std::move(whenMissing);
    p.parts = {r};
    return p;
}

}  // namespace

TEST_F(PrintJobTest, ContinuationSheetsFollowTheLinesEachNumberedAndPrintedCopiesTimes) {
    const struct {
        int lines, sheets;
    } cases[] = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {31, 4}};
    for (const auto& c : cases) {
        const PrintJob job = build(linesKind(), withLines(c.lines), 3);
        ASSERT_FALSE(job.failed()) << c.lines;
        ASSERT_EQ(job.pages.size(), static_cast<size_t>(c.sheets)) << c.lines;
        for (size_t i = 0; i < job.pages.size(); ++i) {
            const PrintPage& p = job.pages[i];
            EXPECT_EQ(p.copies, 3) << c.lines;
            EXPECT_EQ(p.sheet.print().footer, QStringLiteral("/c%1").arg(i + 1)) << c.lines;
            EXPECT_TRUE(p.report.isEmpty());
            // the print options are off on every sheet, whatever its design says
            const sheet::PrintSettings& o = p.sheet.print();
            EXPECT_FALSE(o.border || o.colHeaders || o.rowHeaders || o.gridLines || o.colour || o.shadows || o.useDataMax) << i;
        }
    }

    const PrintJob job = build(linesKind(), withLines(21));
    const sheet::Sheet& first = job.pages[0].sheet;
    EXPECT_EQ(first.text(2, 1), QStringLiteral("시 험 기 록 부"));  // the layout's own text
    EXPECT_EQ(first.text(3, 2), QStringLiteral("홍길동"));
    EXPECT_EQ(first.text(3, 12), QStringLiteral("줄 10"));
    for (int s = 1; s <= 2; ++s) {
        const sheet::Sheet& next = job.pages[static_cast<size_t>(s)].sheet;
        EXPECT_EQ(next.text(1, 1), QStringLiteral("계속"));  // the designed sheet's own text
        EXPECT_EQ(next.text(3, 1), QStringLiteral("홍길동"));
        EXPECT_EQ(next.text(3, 2), QStringLiteral("줄 %1").arg(10 * s + 1));
    }
    EXPECT_EQ(job.pages[2].sheet.text(3, 2), QStringLiteral("줄 21"));
    EXPECT_EQ(job.pages[2].sheet.text(3, 3), QString());  // line 22 does not exist: the designed cell stays empty

    PrintSpec once = linesKind();
    once.copies = Copies::One;  // the claim forms: every sheet once whatever the list says
    for (const PrintPage& p : build(once, withLines(21), 3).pages) EXPECT_EQ(p.copies, 1);
}

TEST_F(PrintJobTest, EveryPrintStartsFromTheDesignAndTheAddressRowComesOutTheSameEachTime) {
    const QString designBefore = layoutText(design_);
    Setup_Value[8] = QStringLiteral("서울특별시 중구 세종대로 110");

    // without the marker file: the design's 40 rows, no address
    const PrintJob plain = build(linesKind(), withLines(21));
    EXPECT_EQ(plain.pages[0].sheet.maxRows(), 40);
    EXPECT_EQ(plain.pages[0].sheet.text(3, 40), QStringLiteral("(끝)"));

    write(QStringLiteral("diag.ini"), {});
    const PrintJob one = build(linesKind(), withLines(21));
    const PrintJob two = build(linesKind(), withLines(21));
    const sheet::Sheet& s = one.pages[0].sheet;
    EXPECT_EQ(layoutText(s), layoutText(two.pages[0].sheet));  // two prints give the same page
    EXPECT_EQ(s.maxRows(), 42);
    EXPECT_EQ(s.text(3, 41), QStringLiteral("주    소 : 서울특별시 중구 세종대로 110"));
    EXPECT_TRUE(s.text(3, 39).isEmpty() && s.text(3, 40).isEmpty());
    for (int r = 39; r <= 42; ++r) {
        EXPECT_EQ(s.effective(2, r).border[static_cast<size_t>(sheet::Side::Left)], sheet::BorderStyle::Thin) << r;
        EXPECT_EQ(s.effective(7, r).border[static_cast<size_t>(sheet::Side::Right)], sheet::BorderStyle::Thin) << r;
    }
    for (int c = 2; c <= 7; ++c) EXPECT_EQ(s.effective(c, 42).border[static_cast<size_t>(sheet::Side::Bottom)], sheet::BorderStyle::Thin) << c;
    EXPECT_EQ(s.effective(2, 42).borderColour[static_cast<size_t>(sheet::Side::Left)], sheet::kWindowText);

    // a print with less in it shows nothing of the one before; the design itself is never written
    const PrintJob less = build(linesKind(), withLines(5, QString()));
    ASSERT_EQ(less.pages.size(), 1u);
    EXPECT_TRUE(less.pages[0].sheet.text(3, 2).isEmpty());
    EXPECT_TRUE(less.pages[0].sheet.text(3, 8).isEmpty());
    EXPECT_EQ(less.pages[0].sheet.maxRows(), 42);
    EXPECT_EQ(layoutText(design_), designBefore);

    // the marker file gone: the page is the design's again
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/diag.ini")));
    EXPECT_EQ(layoutText(build(linesKind(), withLines(21)).pages[0].sheet), layoutText(plain.pages[0].sheet));
    Setup_Value[8].clear();
}

TEST_F(PrintJobTest, ADesignedSheetIsTheProgramsOwnEvenWithAFileOfItsNameInTheDataFolder) {
    write(QStringLiteral("ss_tab/") + kNextSheet, "qel-sheet 1\nsheet cols=3 rows=3\ncell 1,1 text=\"바뀐 양식\"\n");
    const PrintJob job = build(linesKind(), withLines(11));
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[1].sheet.text(1, 1), QStringLiteral("계속"));

    PrintSpec unknown = linesKind();
    unknown.parts[1].name = QStringLiteral("no-such-sheet.ss2");
    const PrintJob bad = build(unknown, withLines(11));
    EXPECT_EQ(bad.error.failure, report::ReportFailure::BadFile);
    EXPECT_TRUE(bad.error.message().contains(QStringLiteral("no-such-sheet.ss2")));
    EXPECT_TRUE(bad.pages.empty());  // nothing of a job that cannot print whole
}

TEST_F(PrintJobTest, AReportBindsItsSlotsAsDataAndAMissingFileIsToldOrPrintsTheSheetInstead) {
    write(QStringLiteral("RPT/Fixture.rpt"), kReport);
    SheetValues v;
    v.set(Ref::mask(0), QStringLiteral("000123"));
    v.set(Ref::text(0), QStringLiteral("O'Brien '홍' = '"));
    const PrintJob job = build(reportKind(), v, 2);
    ASSERT_FALSE(job.failed());
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintPage& p = job.pages[0];
    EXPECT_EQ(p.report, kReportPath);
    EXPECT_EQ(p.copies, 2);
    EXPECT_EQ(p.sheet.text(1, 1), QStringLiteral("000123"));
    EXPECT_EQ(p.sheet.text(2, 1), QStringLiteral("O'Brien '홍' = '"));  // by its name, blanks after it ignored
    EXPECT_EQ(p.sheet.text(1, 2), QStringLiteral("(없음)"));            // a slot no formula fills keeps the file's text
    EXPECT_EQ(p.sheet.print().footer, QStringLiteral("/rreport"));      // the report's own page

    const PrintPart sheetInstead = layoutSheet({textCell(3, 2, Ref::text(0))}, QStringLiteral("/c"));
    write(QStringLiteral("RPT/Broken.rpt"), "qel-report 1\nsheet cols=2 rows=2\nbind 3,3 slot=0\n");
    struct Case {
        const char* what;
        QString file;
        bool sheetWhenMissing;
        report::ReportFailure failure;
        size_t pages;
    };
    const Case cases[] = {
        {"present", kReportPath, true, report::ReportFailure::None, 1},
        {"missing, the kind prints its sheet instead", QStringLiteral("C:\\Qel\\RPT\\Gone.rpt"), true, report::ReportFailure::None, 1},
        {"missing, the kind has no sheet", QStringLiteral("C:\\Qel\\RPT\\Gone.rpt"), false, report::ReportFailure::MissingFile, 0},
        {"malformed: told, never replaced by the sheet", QStringLiteral("C:\\Qel\\RPT\\Broken.rpt"), true, report::ReportFailure::BadFile, 0},
    };
    for (const Case& c : cases) {
        PrintSpec spec = reportKind(c.sheetWhenMissing ? std::vector<PrintPart>{sheetInstead} : std::vector<PrintPart>{});
        spec.parts[0].name = c.file;
        const PrintJob j = build(spec, v);
        EXPECT_EQ(j.error.failure, c.failure) << c.what;
        EXPECT_EQ(j.pages.size(), c.pages) << c.what;
        if (c.failure == report::ReportFailure::MissingFile) {
            EXPECT_EQ(j.error.message(), c.file + QStringLiteral(" 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요.")) << c.what;
        }
    }
    // of two variants only the chosen one is read: the other's file may be missing
    PrintSpec variants = reportKind();
    variants.parts.push_back(variants.parts[0]);
    variants.parts[0].name = QStringLiteral("C:\\Qel\\RPT\\Gone.rpt");
    variants.parts[0].count = [](const SheetValues& values, const PrintContext&) { return values.checked(0) ? 1 : 0; };
    const PrintJob chosen = build(variants, v);
    EXPECT_FALSE(chosen.failed());
    ASSERT_EQ(chosen.pages.size(), 1u);
    EXPECT_EQ(chosen.pages[0].report, kReportPath);

    PrintSpec missing = reportKind({sheetInstead});
    missing.parts[0].name = QStringLiteral("C:\\Qel\\RPT\\Gone.rpt");
    const PrintJob instead = build(missing, v);
    EXPECT_TRUE(instead.pages[0].report.isEmpty());
    EXPECT_EQ(instead.pages[0].sheet.text(3, 2), QStringLiteral("O'Brien '홍' = '"));
    EXPECT_EQ(instead.pages[0].sheet.print().footer, QStringLiteral("/c"));
}

TEST_F(PrintJobTest, TheInstalledReportStandsInOnlyWhereTheKindCannotPrintWithoutOne) {
    const qel::testing::InstalledFolder installed;
    installed.put(QStringLiteral("fixture.RPT"), QByteArray(kReport).replace("(없음)", "(설치본)"));  // found without regard to case
    const PrintPart sheetInstead = layoutSheet({textCell(3, 2, Ref::text(0))}, QStringLiteral("/c"));
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("홍길동"));
    enum class Printed { Own, Installed, Sheet, Nothing };
    struct Case {
        const char* what;
        std::optional<QByteArray> dataFolder;  // the data folder's RPT/Fixture.rpt; none: missing
        bool sheetWhenMissing;
        Printed printed;
        report::ReportFailure failure;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, Printed::Installed, report::ReportFailure::None},
        {"the original engine's file", qel::testing::kForeignReport, false, Printed::Installed, report::ReportFailure::None},
        {"malformed", QByteArray("qel-report 1\nsheet cols=2 rows=2\nbind 3,3 slot=0\n"), false, Printed::Installed, report::ReportFailure::None},
        {"the clinic's own that reads", QByteArray(kReport), false, Printed::Own, report::ReportFailure::None},
        // a kind that prints its sheet without the file asks the data folder only
        {"missing, sheet instead", std::nullopt, true, Printed::Sheet, report::ReportFailure::None},
        {"the original engine's file, sheet instead", qel::testing::kForeignReport, true, Printed::Nothing, report::ReportFailure::BadFile},
    };
    for (const Case& c : cases) {
        QFile::remove(root() + QStringLiteral("/RPT/Fixture.rpt"));
        if (c.dataFolder) write(QStringLiteral("RPT/Fixture.rpt"), *c.dataFolder);
        const PrintJob j = build(reportKind(c.sheetWhenMissing ? std::vector<PrintPart>{sheetInstead} : std::vector<PrintPart>{}), v);
        EXPECT_EQ(j.error.failure, c.failure) << c.what << ": " << j.error.message().toStdString();
        if (c.printed == Printed::Nothing) {
            EXPECT_TRUE(j.pages.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(j.pages.size(), 1u) << c.what;
        const sheet::Sheet& page = j.pages[0].sheet;
        if (c.printed == Printed::Sheet) {
            EXPECT_EQ(page.text(3, 2), QStringLiteral("홍길동")) << c.what;
            continue;
        }
        EXPECT_EQ(page.text(2, 1), QStringLiteral("홍길동")) << c.what;
        EXPECT_EQ(page.text(1, 2), c.printed == Printed::Own ? QStringLiteral("(없음)") : QStringLiteral("(설치본)")) << c.what;
        EXPECT_EQ(j.pages[0].report, kReportPath) << c.what;  // a failed print names the report as the kind does
    }

    // the installation lacks it too: the data folder's file is named
    PrintSpec gone = reportKind();
    gone.parts[0].name = QStringLiteral("C:\\Qel\\RPT\\Gone.rpt");
    EXPECT_EQ(build(gone, v).error.message(), QStringLiteral("C:\\Qel\\RPT\\Gone.rpt 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요."));
}

TEST_F(PrintJobTest, ContinuationReportsTakeTheirLinesFromTheirNumber) {
    write(QStringLiteral("RPT/Fixture.rpt"), kReport);
    // first report: line 1 in slot 0; each continuation report: one further line in slot 0
    PrintSpec claims;
    claims.copies = Copies::One;
    PrintPart first = reportFile(kReportPath, {{0, QStringLiteral("a1"), [](const SheetValues& v, const PrintContext&) { return v.text(Ref::cell(kLines, 1, 1)); }}});
    PrintPart next = reportFile(kReportPath, {{0, QStringLiteral("a1"), [](const SheetValues& v, const PrintContext& c) {
                                                   return v.text(Ref::cell(kLines, 2 + c.repeat, 1));
                                               }}});
    next.count = [](const SheetValues& v, const PrintContext&) { return v.rows(kLines) - 1; };
    claims.parts = {first, next};
    const PrintJob job = build(claims, withLines(3), 5);
    ASSERT_EQ(job.pages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(job.pages[i].sheet.text(1, 1), QStringLiteral("줄 %1").arg(i + 1));
        EXPECT_EQ(job.pages[i].copies, 1);
    }
}

TEST_F(PrintJobTest, PagesPrintTheirCopiesBeforeTheNextPageAndAFailureNamesItsReport) {
    print::PrintRecorder recorder;
    const PrintJob job = build(linesKind(), withLines(21), 2);
    print::PrintSession session(print::destinationFor(QStringLiteral("PDF"), QStringLiteral("10-20260001")));
    ASSERT_FALSE(printPages(session, job));
    ASSERT_EQ(recorder.actions.size(), 6u);
    const char* order[] = {"1", "1", "2", "2", "3", "3"};  // not collated
    for (size_t i = 0; i < 6; ++i) {
        QString footer;
        for (const print::DrawnText& d : recorder.actions[i].drawn)
            if (d.col < 0) footer = d.text;
        EXPECT_EQ(footer, QString::fromLatin1(order[i])) << i;
    }
    EXPECT_EQ(recorder.actions[2].sheet.text(3, 2), QStringLiteral("줄 11"));

    // the printer refuses: a sheet's failure names no report, a report page's names its file
    write(QStringLiteral("RPT/Fixture.rpt"), kReport);
    for (const bool fromReport : {false, true}) {
        print::PrintRecorder failing;
        failing.failNext = true;
        print::PrintSession s(print::destinationFor(QStringLiteral("PDF"), QStringLiteral("x")));
        const report::ReportError e = printPages(s, fromReport ? build(reportKind(), withLines(0)) : job);
        EXPECT_EQ(e.failure, report::ReportFailure::PrintFailed) << fromReport;
        EXPECT_EQ(e.path, fromReport ? kReportPath : QString()) << fromReport;
        EXPECT_TRUE(failing.actions.empty());
    }
}
