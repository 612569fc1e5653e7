// What the costliest outside input that is still taken costs: a print layout and a report file at the bounds of a
// file's print (printed to a PDF as a certificate prints); and what a notice page costs before and when it is
// shown: laid out in a run of the program of its own (which bounds what a page may cost) and then in the page
// window's browser, an ordinary page and the largest one the size cap lets through. Each stays within a second or
// two; the shipped general certificate's print is the measure of an ordinary one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>

#include "PageBrowser.h"
#include "notice/LayoutCheck.h"
#include "platform/print/PrintSession.h"
#include "platform/report/ReportFile.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/PrintPages.h"
#include "platform/sheet/SheetView.h"
#include "platform/system/OffscreenDefault.h"

namespace {

using namespace qel;

// Prints the sheet into a PDF of a folder of its own, as a certificate's print does.
void printed(benchmark::State& s, const sheet::Sheet& sheet) {
    const sheet::PrintCost cost = sheet::printCost(sheet, false);
    if (const QString e = sheet::filePrintCostError(cost); !e.isEmpty()) return s.SkipWithError(e.toUtf8().constData());
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : s) {
        print::PrintSession session(print::PrintDestination{{}, dir.filePath(QStringLiteral("%1.pdf").arg(++n)), {}});
        if (!session.printSheet(sheet) || !session.finish()) return s.SkipWithError("the print failed");
    }
    s.counters["pages"] = static_cast<double>(cost.pages);
    s.counters["cells"] = static_cast<double>(cost.cells);
    s.counters["texts"] = static_cast<double>(cost.textCells);
    s.counters["characters"] = static_cast<double>(cost.characters);
}

sheet::Sheet layout(const QByteArray& text) {
    sheet::Sheet sheet;
    sheet::parseLayout(text, sheet);
    sheet.print().useDataMax = false;  // a certificate prints its whole layout
    return sheet;
}

void ShippedForm(benchmark::State& s) {
    QFile f(QStringLiteral(QEL_SHIPPED_LAYOUT));
    if (!f.open(QIODevice::ReadOnly)) return s.SkipWithError("no shipped layout");
    sheet::Sheet form = layout(f.readAll());
    for (int r = 1; r <= form.maxRows(); r += 2) form.setText(4, r, QStringLiteral("홍길동 (00123) 2026-03-01"));
    printed(s, form);
}

// A page of 100 columns of small cells, every 19th row of which holds texts a little too long for their cells.
QByteArray smallCells(const char* header, int rows, int textRows, const char* text) {
    QByteArray f = QByteArray(header) + "\nsheet cols=100 rows=" + QByteArray::number(rows) +
                   " colwidth=2 rowheight=3.1 colheaders=no rowheaders=no\n"
                   "print border=no grid=no colheaders=no rowheaders=no usedatamax=no\n";
    for (int r = 1; r <= textRows; ++r)
        f += "cells 1," + QByteArray::number(r * 19) + ":100," + QByteArray::number(r * 19) + " text=\"" + text + ' ' +
             QByteArray::number(r) + "\" size=9\n";
    return f;
}

// As many texts to fit as a file's print may hold among 100,000 cells on as many pages as a print may have.
void LayoutAtTheBounds(benchmark::State& s) { printed(s, layout(smallCells("qel-sheet 1", 999, 50, "진단서"))); }

// A report as large as a file's print may be: every bound cell filled, the rest of the page's texts its own.
void ReportAtTheBounds(benchmark::State& s) {
    QByteArray f = smallCells("qel-report 1", 980, 30, "확인");
    for (int i = 0; i < 2000; ++i)
        f += "bind " + QByteArray::number(i % 100 + 1) + ',' + QByteArray::number(700 + i / 100) + " slot=" +
             QByteArray::number(i % report::kFormulaSlots) + '\n';
    report::ReportFile file;
    if (const report::ReportParseError e = report::parseReport(f, file); e.failed())
        return s.SkipWithError(e.message.toUtf8().constData());
    report::Formulas formulas;
    for (int slot = 0; slot < report::kFormulaSlots; ++slot) formulas.set(slot, QStringLiteral("f%1").arg(slot), QStringLiteral("값 %1").arg(slot));
    printed(s, report::fillReport(file, formulas));
}

