// The certificate stores over the large data folder: a save (of a loaded certificate), a load and the list of a
// kind for each store, beside the bare SQLite statements that do the same work; and the List tab of the general
// certificate filled from its store.
#include <benchmark/benchmark.h>

#include <QStringList>

#include <functional>
#include <memory>

#include "BareQuery.h"
#include "BareRecord.h"
#include "BufferedStore.h"
#include "FieldStore.h"
#include "FrmDiagnose2.h"
#include "PerControlStore.h"
#include "RowSetStore.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/sheet/Sheet.h"

using namespace qel;
using namespace qel::cert;
using qel::bench::Bare;

namespace {

// Four digits of year and four of number: the bare statements bind it split, as "1999" and "0001",
// while record keys join it with the kind, as in "1999000102".
const QString kNumber = QStringLiteral("19990001");  // a year the folder's certificates leave free
const QString kChart = QStringLiteral("000007");

// A kind's store with a certificate of its own, and the bare statements of its operations.
struct Subject {
    std::unique_ptr<CertificateStore> store;
    CertKey key;
    SheetValues values;
    // Each pair is a statement and the texts for its question marks, in their order; the
    // statements run in the order they stand here.
    std::vector<std::pair<QByteArray, std::vector<QByteArray>>> saveSql;  // in one transaction
    std::vector<std::pair<QByteArray, std::vector<QByteArray>>> loadSql;
    QByteArray listSql;
};

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// The fields of a map and the texts a snapshot gives them.
SheetValues valuesOf(const FieldMap& map) {
    SheetValues v;
    for (const FieldMapEntry& f : map) {
        // An option takes a choice by its index instead of a text, so it goes through choose and
        // not set.
        if (f.ref.ctl == Ctl::Option) v.choose(f.ref.index, 1);
        else v.set(f.ref, f.ref.ctl == Ctl::Mask ? QStringLiteral("19850107") : QStringLiteral("값"));
    }
    // Comes after the loop so that the chart number wins: a map with mask 0 first gets "19850107"
    // there and ends with "000007", the same chart as in the key.
    v.set(Ref::mask(0), kChart);
    return v;
}

// The bare work of a store keeping one record by key: its seek and update, its read.
void oneRecord(Subject& x, const FieldMap& written, const QString& key) {
    // The save statements are made from x.values, so a caller must fill the values before it calls
    // this; the load needs the key alone.
    x.saveSql = bench::recordSave(written, x.values, key);
    x.loadSql = bench::recordLoad(key);
}

Subject& buffered() {
    // Built on the first call and kept to the end of the program, so the benchmarks of this store
    // and their bare twins work on one and the same certificate.
    static Subject s = [] {
        Subject b;
        FieldMap map = FrmDiagnose2::kindSpec().fields;
        b.store = std::make_unique<BufferedStore>(QStringLiteral("02"), map);
        b.key = {kChart, kNumber, QStringLiteral("02")};
        b.values = valuesOf(map);
        // the record buffer writes every field of the table
        FieldMap all;
        forEachFieldSpec(table_col::Diagnose, [&all](int, const FieldSpec& f) {
            static std::vector<QByteArray> names;
            // The map entries hold pointers to these characters, so the names are static to
            // outlive the lambda. Growth of the vector moves the QByteArray objects but not their
            // character data, and pointers taken earlier stay valid.
            names.push_back(f.name.toLatin1());
            // "Key" is left out because the record's key is handed over separately below. The
            // entries all refer to text 0, so the bare save draws on that one control for the
            // whole record.
            if (f.name != u"Key") all.push_back({names.back().constData(), Ref::text(0), f.isText() ? Conv::Text : Conv::Number, u""});
        });
        // The key is the number followed by the kind: "19990001" and "02" give "1999000102".
        oneRecord(b, all, kNumber + QStringLiteral("02"));
        b.listSql = "SELECT tt43, tt10, tt2, Yy, \"No\" FROM Diagnose WHERE Sw = '02' ORDER BY tt10";
        return b;
    }();
    return s;
}

Subject& field() {
    static Subject s = [] {
        Subject f;
        FieldStoreSpec spec;
        spec.sw = QStringLiteral("14");
        static std::vector<QByteArray> names;
        // The name of field i lies at index i - 1. The vector is static because the entries made
        // below keep pointers into its strings after the lambda has returned.
        for (int i = 1; i <= 45; ++i) names.push_back(QStringLiteral("tt%1").arg(i).toLatin1());
        // Fields 11 to 30 become rows 1 to 20 of a sheet, so tt11 is row 1 and tt30 is row 20; the
        // others are text boxes with the field's own number. Field 10 is skipped here and added
        // after the loop as mask 0, where valuesOf puts the chart number.
        for (int i = 1; i <= 45; ++i)
            if (i != 10) spec.fields.push_back({names[static_cast<size_t>(i - 1)].constData(), i > 10 && i <= 30 ? Ref::cell(1, i - 10, 1) : Ref::text(i), Conv::Text, u""});
        spec.fields.push_back({"tt10", Ref::mask(0), Conv::Text, u"챠트번호"});
        spec.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, -1, ListOrder::Number, ListOrder::Number, 50, 50}};
        f.values = valuesOf(spec.fields);
        oneRecord(f, spec.fields, kNumber + QStringLiteral("14"));
        f.store = std::make_unique<FieldStore>(spec);
        f.key = {kChart, kNumber, QStringLiteral("14")};
        // Reads the fields named in the store's list part, for the same kind and in order of
        // number, so both sides list the same certificates.
        f.listSql = "SELECT tt41, tt10, tt1, Yy, \"No\" FROM Diagnose WHERE Sw = '14' ORDER BY \"No\"";
        return f;
    }();
    return s;
}

