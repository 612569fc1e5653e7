// The core services over the large data folder, each beside the bare SQLite queries that do the same work.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include "BareQuery.h"
#include "BareWork.h"
#include "BenchMain.h"
#include "LargeFolder.h"
#include "core/chart/ChartDb.h"
#include "core/chart/ChartHistory.h"
#include "core/numbering/Numbering.h"
#include "core/setup/SetupValues.h"
#include "core/text/MonthText.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;
using qel::bench::Bare;

namespace {

// Today's date, taken once at start-up: NextNumber passes it whole, the bare twin only its first
// four characters, so "2025-03-09" and "2025" ask about the same year.
const QString kIssue = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

void NextNumber(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Set_Next_Diag_No(kIssue, QStringLiteral("02")));
}
void NextNumberBare(benchmark::State& s) {
    const QByteArray year = kIssue.left(4).toUtf8();
    for (auto _ : s) {
        // Made inside the loop, so the cost of building and closing the connection belongs to the
        // measured time.
        Bare b(Diagnose_Db_Path);
        bench::bareNextNumber(b, "02", year);
    }
}

void ListOfAKind(benchmark::State& s) {
    sheet::Sheet list(4, 10);
    for (auto _ : s) Diagnose_List_All(list, QStringLiteral("02"));
    // Takes off the 10 rows the sheet was built with: a sheet that ends at 510 rows reports 500.
    s.counters["rows"] = list.maxRows() - 10;
}
void ListOfAKindBare(benchmark::State& s) {
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path);
        b.run("SELECT tt43, tt10, tt2, Yy, \"No\" FROM Diagnose WHERE Sw = ? ORDER BY tt10", {"02"});
    }
}

void VisitList(benchmark::State& s) {
    sheet::Sheet visits(17, 20);
    for (auto _ : s) Load_Visit_List(visits, bench::busyPatient());
    s.counters["rows"] = visits.maxRows() - 20;
}
void VisitListBare(benchmark::State& s) {
    const QByteArray chart = bench::busyPatient().toUtf8();
    for (auto _ : s) bench::bareVisitList(chart);
}

// The busy patient's visit list, and Chart_Month from it, as the "Chart" tab has them.
const sheet::Sheet& busyVisits() {
    // Built on the first call and then shared by both history benchmarks, which call this before
    // their loops so that loading the visits is not timed.
    static const sheet::Sheet visits = [] {
        sheet::Sheet v(17, 20);
        Load_Visit_List(v, bench::busyPatient());
        Set_Chart_Month(v, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        return v;
    }();
    return visits;
}

// The months the two-year history processes: the start month and those of the eleven before it with a visit.
QStringList twoYearMonths(const sheet::Sheet& visits, const QString& start) {
    QStringList months{start};
    // The added day makes the month a full date, and counting back from a first never hits a month
    // too short for the day. Start "202403" gives 2024-03-01, then 202402 and so on to 202304; the
    // start month is in the list even without a visit.
    QDate m = QDate::fromString(start + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    for (int i = 0; i < 11; ++i) {
        m = m.addMonths(-1);
        const QString yyyymm = m.toString(QStringLiteral("yyyyMM"));
        // The scan ends at the first row that is no visit, so the visits must stand together from
        // row 1 on.
        for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r) {
            if (monthOfDate(visits.text(1, r)) != yyyymm) continue;
            months << yyyymm;
            // One visit is enough; without the break a month with several visits would be listed,
            // and later read, several times.
            break;
        }
    }
    return months;
}

void ChartTwoYears(benchmark::State& s) {
    // Comes before Chart_Month is used below, because the first call of busyVisits is what sets
    // it.
    const sheet::Sheet& visits = busyVisits();
    sheet::Sheet history(9, 500);
    int items = 0;
    for (auto _ : s) {
        const ChartHistoryResult r = Load_Chart_History(history, visits, {2, 0, 0}, Chart_Month, QStringLiteral("01"), bench::busyPatient());
        if (!r.missingMonths.isEmpty()) {
            s.SkipWithError("a month of the history could not be read");
            // SkipWithError does not leave a range-for loop by itself. Items then keeps the count
            // of the last complete run, or 0.
            break;
        }
        items = r.items;
    }
    s.counters["items"] = items;
}
void ChartTwoYearsBare(benchmark::State& s) {
    const QByteArray chart = bench::busyPatient().toUtf8();
    // The months are chosen before the loop, so the bare time covers the database reads and not
    // the search through the visits.
    const QStringList months = twoYearMonths(busyVisits(), Chart_Month);
    int rows = 0;
    for (auto _ : s) {
        // Reset for each pass, so the counter shows the rows of one history and not the sum over
        // the iterations.
        rows = 0;
        for (const QString& m : months) {
            // Each month has a database of its own, named by two digits of year and two of month:
            // "202403" gives "2403".
            Bare b(chartDbPath(m.mid(2, 4)));
            rows += b.run("SELECT * FROM dis WHERE Code = ? ORDER BY Sw", {chart});
            rows += b.run("SELECT * FROM present WHERE Code = ? ORDER BY Code, rowid", {chart});
            rows += b.run("SELECT * FROM slip WHERE Code = ? ORDER BY Code, rowid", {chart});
        }
    }
    s.counters["months"] = static_cast<double>(months.size());
    s.counters["rows"] = rows;
}

// Every field of the certificates' rows read by name, as the certificate screens read them.
void ReadByName(benchmark::State& s) {
    db::DbError e;
    // Opened once outside the loop, so only the query and the reading of its rows are timed.
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    QStringList names;
    db::Query first = database.query(QStringLiteral("SELECT * FROM Diagnose LIMIT 1"));
    for (int i = 0; i < first.columnCount(); ++i) names << first.columnName(i);
    for (auto _ : s) {
        db::Query q = database.query(QStringLiteral("SELECT * FROM Diagnose LIMIT 200"));
        while (q.next())
            for (const QString& name : names) benchmark::DoNotOptimize(q.text(name));
    }
    s.counters["columns"] = static_cast<double>(names.size());
}
void ReadByNameBare(benchmark::State& s) {
    // Stays open across the iterations, as the database in ReadByName does, so the pair compares
    // reading alone.
    Bare b(Diagnose_Db_Path);
    for (auto _ : s) b.run("SELECT * FROM Diagnose LIMIT 200", {});
}

BENCHMARK(NextNumber)->Name("Set_Next_Diag_No")->Unit(benchmark::kMillisecond);
BENCHMARK(NextNumberBare)->Name("Set_Next_Diag_No/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ListOfAKind)->Name("Diagnose_List_All")->Unit(benchmark::kMillisecond);
BENCHMARK(ListOfAKindBare)->Name("Diagnose_List_All/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(VisitList)->Name("Load_Visit_List")->Unit(benchmark::kMillisecond);
BENCHMARK(VisitListBare)->Name("Load_Visit_List/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ChartTwoYears)->Name("Load_Chart_History")->Unit(benchmark::kMillisecond);
BENCHMARK(ChartTwoYearsBare)->Name("Load_Chart_History/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByName)->Name("Query_text_by_name")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByNameBare)->Name("Query_text_by_name/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Must come before the run, since the benchmarks use the database paths and patient of the
    // opened folder.
    bench::openLargeFolder();
    return bench::runBenchmarks(argc, argv);
}
