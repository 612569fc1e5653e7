// The certificate table from 100,000 to 1,000,000 rows: the number proposal, a save and a load take as long
// at every size, and a kind's list grows with the rows it returns, not with the table (the indexes hold). Each
// size has a data folder of its own, made once.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchMain.h"
#include "LargeFolder.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/Sheet.h"

using namespace qel;

namespace {

constexpr int kDiagnose = table_col::Diagnose;
const int kSizes[] = {100'000, 250'000, 500'000, 1'000'000};
const QString kThisYear = QString::number(QDate::currentDate().year());

// Opens the folder for the size given by Arg. The other tables' sizes are set to zero, so the
// certificates are what differs between folders, and the row count in the name keeps them apart:
// 250,000 rows go to qel-bench-scale-250000. Call it before the timed loop, or making the folder
// would be measured.
void use(benchmark::State& s) {
    const int rows = static_cast<int>(s.range(0));
    bench::LargeFolderSize size;
    size.certificates = rows;
    size.visitsPerYear = 0;
    size.chartRowsPerMonth = 0;
    size.diseases = 0;
    size.fees = 0;
    size.postalCodes = 0;
    size.unions = 0;
    size.folder = QStringLiteral("qel-bench-scale-%1").arg(rows);
    bench::openLargeFolder(size);
}

// The proposed number is not stored, so each pass finds the same table and does the same work.
void NextNumber(benchmark::State& s) {
    use(s);
    for (auto _ : s) benchmark::DoNotOptimize(Set_Next_Diag_No(kThisYear + QStringLiteral("-06-15"), QStringLiteral("02")));
}

void Save(benchmark::State& s) {
    use(s);
    // The key is the year, a four-digit number and the two-digit kind: in 2025 it is 2025000102,
    // number 0001 of kind 02.
    const QString key = kThisYear + QStringLiteral("000102");
    // The read gets a copy, so key stays as it is for the saves whatever the read does with its
    // argument.
    QString k = key;
    // The record is read into the table's buffer first, so the saves write a whole certificate and
    // not just tt11. They go over the same key, so the table does not grow from pass to pass.
    Read_Record_B(kDiagnose, k, Diagnose_Db_Path, 1, 0);
    for (auto _ : s) {
        setBufferText(kDiagnose, QStringLiteral("tt11"), QStringLiteral("saved again"));
        if (Save_Record(kDiagnose, key, Diagnose_Db_Path, 1, SaveMode::InsertOrUpdate, false)) s.SkipWithError("save failed");
    }
}

// The key is made anew in each pass, so every read starts from the same text.
void Load(benchmark::State& s) {
    use(s);
    for (auto _ : s) {
        QString key = kThisYear + QStringLiteral("000102");
        if (!Read_Record_B(kDiagnose, key, Diagnose_Db_Path, 1, 0).found) s.SkipWithError("not found");
    }
}

// The rows a list holds: those above its ten spare rows.
int listed(const sheet::Sheet& list) { return list.maxRows() - 10; }

void KindList(benchmark::State& s) {
    use(s);
    sheet::Sheet list(4, 10);
    for (auto _ : s)
        if (Diagnose_List_All(list, QStringLiteral("02"))) s.SkipWithError("list failed");
    s.counters["rows"] = listed(list);
    // Counting rows as items gives a rate per row, which can be compared between sizes even though
    // the list gets longer.
    s.SetItemsProcessed(s.iterations() * listed(list));
}

void PatientKindList(benchmark::State& s) {
    use(s);
    sheet::Sheet list(4, 10);
    for (auto _ : s)
        if (Diagnose_List_CODE(list, QStringLiteral("02"), bench::busyPatient())) s.SkipWithError("list failed");
    s.counters["rows"] = listed(list);
    // At least one item is counted, so the rate does not fall to zero when the patient has no
    // certificate of this kind.
    s.SetItemsProcessed(s.iterations() * std::max(1, listed(list)));
}

// Apply hands each registration here, which turns it into one run per entry of kSizes; use() reads
// the entry back as range(0).
void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(NextNumber)->Name("number proposal")->Apply(sizes);
BENCHMARK(Save)->Name("save of a certificate")->Apply(sizes);
BENCHMARK(Load)->Name("load of a certificate")->Apply(sizes);
BENCHMARK(KindList)->Name("a kind's list, every certificate")->Apply(sizes);
BENCHMARK(PatientKindList)->Name("a kind's list of one patient")->Apply(sizes);

}  // namespace

// No folder is opened here, as each benchmark opens the one of its size through use().
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Clear_All_Buffers();
    return bench::runBenchmarks(argc, argv, bench::Backends::FilesOnly);
}