// Shows the design in a grid on screen, as a list or a phrase book shows its layout file.
void shown(benchmark::State& s, const QByteArray& text) {
    sheet::Sheet sheet;
    if (const sheet::LayoutError e = sheet::parseLayout(text, sheet); e.failed()) return s.SkipWithError(e.message.toUtf8().constData());
    for (auto _ : s) {
        sheet::SheetView view(sheet);
        view.resize(800, 600);
        view.show();
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
}

void ViewOfRowHeights(benchmark::State& s) {
    shown(s, "qel-sheet 1\nsheet cols=19 rows=199999\nrow 1-199999 height=3\ncells 1,1:19,199999 text=\"x\"\n");
}
void ViewOfSpans(benchmark::State& s) {
    QByteArray f("qel-sheet 1\nsheet cols=100 rows=100\n");
    for (int i = 0; i < sheet::kMaxLayoutSpans; ++i)
        f += "span " + QByteArray::number(i % 50 * 2 + 1) + ',' + QByteArray::number(i / 50 + 1) + ':' + QByteArray::number(i % 50 * 2 + 2) +
             ',' + QByteArray::number(i / 50 + 1) + '\n';
    shown(s, f);
}
void ViewOfLongTexts(benchmark::State& s) {
    shown(s, "qel-sheet 1\nsheet cols=20 rows=100\ncells 1,1:20,100 text=\"" + QByteArray("가나다 ").repeated(sheet::kMaxLayoutValueChars / 4) +
                 "\"\n");
}

// A notice page of `paragraphs` paragraphs of Korean text and a table of `rows` rows.
QString noticePage(int paragraphs, int rows) {
    return QStringLiteral("<html><body><input type=hidden name=page date=\"2026-03-01\"><h3>공지 사항</h3>") +
           QStringLiteral("<p>진료비 청구 안내와 프로그램 갱신 소식을 알려 드립니다. ").repeated(paragraphs) +
           QStringLiteral("<table border=1>") + QStringLiteral("<tr><td>2026-03-01</td><td>공지 사항 제목</td><td>관리자</td></tr>").repeated(rows) +
           QStringLiteral("</table></body></html>");
}

// Lays the page out as a page is laid out before it may be shown: in a run of the program of its own.
void laidOut(benchmark::State& s, const QString& html) {
    const notice::LayoutProgram program{QStringLiteral(NOTICE_PROGRAM), notice::PageBrowser::pageTextWidth()};
    for (auto _ : s) {
        notice::LayoutCheck check(program);
        bool done = false;
        QObject::connect(&check, &notice::LayoutCheck::finished, [&](const notice::LaidOut& r) {
            done = true;
            if (!r.ok) s.SkipWithError(r.error.toUtf8().constData());
        });
        check.start(html, QDeadlineTimer(20000));
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Shows the page in the page window's browser and lays it out whole, as the window does once it may.
void shownPage(benchmark::State& s, const QString& html) {
    notice::PageBrowser browser;
    browser.resize(notice::kPageBrowserSize);
    browser.show();
    for (auto _ : s) {
        browser.showPage(html, QUrl(QStringLiteral("http://notice.example/")));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(browser.document()->size());
    }
}

void OrdinaryPageLaidOut(benchmark::State& s) { laidOut(s, noticePage(20, 20)); }
void OrdinaryPageShown(benchmark::State& s) { shownPage(s, noticePage(20, 20)); }
// As much text and as many rows as the size cap lets an ordinary page hold.
void LargestPageLaidOut(benchmark::State& s) { laidOut(s, noticePage(24000, 5000)); }
void LargestPageShown(benchmark::State& s) { shownPage(s, noticePage(24000, 5000)); }

BENCHMARK(ShippedForm)->Name("print: the general certificate")->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutAtTheBounds)->Name("print: a print layout at the bounds")->Unit(benchmark::kMillisecond);
BENCHMARK(ReportAtTheBounds)->Name("print: a report file at the bounds")->Unit(benchmark::kMillisecond);
BENCHMARK(ViewOfRowHeights)->Name("view: the longest sheet, each row of its own height")->Unit(benchmark::kMillisecond);
BENCHMARK(ViewOfSpans)->Name("view: the most spans")->Unit(benchmark::kMillisecond);
BENCHMARK(ViewOfLongTexts)->Name("view: the longest texts in every cell")->Unit(benchmark::kMillisecond);
BENCHMARK(OrdinaryPageLaidOut)->Name("notice: an ordinary page laid out in its layout run")->Unit(benchmark::kMillisecond);
BENCHMARK(OrdinaryPageShown)->Name("notice: an ordinary page shown")->Unit(benchmark::kMillisecond);
BENCHMARK(LargestPageLaidOut)->Name("notice: the largest ordinary page laid out in its layout run")->Unit(benchmark::kMillisecond);
BENCHMARK(LargestPageShown)->Name("notice: the largest ordinary page shown")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qel::sys::preferOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
