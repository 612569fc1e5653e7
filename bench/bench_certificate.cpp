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

// The screen's values taken and stored through the kind's store, over the certificate stored before.
void Save(benchmark::State& s) {
    FrmDiagnose2& f = form();
    f.setControlText(Ref::mask(1), QStringLiteral("19990001"));
    for (auto _ : s) benchmark::DoNotOptimize(f.store().save(f.certKey(), f.snapshot(), SaveMode::InsertOrUpdate));
}

void Load(benchmark::State& s) {
    FrmDiagnose2& f = form();
    f.setControlText(Ref::mask(1), QStringLiteral("19990001"));
    for (auto _ : s) f.findCertificate();
}

void PrintPage(benchmark::State& s) {
    FrmDiagnose2& f = form();
    const PrintJob job = buildPrintJob(f.spec().print, f.snapshot(), f.PrintSpread(), f.printContext(), 1);
    const QString file = QDir::tempPath() + QStringLiteral("/qel-bench-print.pdf");
    for (auto _ : s) {
        print::PrintSession session(print::PrintDestination{{}, file, {}});
        session.printSheet(job.pages.front().sheet);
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