Subject& pages() {
    static Subject s = [] {
        Subject p;
        RowSetSpec spec;
        spec.sw = QStringLiteral("10");
        spec.header = {{"tt1", Ref::text(0), Conv::Text, u""}, {"tt10", Ref::mask(0), Conv::Text, u""}, {"tt31", Ref::text(1), Conv::Text, u""},
                       {"tt32", Ref::text(2), Conv::Text, u""}, {"tt33", Ref::text(3), Conv::Text, u""}, {"tt36", Ref::mask(2), Conv::Text, u""},
                       {"tt41", Ref::date(0), Conv::Text, u""}};
        static const char* const lines[] = {"tt11", "tt12", "tt13", "tt14", "tt15", "tt16", "tt17", "tt18", "tt19", "tt20",
                                            "tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27", "tt28", "tt29", "tt30"};
        // Twenty line fields make a page of twenty lines, which is why the 60 lines set below fill
        // three pages.
        spec.lineFields.assign(std::begin(lines), std::end(lines));
        spec.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, 0}};
        p.values = valuesOf(spec.header);
        p.values.setRows(0, 60);
        for (int line = 1; line <= 60; ++line) p.values.set(Ref::cell(0, line, 1), QStringLiteral("수술 소견 %1").arg(line));
        // Removes the pages already stored under this number, so that the inserts replace the
        // certificate; without it a repeated save would add its pages again or collide with them.
        p.saveSql = {{"DELETE FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ?", {"10", "1999", "0001"}}};
        // The order of these columns, then the header's, then the lines', must be that of the
        // values gathered for each page below: 5 + 7 + 20 = 32 columns, with one question mark for
        // each.
        QStringList fields{QStringLiteral("\"Key\""), QStringLiteral("Yy"), QStringLiteral("\"No\""), QStringLiteral("Sw"), QStringLiteral("tn1")};
        for (const FieldMapEntry& f : spec.header) fields << QString::fromLatin1(f.field);
        for (const char* f : lines) fields << QString::fromLatin1(f);
        const QByteArray insert = utf8(QStringLiteral("INSERT INTO Diagnose (%1) VALUES (%2)")
                                           .arg(fields.join(u','), QStringList(fields.size(), QStringLiteral("?")).join(u',')));
        for (int page = 0; page < 3; ++page) {
            // The page number, counted from 0, is part of the key and also stands in tn1: the
            // second page has the key "1999000110^1" and tn1 = 1.
            std::vector<QByteArray> v{utf8(kNumber + QStringLiteral("10^") + QString::number(page)), "1999", "0001", "10", QByteArray::number(page)};
            for (size_t i = 0; i < spec.header.size(); ++i) v.push_back("값");
            // The lines are numbered through the whole certificate: page 0 takes 1 to 20, page 1
            // starts at 1 * 20 + 1 = 21, and page 2 ends at 60.
            for (int k = 1; k <= 20; ++k) v.push_back(utf8(QStringLiteral("수술 소견 %1").arg(page * 20 + k)));
            p.saveSql.push_back({insert, v});
        }
        p.store = std::make_unique<RowSetStore>(spec);
        p.key = {kChart, kNumber, QStringLiteral("10")};
        // One row comes back per page, and tn1 puts them in page order.
        p.loadSql = {{"SELECT * FROM Diagnose WHERE Yy = ? AND \"No\" = ? AND Sw = ? ORDER BY tn1", {"1999", "0001", "10"}}};
        // Only the first page is asked for, so a certificate of three pages is listed once.
        p.listSql = "SELECT tt41, tt10, tt1, Yy, \"No\" FROM Diagnose WHERE Sw = '10' AND tn1 = 0 ORDER BY \"No\"";
        return p;
    }();
    return s;
}

