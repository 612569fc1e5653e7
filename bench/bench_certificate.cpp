// The certificate screens' whole operations over the large data folder: the hand-over sequence of the general
// diagnosis certificate and of the direct kinds 12, 13 and 14, a save, a load and a print of one page to PDF; kind
// 14's hand-over, save, load and list beside the bare statements of the same work; and the certificate stores
// (bench_stores.cpp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "BareRecord.h"
#include "BenchMain.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose13.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose2.h"
#include "LargeFolder.h"
#include "core/chart/ChartDb.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/print/PrintSession.h"
#include "platform/system/OffscreenDefault.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"

using namespace qel;
using namespace qel::cert;
using qel::bench::Bare;

namespace {

// A kind's screen with the busy patient entered, made once.
template <class Form>
Form& screen() {
    static auto* f = [] {
        auto* w = new Form;
        w->setControlText(Ref::mask(0), bench::busyPatient());
        w->DiagMask_Enter(0);
        return w;
    }();
    return *f;
}

FrmDiagnose2& form() { return screen<FrmDiagnose2>(); }

// New sheet, patient block, visit list, next number, chart diagnoses, then the look-up of the proposed number (a
// kind kept by chart number loads its page in the chart-number Enter).
template <class Form>
void HandOver(benchmark::State& s) {
    Form& f = screen<Form>();
    for (auto _ : s) {
        f.New_Sheet();
        f.setControlText(Ref::mask(0), bench::busyPatient());
        f.DiagMask_Enter(0);
        if (f.spec().numbered) f.DiagMask_Enter(1);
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

// -- the treatment confirmation (kind 14), each beside the bare statements of the same work

const QString k14 = QStringLiteral("19980001");  // a year the folder's certificates leave free
const QByteArray kList14 = "SELECT tt41, tt10, tt1, Yy, \"No\" FROM Diagnose WHERE Sw = '14' ORDER BY \"No\"";

// The screen showing the busy patient's certificate stored under k14.
FrmDiagnose14& form14() {
    FrmDiagnose14& f = screen<FrmDiagnose14>();
    static const bool stored = [&f] {
        f.setControlText(Ref::mask(1), k14);
        for (int r = 1; r <= 10; ++r) f.DiagSpread(FrmDiagnose14::kRemarks).setText(1, r, QStringLiteral("특기사항 %1줄").arg(r));
        const SaveResult r = f.store().save(f.certKey(), f.snapshot(), SaveMode::InsertOrUpdate);
        if (r.failed()) qFatal("%s", qPrintable(r.error.description));
        return true;
    }();
    (void)stored;
    f.setControlText(Ref::mask(1), k14);
    return f;
}

// The statements of the hand-over: the list of the new sheet, the patient, the visits, the next number, the chart's
// record of the month (its latest day first) and the look-up of the proposed number.
void HandOver14Bare(benchmark::State& s) {
    const QByteArray chart = bench::busyPatient().toUtf8();
    const QString issue = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QByteArray proposed = (Set_Next_Diag_No(issue, QStringLiteral("14")).yearNo + QStringLiteral("14")).toUtf8();
    const QString month = chartDbPath(issue.mid(2, 2) + issue.mid(5, 2));
    for (auto _ : s) {
        {
            Bare d(Diagnose_Db_Path);
            d.run(kList14.constData(), {});
        }
        {
            Bare p(Person_Db_Path);
            p.run("SELECT * FROM Person WHERE Code = ?", {chart});
        }
        bench::bareVisitList(chart);
        {
            Bare d(Diagnose_Db_Path);
            bench::bareNextNumber(d, "14", issue.left(4).toUtf8());
        }
        {
            Bare c(month);
            c.run("SELECT MAX(YMD) FROM disday WHERE \"key\" LIKE ? ESCAPE '\\'", {chart + "^01%"});
            c.run("SELECT * FROM disday WHERE \"key\" = ?", {chart + "^01^"});
        }
        Bare d(Diagnose_Db_Path);
        bench::runBare(d, bench::recordLoad(QString::fromUtf8(proposed)));
    }
}

void Save14(benchmark::State& s) {
    FrmDiagnose14& f = form14();
    for (auto _ : s) benchmark::DoNotOptimize(f.store().save(f.certKey(), f.snapshot(), SaveMode::InsertOrUpdate));
}
void Save14Bare(benchmark::State& s) {
    FrmDiagnose14& f = form14();
    const bench::Statements save = bench::recordSave(f.spec().fields, f.snapshot(), k14 + QStringLiteral("14"));
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path, true);
        b.run("BEGIN IMMEDIATE", {});
        bench::runBare(b, save);
        b.run("COMMIT", {});
    }
}

// The number's look-up: the record read and put on the screen.
void Load14(benchmark::State& s) {
    FrmDiagnose14& f = form14();
    for (auto _ : s) f.findCertificate();
}
void Load14Bare(benchmark::State& s) {
    const bench::Statements load = bench::recordLoad(k14 + QStringLiteral("14"));
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path);
        bench::runBare(b, load);
    }
}

// The List tab: every certificate of the kind into the list sheet.
void List14(benchmark::State& s) {
    FrmDiagnose14& f = form14();
    ListRows rows;
    for (auto _ : s) {
        f.store().list({}, rows);
        fillListSheet(f.DiagListSpread(), rows);
    }
    s.counters["rows"] = static_cast<double>(rows.size());
}
void List14Bare(benchmark::State& s) {
    int rows = 0;
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path);
        rows = b.run(kList14.constData(), {});
    }
    s.counters["rows"] = rows;
}

BENCHMARK(HandOver<FrmDiagnose2>)->Name("hand-over: new sheet to ready")->Unit(benchmark::kMillisecond);
BENCHMARK(HandOver<FrmDiagnose12>)->Name("hand-over of kind 12")->Unit(benchmark::kMillisecond);
BENCHMARK(HandOver<FrmDiagnose13>)->Name("hand-over of kind 13")->Unit(benchmark::kMillisecond);
BENCHMARK(HandOver<FrmDiagnose14>)->Name("hand-over of kind 14")->Unit(benchmark::kMillisecond);
BENCHMARK(HandOver14Bare)->Name("hand-over of kind 14/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Save14)->Name("save of kind 14")->Unit(benchmark::kMillisecond);
BENCHMARK(Save14Bare)->Name("save of kind 14/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Load14)->Name("load of kind 14")->Unit(benchmark::kMillisecond);
BENCHMARK(Load14Bare)->Name("load of kind 14/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(List14)->Name("List tab of kind 14")->Unit(benchmark::kMillisecond);
BENCHMARK(List14Bare)->Name("List tab of kind 14/bare")->Unit(benchmark::kMillisecond);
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
