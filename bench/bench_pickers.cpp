// The pickers' searches over the large data folder beside their bare queries (the patient finder and the master-data
// pages), and the start-up of the whole program on the demo data folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "BareQuery.h"
#include "BenchMain.h"
#include "DemoFolder.h"
#include "LargeFolder.h"
#include "core/setup/SetupValues.h"
#include "data/DiseaseDictionary.h"
#include "data/FeeSearch.h"
#include "data/PasswordDigest.h"
#include "data/PostalCodes.h"
#include "data/Unions.h"
#include "patient/NameIndex.h"
#include "patient/Payments.h"
#include "patient/WaitingList.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"

using namespace qel;

namespace {

// The result sheet is made once and reused by each pass, so the time holds the search and the
// filling of the sheet, not the making of it.
void NameSearch(benchmark::State& s) {
    sheet::Sheet result(7, 30);
    for (auto _ : s) pickers::searchNameIndex(result, pickers::NameBox::Name, QStringLiteral("환자12"), true);
}
// A Bare is made in each pass, so whatever it costs to set one up for the database is timed along
// with the query. The leading % means an index on Nm cannot narrow the search to a range of names;
// the ORDER BY with LIMIT 301 caps the rows returned, not the rows looked at.
void NameSearchBare(benchmark::State& s) {
    for (auto _ : s)
        bench::Bare(Person_Db_Path).run("SELECT Code, Nm, Id, pNm5, PId, Tel, Addr1, Addr2 FROM Person WHERE Nm LIKE ? ESCAPE '\\' ORDER BY Nm LIMIT 301",
             {QStringLiteral("%환자12%").toUtf8()});
}

// The trigger names the field searched by; the other texts of the criteria stay empty. The bare
// twin puts the same text between % signs, so it matches anywhere in Nmk.
void DiseaseKorean(benchmark::State& s) {
    sheet::Sheet result(5, 10);
    for (auto _ : s) pickers::searchDiseases(result, pickers::DiseaseTrigger::Korean, {false, {}, {}, QStringLiteral("이름 4321"), {}, 0});
}
void DiseaseKoreanBare(benchmark::State& s) {
    const QByteArray p = QStringLiteral("%이름 4321%").toUtf8();
    for (auto _ : s)
        bench::Bare(Setup_Value[22]).run("SELECT Code, MyCode, Nmk, Nme, Kwa FROM Dis WHERE Nmk LIKE ? ESCAPE '\\' ORDER BY Code", {p});
}

// A search by the start of the code. The bare twin binds X123%, with no % in front, so X1234
// matches and AX123 does not.
void DiseaseCode(benchmark::State& s) {
    sheet::Sheet result(5, 10);
    for (auto _ : s) pickers::searchDiseases(result, pickers::DiseaseTrigger::Code, {false, QStringLiteral("X123"), {}, {}, {}, 0});
}
void DiseaseCodeBare(benchmark::State& s) {
    for (auto _ : s)
        bench::Bare(Setup_Value[22]).run("SELECT Code, MyCode, Nmk, Nme, Kwa FROM Dis WHERE Code LIKE ? ESCAPE '\\' ORDER BY Code", {"X123%"});
}

// The finder's lists: the payments of a month of the whole clinic (about 2,500 visits), one patient's payments of
// ten years (ten yearly databases), and a month's waiting list.
const QString kLastYear = QString::number(QDate::currentDate().year() - 1);
// Last year is used because its March is over whatever the day of the run. Run in 2025, the bounds
// are 20240301 and 20240331, both included; written as year, month, day without hyphens, the dates
// sort as text in date order.
void PaymentsMonth(benchmark::State& s) {
    sheet::Sheet list(15, 20);
    for (auto _ : s) pickers::listPayments(list, {.from = kLastYear + QStringLiteral("0301"), .to = kLastYear + QStringLiteral("0331")});
}
// The payments of a year are in a database of their own, whose path is the setting with the year
// put after it. COALESCE makes a missing tn4 or Gb1 count as 0, so such rows stay in; a plain
// comparison with NULL would drop them. One amount above zero is enough for a row to be listed.
void PaymentsMonthBare(benchmark::State& s) {
    for (auto _ : s)
        bench::Bare(Setup_Value[28] + kLastYear)
            .run("SELECT Ymd, Code, Nm, Gb2, Gb5, Gb1, SPrice, TotPrice, BPrice, DC, MPrice, HPrice, IPrice, CPrice, BiPrice FROM List "
                 "WHERE Ymd >= ? AND Ymd <= ? AND COALESCE(tn4, 0) <> 1 AND COALESCE(Gb1, 0) BETWEEN 0 AND 5 AND "
                 "(SPrice > 0 OR TotPrice > 0 OR MPrice > 0 OR HPrice > 0 OR IPrice > 0) ORDER BY Ymd, tn3, Tme",
                 {(kLastYear + QStringLiteral("0301")).toUtf8(), (kLastYear + QStringLiteral("0331")).toUtf8()});
}
void PaymentsPatient(benchmark::State& s) {
    sheet::Sheet list(15, 20);
    const QString to = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The start is a setting written with hyphens; they are taken out of a copy, so the setting
    // keeps its form and both bounds have the yyyyMMdd form. The chart number limits the list to
    // the busy patient, and the range crosses from one yearly database to the next.
    for (auto _ : s) pickers::listPayments(list, {.from = QString(Setup_Value[19]).remove(u'-'), .to = to, .chartNo = bench::busyPatient()});
}
void WaitingMonth(benchmark::State& s) {
    sheet::Sheet list(11, 20);
    for (auto _ : s) pickers::listWaiting(list, {.from = kLastYear + QStringLiteral("0301"), .to = kLastYear + QStringLiteral("0331")});
}

// The master-data pages' searches: the postal codes, the unions and the fees (at most 500 rows).
void PostalAddress(benchmark::State& s) {
    sheet::Sheet result(3, 10);
    for (auto _ : s) pickers::searchPostalCodes(result, pickers::PostalSearch::Address, QStringLiteral("도시 12구"));
}
// The pattern is built before the loop, so its conversion to UTF-8 is not timed.
void PostalAddressBare(benchmark::State& s) {
    const QByteArray p = QStringLiteral("%도시 12구%").toUtf8();
    for (auto _ : s) bench::Bare(Setup_Value[20]).run("SELECT Code, Nm, tt2 FROM Post WHERE \"Nm\" LIKE ? ESCAPE '\\' ORDER BY Code", {p});
}

// This one is a starting point, not a pattern: the bare twin asks for codes from 11500 upwards
// with no upper end and no limit, so its cost is mostly that of the rows returned.
void UnionCodeFrom(benchmark::State& s) {
    sheet::Sheet result(3, 10);
    for (auto _ : s) pickers::searchUnions(result, pickers::UnionTrigger::Code, {false, QStringLiteral("11500"), {}, pickers::kAllUnionClasses});
}
void UnionCodeFromBare(benchmark::State& s) {
    for (auto _ : s) bench::Bare(Johap_Db_Path).run("SELECT Code, Nm, Gb FROM Johap WHERE \"Code\" >= ? ORDER BY Code", {"11500"});
}

void UnionName(benchmark::State& s) {
    sheet::Sheet result(3, 10);
    for (auto _ : s) pickers::searchUnions(result, pickers::UnionTrigger::Name, {false, {}, QStringLiteral("조합 12"), pickers::kAllUnionClasses});
}
void UnionNameBare(benchmark::State& s) {
    const QByteArray p = QStringLiteral("%조합 12%").toUtf8();
    for (auto _ : s) bench::Bare(Johap_Db_Path).run("SELECT Code, Nm, Gb FROM Johap WHERE \"Nm\" LIKE ? ESCAPE '\\' ORDER BY Code", {p});
}

// The text stops after WHERE and is no statement by itself; FeeBare adds a condition, the order
// and the limit.
const char* const kFeeColumns =
    "SELECT Code,YCode5,Nmk5,Nme5,Br1,Br4,Br3,Br2,Br5,Unit,tt1,tt2,tt3,PCode1,PCode2,PCode3,PCode4,PCode5,DCode1,DCode2,DCode3,DCode4,"
    "DCode5,Jk5,price15,price25,price35,price45,price55,tt4 FROM Medi WHERE ";

// The mode and the filled field of the criteria go together in the registrations below: 3 with the
// Korean name, 1 with the code, 5 with own fees alone. The type needs its pickers:: prefix, since
// this function has the same name.
void FeeSearch(benchmark::State& s, int mode, const pickers::FeeSearch& search) {
    sheet::Sheet result(27, 10);
    for (auto _ : s) pickers::Search_Fees(mode, search, result, pickers::fee_target::Fees);
}
void FeeBare(benchmark::State& s, const char* where, std::initializer_list<QByteArray> params) {
    // The statement is put together once, and the string must outlive the loop because each pass
    // takes its c_str(). With the order before the limit, the rows are the first 500 by code, not
    // just some 500.
    const std::string sql = std::string(kFeeColumns) + where + " ORDER BY Code LIMIT 500";
    for (auto _ : s) bench::Bare(Medi_Db_Path).run(sql.c_str(), params);
}

// The whole program, from its start to its main window shown, on the demo clinic.
void Startup(benchmark::State& s) {
    // The program is looked for relative to this executable, so both must stay in their places in
    // the build tree.
    const QString diagnose = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/diagnose/diagnose");
    const QString root = QDir::tempPath() + QStringLiteral("/qel-bench-demo");
    // Setup.db is the sign of a finished demo folder, which later runs use again. Without it,
    // remains are removed first, so that the demo data is made in an empty folder.
    if (!QFile::exists(root + QStringLiteral("/Setup.db"))) {
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // The data root is shared by the whole process. It points at the demo folder just while
        // that is made, and is put back before the failure is looked at, so the other benchmarks
        // keep the large folder on either way out.
        const QString previous = paths::dataRoot();
        paths::setDataRoot(root);
        const QString failure = demo::createDemoFolder();
        paths::setDataRoot(previous);
        if (!failure.isEmpty()) {
            QDir(root).removeRecursively();  // made again next time
            const std::string why = "the demo data folder could not be made: " + failure.toStdString();
            s.SkipWithError(why.c_str());
            return;
        }
    }
    // The child gets this process's environment plus its own data root and the request to exit
    // once its window is shown; without that exit, waitForFinished would run into its time limit.
    // A platform chosen by the caller is kept, and offscreen is the fallback.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QEL_ROOT"), root);
    env.insert(QStringLiteral("QEL_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : s) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(diagnose, {});
        // waitForFinished gives false both when the program cannot be started and when it is still
        // running after 10 seconds. SkipWithError does not leave a range-for loop by itself, so
        // the break is needed to stop the remaining passes.
        if (!p.waitForFinished(10000) || p.exitCode() != 0) {
            s.SkipWithError("diagnose did not start");
            break;
        }
    }
}

// The diary's password digest: what registering or opening a user costs.
void PasswordDigest(benchmark::State& s) {
    // DoNotOptimize keeps the compiler from dropping a result nobody reads.
    for (auto _ : s) benchmark::DoNotOptimize(pickers::makePasswordDigest(QStringLiteral("1234")));
}

BENCHMARK(NameSearch)->Name("name index: similar name")->Unit(benchmark::kMillisecond);
BENCHMARK(NameSearchBare)->Name("name index: similar name/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PaymentsMonth)->Name("payments: a month of the clinic")->Unit(benchmark::kMillisecond);
BENCHMARK(PaymentsMonthBare)->Name("payments: a month of the clinic/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PaymentsPatient)->Name("payments: one patient over ten years")->Unit(benchmark::kMillisecond);
BENCHMARK(WaitingMonth)->Name("waiting list: a month")->Unit(benchmark::kMillisecond);
BENCHMARK(DiseaseKorean)->Name("disease: Korean name contains")->Unit(benchmark::kMillisecond);
BENCHMARK(DiseaseKoreanBare)->Name("disease: Korean name contains/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(DiseaseCode)->Name("disease: code prefix")->Unit(benchmark::kMillisecond);
BENCHMARK(DiseaseCodeBare)->Name("disease: code prefix/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PostalAddress)->Name("postal: address contains")->Unit(benchmark::kMillisecond);
BENCHMARK(PostalAddressBare)->Name("postal: address contains/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(UnionCodeFrom)->Name("union: code from")->Unit(benchmark::kMillisecond);
BENCHMARK(UnionCodeFromBare)->Name("union: code from/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(UnionName)->Name("union: name contains")->Unit(benchmark::kMillisecond);
BENCHMARK(UnionNameBare)->Name("union: name contains/bare")->Unit(benchmark::kMillisecond);
// The second argument (korean, code, own) just labels the captured case, and Name replaces it in
// the output. A bare twin has the same name with /bare at the end.
BENCHMARK_CAPTURE(FeeSearch, korean, 3, {.korean = QStringLiteral("이름 123")})
    ->Name("fee: Korean name contains")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeeBare, korean, "\"Nmk5\" LIKE ? ESCAPE '\\'", {QStringLiteral("%이름 123%").toUtf8()})
    ->Name("fee: Korean name contains/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeeSearch, code, 1, {.code = QStringLiteral("F1")})->Name("fee: code prefix, 500 rows")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeeBare, code, "\"Code\" LIKE ? ESCAPE '\\'", {"F1%"})->Name("fee: code prefix, 500 rows/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FeeSearch, own, 5, {.ownOnly = true})->Name("fee: every class, own fees")->Unit(benchmark::kMillisecond);
// The values are bound in the order of the question marks: -1 to Br1, 1 to tn1. The IS NULL test
// is needed because NULL <> -1 is not true in SQL, and rows without a Br1 would be lost.
BENCHMARK_CAPTURE(FeeBare, own, "(\"Br1\" IS NULL OR \"Br1\" <> ?) AND \"tn1\" = ?", {"-1", "1"})
    ->Name("fee: every class, own fees/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PasswordDigest)->Name("diary password digest")->Unit(benchmark::kMillisecond)->Iterations(3);
// The count is fixed because the automatic choice goes mainly by this process's CPU time, which is
// small while a child does the work. For the same reason the real time is the figure to read.
BENCHMARK(Startup)->Name("diagnose start-up to the main window")->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The BENCHMARK lines register before main, but the bodies run within runBenchmarks, so the folder
// has to be open by then. The application object comes first, as Startup asks it for the
// executable's folder.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::openLargeFolder();
    return bench::runBenchmarks(argc, argv);
}