Subject& perControl() {
    static Subject s = [] {
        Subject c;
        PerControlSpec spec;
        spec.sw = QStringLiteral("25");
        spec.masks = 5;
        spec.texts = 20;
        spec.options = {{0, 0}, {0, 1}};
        // Text 1 holds the name, so its value "글 1" is also what the bare insert puts into Name_T
        // of DiagHead.
        spec.nameBox = Ref::text(1);
        spec.issueDate = Ref::date(0);
        for (int i = 0; i < 5; ++i) c.values.set(Ref::mask(i), QStringLiteral("8501071234567"));
        for (int i = 0; i < 20; ++i) c.values.set(Ref::text(i), QStringLiteral("글 %1").arg(i));
        // Set with dashes here, while the bare head row holds the same day as "19990615".
        c.values.set(Ref::date(0), QStringLiteral("1999-06-15"));
        c.values.choose(0, 0);
        // These four values are bound to the four conditions of the clause below and open each
        // inserted row, so their order must be kept the same in all three places.
        const std::vector<QByteArray> key{"25", utf8(kChart), "1999", "0001"};
        const QByteArray where = " WHERE DiagIndex_I = ? AND ChartNo_T = ? AND YYYY_T = ? AND No_T = ?";
        // Clears the certificate from the six tables first, so the inserts that follow meet no
        // earlier rows of this key. The tables that get no new rows are cleared too.
        for (const char* t : {"DiagMask", "DiagText", "DiagSpread", "DiagOption", "DiagCheck", "DiagHead"})
            c.saveSql.push_back({QByteArray("DELETE FROM ") + t + where, key});
        // Puts the key before the given values. The statement has six question marks, four of them
        // for the key, so fields must name exactly two columns and v must hold two values.
        const auto insert = [&](const char* table, const char* fields, std::vector<QByteArray> v) {
            std::vector<QByteArray> all = key;
            all.insert(all.end(), v.begin(), v.end());
            c.saveSql.push_back({QByteArray("INSERT INTO ") + table + " (DiagIndex_I, ChartNo_T, YYYY_T, No_T, " + fields + ") VALUES (?, ?, ?, ?, ?, ?)", all});
        };
        insert("DiagHead", "Ymd_T, Name_T", {"19990615", "글 1"});
        for (int i = 0; i < 5; ++i) insert("DiagMask", "Index_I, Value_T", {QByteArray::number(i), "8501071234567"});
        for (int i = 0; i < 20; ++i) insert("DiagText", "Index_I, Value_T", {QByteArray::number(i), utf8(QStringLiteral("글 %1").arg(i))});
        // One row per option: the chosen one, index 0, is stored as -1 and the other as 0, which
        // agrees with choose(0, 0) above. With it the save comes to 6 deletes and 1 + 5 + 20 + 2 =
        // 28 inserts.
        for (int i = 0; i < 2; ++i) insert("DiagOption", "Index_I, Value_I", {QByteArray::number(i), i == 0 ? "-1" : "0"});
        c.loadSql = {{QByteArray("SELECT Ymd_T FROM DiagHead") + where, key}};
        for (const char* t : {"DiagMask", "DiagText"}) c.loadSql.push_back({QByteArray("SELECT Index_I, Value_T FROM ") + t + where, key});
        c.loadSql.push_back({QByteArray("SELECT Index_I, Row_I, Col_I, Value_T FROM DiagSpread") + where, key});
        c.loadSql.push_back({QByteArray("SELECT Index_I, Value_I FROM DiagOption") + where, key});
        c.store = std::make_unique<PerControlStore>(spec);
        c.key = {kChart, kNumber, QStringLiteral("25")};
        // The head row carries the date, chart and name, so the list needs this one table and no
        // join.
        c.listSql = "SELECT Ymd_T, ChartNo_T, Name_T, YYYY_T, No_T FROM DiagHead WHERE DiagIndex_I = 25 ORDER BY YYYY_T, No_T";
        return c;
    }();
    return s;
}

