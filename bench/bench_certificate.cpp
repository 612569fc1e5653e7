// The general diagnosis certificate's whole operations over the large data folder: the hand-over sequence, a
// save, a load and a print of one page to PDF; and the certificate stores (bench_stores.cpp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "BenchMain.h"
#include "FrmDiagnose2.h"
#include "LargeFolder.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/print/PrintSession.h"
#include "platform/system/OffscreenDefault.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"

using namespace qel;
using namespace qel::cert;

namespace {

FrmDiagnose2& form() {
    static auto* f = [] {
        auto* w = new FrmDiagnose2;
        w->setControlText(Ref::mask(0), bench::busyPatient());
        w->DiagMask_Enter(0);
        return w;
    }();
    return *f;
}

// New sheet, patient block, visit list, next number, chart diagnoses, then the look-up of the proposed number.
void HandOver(benchmark::State& s) {
    FrmDiagnose2& f = form();
    for (auto _ : s) {
        f.New_Sheet();
        f.setControlText(Ref::mask(0), bench::busyPatient());
        f.DiagMask_Enter(0);
        f.DiagMask_Enter(1);
    }
}

void Save(benchmark::State& s) {
    FrmDiagnose2& f = form();
    f.setControlText(Ref::mask(1), QStringLiteral("19990001"));
    const QString key = QStringLiteral("1999000102");
    for (auto _ : s) {
        f.Set_Diag_Buffer();
        benchmark::DoNotOptimize(Save_Record(table_col::Diagnose, key, Diagnose_Db_Path, 1, SaveMode::InsertOrUpdate, false));
    }
}

void Load(benchmark::State& s) {
    FrmDiagnose2& f = form();
    for (auto _ : s) f.Find_Diag_Buffer(QStringLiteral("1999000102"));
}

void PrintPage(benchmark::State& s) {
    FrmDiagnose2& f = form();
    for (const PrintCell& c : f.spec().printCells) f.PrintSpread().setText(c.col, c.row, c.value(f));
    const QString file = QDir::tempPath() + QStringLiteral("/qel-bench-print.pdf");
    for (auto _ : s) {
        print::PrintSession session(print::PrintDestination{{}, file, {}});
        session.printSheet(f.PrintSpread());
        session.finish();
    }
}

BENCHMARK(HandOver)->Name("hand-over: new sheet to ready")->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Name("save of a certificate")->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Name("load of a certificate")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPage)->Name("one page to PDF")->Unit(benchmark::kMillisecond);

}  // namespace

namespace qel::bench {
void registerStoreBenchmarks();  // bench_stores.cpp
}

int main(int argc, char** argv) {
    sys::preferOffscreenPlatform();
    QApplication app(argc, argv);
    bench::openLargeFolder();
    Clear_All_Buffers();
    bench::registerStoreBenchmarks();
    return bench::runBenchmarks(argc, argv);
}
