// Loading layout files: the shipped general certificate's print layout, and 64 KB files made to cost the most the
// reader allows (statements over the whole of the largest sheet, a statement for every column of it, ranges of
// every row of the longest sheet). Each stays well under a second.
#include <benchmark/benchmark.h>

#include <QFile>

#include <functional>

#include "platform/sheet/LayoutFile.h"

namespace {

constexpr qsizetype kFileBytes = 64 * 1024;

// Lines after a header, repeated up to 64 KB.
QByteArray filled(const QByteArray& head, const std::function<QByteArray(int)>& line) {
    QByteArray out = head;
    for (int i = 0; out.size() < kFileBytes; ++i) out += line(i);
    return out.left(kFileBytes);
}

void load(benchmark::State& s, const QByteArray& text) {
    for (auto _ : s) {
        qel::sheet::Sheet sheet;
        benchmark::DoNotOptimize(qel::sheet::parseLayout(text, sheet));
    }
    s.SetBytesProcessed(s.iterations() * text.size());
}

void Shipped(benchmark::State& s) {
    QFile f(QStringLiteral(QEL_SHIPPED_LAYOUT));
    if (!f.open(QIODevice::ReadOnly)) return s.SkipWithError("no shipped layout");
    load(s, f.readAll());
}

void WholeSheetBlocks(benchmark::State& s) {
    load(s, filled("qel-sheet 1\nsheet cols=1999 rows=1999\n",
                   [](int i) { return QByteArrayLiteral("cells 0,0:1999,1999 fore=&H") + QByteArray::number(i) + " text=\"x\"\n"; }));
}

void EveryColumn(benchmark::State& s) {
    load(s, filled("qel-sheet 1\nsheet cols=1999 rows=1999\n", [](int i) {
        return QByteArrayLiteral("cells ") + QByteArray::number(i % 2000) + ",0:" + QByteArray::number(i % 2000) + ",1999 back=&H" +
               QByteArray::number(i) + "\n";
    }));
}

void RowRanges(benchmark::State& s) {
    load(s, filled("qel-sheet 1\nsheet cols=19 rows=199999\n",
                   [](int i) { return QByteArrayLiteral("row 0-199999 height=3 bold=yes size=") + QByteArray::number(i % 100 + 1) + "\n"; }));
}

BENCHMARK(Shipped)->Name("the general certificate's print layout")->Unit(benchmark::kMillisecond);
BENCHMARK(WholeSheetBlocks)->Name("64 KB of blocks over the largest sheet")->Unit(benchmark::kMillisecond);
BENCHMARK(EveryColumn)->Name("64 KB of a block for each column")->Unit(benchmark::kMillisecond);
BENCHMARK(RowRanges)->Name("64 KB of ranges of every row")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