using SubjectOf = Subject& (*)();

using qel::bench::runBare;

void Save(benchmark::State& s, SubjectOf of) {
    // Fetched before the loop, so building the subject is not timed. Its certificate was stored
    // before registration, so what is measured is writing over an existing one.
    Subject& x = of();
    for (auto _ : s) {
        const SaveResult r = x.store->save(x.key, x.values, SaveMode::InsertOrUpdate);
        if (r.failed()) s.SkipWithError(r.error.description.toUtf8().constData());
    }
}
void SaveBare(benchmark::State& s, SubjectOf of) {
    Subject& x = of();
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path, true);
        // Takes the write lock at once instead of at the first change. One transaction around the
        // statements means one commit to disk; without it SQLite would commit after each of them.
        b.run("BEGIN IMMEDIATE", {});
        runBare(b, x.saveSql);
        b.run("COMMIT", {});
    }
}
void Load(benchmark::State& s, SubjectOf of) {
    Subject& x = of();
    for (auto _ : s) {
        // A new, empty set of values for each pass, so nothing from the last load is left in it.
        SheetValues v;
        // The certificate is there because registerStoreBenchmarks saved it; a load that misses
        // marks the benchmark as failed, since its time would mean nothing.
        if (!x.store->load(x.key, v).found) s.SkipWithError("not found");
    }
}
void LoadBare(benchmark::State& s, SubjectOf of) {
    Subject& x = of();
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path);
        runBare(b, x.loadSql);
    }
}
void List(benchmark::State& s, SubjectOf of) {
    Subject& x = of();
    ListRows rows;
    for (auto _ : s) x.store->list({}, rows);
    s.counters["rows"] = static_cast<double>(rows.size());
}
void ListBare(benchmark::State& s, SubjectOf of) {
    Subject& x = of();
    int rows = 0;
    for (auto _ : s) {
        Bare b(Diagnose_Db_Path);
        // Assigned and not added up, so the counter gives the rows of one listing.
        rows = b.run(x.listSql.constData(), {});
    }
    s.counters["rows"] = rows;
}

// The List tab of the general certificate: its store's rows into the list sheet.
void ListTab(benchmark::State& s) {
    Subject& x = buffered();
    sheet::Sheet list(4, 10);
    ListRows rows;
    for (auto _ : s) {
        // Reading the list and filling the sheet are timed together; the time of the buffered
        // store's own list benchmark, taken off, leaves about what the sheet costs.
        x.store->list({}, rows);
        fillListSheet(list, rows);
    }
    s.counters["rows"] = list.maxRows();
}

void registerStore(const char* name, SubjectOf of) {
    const std::string n(name);
    // The subject's function is passed on as an extra argument, so one benchmark function serves
    // all four stores and only the name tells them apart, as in "field store (14): save".
    benchmark::RegisterBenchmark((n + ": save").c_str(), Save, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + ": save/bare").c_str(), SaveBare, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + ": load").c_str(), Load, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + ": load/bare").c_str(), LoadBare, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + ": list").c_str(), List, of)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + ": list/bare").c_str(), ListBare, of)->Unit(benchmark::kMillisecond);
}

}  // namespace

namespace qel::bench {

// Called by the program's main once the data folder is open: stores a certificate of each subject, then registers.
void registerStoreBenchmarks() {
    // Builds the four subjects now and stores their certificates, which the load benchmarks must
    // find and the lists count.
    for (SubjectOf of : {&buffered, &field, &pages, &perControl}) {
        Subject& x = of();
        const SaveResult r = x.store->save(x.key, x.values, SaveMode::InsertOrUpdate);
        // Ends the program, because later results would be measured without the certificate they
        // rely on.
        if (r.failed()) qFatal("%s", qPrintable(r.error.description));
    }
    registerStore("buffered store (02)", &buffered);
    registerStore("field store (14)", &field);
    registerStore("row-set store, pages (10)", &pages);
    registerStore("per-control store (25)", &perControl);
    // Takes no subject: ListTab goes to the buffered store by itself.
    benchmark::RegisterBenchmark("List tab of kind 02 filled", ListTab)->Unit(benchmark::kMillisecond);
}

}  // namespace qel::bench
