/*
 * Builds a big, repeatable data folder through the SQLite C API and reuses it while its marker
 * file still matches the wanted sizes. openLargeFolder compares the marker and, on a difference,
 * deletes the folder, has make() fill a new one and writes the marker last. make() creates the
 * settings and databases first, since the Writer that inserts the rows opens existing files only.
 * Each Writer holds one transaction from its construction to the end of its scope. The random
 * draws come from one generator with a fixed seed, passed along in a fixed order.
 */
#include "LargeFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cstdio>
#include <map>

#include "DemoFolder.h"
#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/SupportingIndexes.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"

namespace qel::bench {

namespace {

const int kThisYear = QDate::currentDate().year();

// Six digits with leading zeros: 7 becomes "000007". The patient rows and the random draws both
// count from 1 to the number of patients, so the charts drawn belong to patients that exist.
QString chart(int i) { return QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')); }

void mustSucceed(const db::DbError& e) {
    if (e) qFatal("%s", qPrintable(e.description));
}

// Rows inserted into a database file in one transaction, through one prepared statement per table and field list
// (the SQLite C API alone: the folder is made as files, then copied to a server when the benchmarks want one). Any
// failure ends the program, so that a folder missing rows is never marked ready.
class Writer {
public:
    explicit Writer(const QString& setting) {
        const QByteArray path = db::databaseFile(setting).path.toUtf8();
        if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA synchronous = OFF; BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s: %s", path.constData(), sqlite3_errmsg(db_));
    }
    // The rows are committed here, so a Writer must go out of scope before its rows can be read
    // elsewhere. The statements are finalized first, because sqlite3_close refuses a connection
    // that still has some.
    ~Writer() {
        for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) qFatal("commit: %s", sqlite3_errmsg(db_));
        sqlite3_close(db_);
    }
    // A copy would finalize the statements, commit and close the same connection a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Gives one value per field, in the same order. A statement keeps its bindings through
    // sqlite3_reset, so a value left out would silently repeat the one of the row before; a value
    // too many fails to bind and ends the program. Field names go into the SQL as they are, so
    // callers quote those that need it, such as "Key".
    void row(const QString& table, const QStringList& fields, const QVariantList& values) {
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks.join(u',')).toUtf8();
        // The reference points into the map: null for SQL text not seen before, and then filled in
        // place by the prepare below.
        sqlite3_stmt*& statement = statements_[sql];
        int rc = statement ? SQLITE_OK : sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr);
        // A failed prepare or bind ends the loop and skips the step, so its code reaches the
        // single check below, which lets only SQLITE_DONE pass.
        for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.isNull()) rc = sqlite3_bind_null(statement, i + 1);
            else if (v.typeId() == QMetaType::Double) rc = sqlite3_bind_double(statement, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) rc = sqlite3_bind_int64(statement, i + 1, v.toLongLong());
            else {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take a copy, needed because t is gone before the
                // statement is stepped.
                rc = sqlite3_bind_text(statement, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }

private:
    sqlite3* db_ = nullptr;
    std::map<QByteArray, sqlite3_stmt*> statements_;
};

// The busy patient's slip rows of each month, every line slot filled.
constexpr int kBusySlipRows = 6;

void busySlipRows(Writer& w, const QString& chartNo, const QString& ymd) {
    for (int r = 1; r <= kBusySlipRows; ++r) {
        QStringList fields{QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("\"No\"")};
        QVariantList values{chartNo + u'^' + ymd + QStringLiteral("^busy") + QString::number(r), chartNo, ymd, QString::number(r)};
        for (int n = 1; n <= 30; ++n) {
            for (const char* f : {"Code", "Nm", "Bun", "Dos", "Day", "Yb", "Sw"}) fields << QString::fromLatin1(f) + QString::number(n);
            values << QStringLiteral("C%1").arg(r * 100 + n) << QStringLiteral("처방 %1").arg(n) << 12 + n % 20 << 1.5 << 3 << QStringLiteral("1")
                   << n % 2;
        }
        w.row(QStringLiteral("Slip"), fields, values);
    }
}

// The certificates of ten years: the kinds kept in one `Diagnose` row (the surgery records with a second page now
// and then, the claims with three lines), the per-control certificates of kinds 11 (heads only) and 25 (with the
// rows of their controls).
void writeCertificates(const LargeFolderSize& n, QRandomGenerator& rng) {
    Writer w(Diagnose_Db_Path);
    const char* kinds[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "12", "14", "17", "98"};
    std::map<std::pair<int, int>, int> serial;
    // bounded() leaves out its upper end: with 10 years the draw is 0 to 9, so this year and the
    // nine before it.
    const auto randomYear = [&] { return kThisYear - static_cast<int>(rng.bounded(n.years)); };
    const auto randomChart = [&] { return chart(1 + static_cast<int>(rng.bounded(n.patients))); };
    const QStringList fields{QStringLiteral("\"Key\""), QStringLiteral("Yy"), QStringLiteral("\"No\""), QStringLiteral("Sw"), QStringLiteral("tn1"),
                             QStringLiteral("tt10"), QStringLiteral("tt1"), QStringLiteral("tt2"), QStringLiteral("tt41"), QStringLiteral("tt43"),
                             QStringLiteral("tt11"), QStringLiteral("tt12")};
    // Joins the key from year, number, kind and suffix: page 1 of number 0012 of kind 10 in 2025
    // is "2025001210^1". Records with several rows differ only in the suffix, so each row needs
    // its own.
    const auto row = [&](const QString& kind, int year, const QString& number, const QString& suffix, int tn1, const QString& c) {
        const QString y = QString::number(year);
        w.row(QStringLiteral("Diagnose"), fields,
              {y + number + kind + suffix, y, number, kind, tn1, c, QStringLiteral("환자"), QStringLiteral("환자"), y + QStringLiteral("-06-15"),
               y + QStringLiteral("-06-15"), QStringLiteral("통원 치료 중"), QStringLiteral("경과 관찰")});
    };
    // A counter not used before starts at 0, so the first number is 0001. With the default sizes,
    // 100000 certificates over 15 kinds and 10 years come to about 667 a counter, well within four
    // digits.
    const auto nextNumber = [&](int kind, int year) { return QStringLiteral("%1").arg(++serial[{kind, year}], 4, 10, QChar(u'0')); };
    for (int i = 0; i < n.certificates; ++i) {
        // The draw is a place in the list, not the kind's code: place 11 is kind "12". The counter
        // for these records is kept by that place.
        const int k = static_cast<int>(rng.bounded(static_cast<int>(std::size(kinds))));
        const QString kind = QString::fromLatin1(kinds[k]);
        const int year = randomYear();
        const QString number = nextNumber(k, year);
        const QString c = randomChart();
        if (kind != u"10") {
            row(kind, year, number, {}, 0, c);
            continue;
        }
        // Page 0 is written for each record and page 1 for every third i: 9 gives ^0 and ^1, 10
        // gives ^0 alone.
        for (int page = 0; page <= (i % 3 == 0 ? 1 : 0); ++page) row(kind, year, number, u'^' + QString::number(page), page, c);
    }
    for (int i = 0; i < n.certificates / 50; ++i) {  // claims: three lines each, no chart number
        const int year = randomYear();
        const QString number = nextNumber(20, year);
        for (int line = 1; line <= 3; ++line) row(QStringLiteral("20"), year, number, u'^' + QString::number(line), line, {});
    }
    const QStringList head{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T"),
                           QStringLiteral("Ymd_T"), QStringLiteral("Name_T")};
    // Each of the two kinds gets a fifteenth of the certificate count, 6666 by default. Kind 11
    // stops after its head, while kind 25 goes on to 5 mask, 20 text and 2 option rows under the
    // same four key values.
    for (int kind : {11, 25}) {
        for (int i = 0; i < n.certificates / 15; ++i) {
            const int year = randomYear();
            const QString number = nextNumber(kind, year);
            const QString c = randomChart();
            const QVariantList key{kind, c, QString::number(year), number};
            w.row(QStringLiteral("DiagHead"), head, key + QVariantList{QStringLiteral("%1").arg(year) + QStringLiteral("0615"), QStringLiteral("환자")});
            if (kind != 25) continue;
            const QStringList value{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T"),
                                    QStringLiteral("Index_I"), QStringLiteral("Value_T")};
            for (int m = 0; m < 5; ++m) w.row(QStringLiteral("DiagMask"), value, key + QVariantList{m, m == 0 ? c : QStringLiteral(" ")});
            for (int t = 0; t < 20; ++t) w.row(QStringLiteral("DiagText"), value, key + QVariantList{t, QStringLiteral("글 %1").arg(t)});
            // mid(0, 5) keeps the four key columns and the index and replaces the text value
            // column by the integer one.
            for (int o = 0; o < 2; ++o)
                w.row(QStringLiteral("DiagOption"), value.mid(0, 5) + QStringList{QStringLiteral("Value_I")}, key + QVariantList{o, o == 0 ? -1 : 0});
        }
    }
}

// The order matters: the settings are stored and loaded before Setup_Value is used for paths
// below, and the databases are created before a Writer opens them. A draw added or moved changes
// the random rows after it, so the generation in recorded() has to go up with it.
void make(const LargeFolderSize& n) {
    QRandomGenerator rng(42);
    std::map<int, QString> setup = demo::demoSetupValues(QDate::currentDate());
    // The first day of the oldest year: 10 years counted back from 2026 give 2017-01-01.
    setup[19] = QStringLiteral("%1-01-01").arg(kThisYear - n.years + 1);
    mustSucceed(demo::createSetupDatabase(setup));
    Load_Setup_Value();
    for (int code : {20, 21, 22, 23, 24, 25, 26, 27, 32, 44, 49}) mustSucceed(demo::createDatabaseOf(code));
    Class_Qel_DB_Check().Database_Checking();
    mustSucceed(Ensure_Supporting_Indexes());
    {
        // The braces end the Writer, and with it the transaction, before the next database is
        // filled.
        Writer w(Person_Db_Path);
        for (int i = 1; i <= n.patients; ++i)
            w.row(QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                  {chart(i), QStringLiteral("환자%1").arg(i), QStringLiteral("8001011%1").arg(i % 1000000, 6, 10, QChar(u'0'))});
    }
    {
        Writer w(Dis_Db_Path);
        for (int i = 1; i <= n.diseases; ++i)
            w.row(QStringLiteral("Dis"), {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("Nme")},
                  {QStringLiteral("X%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("질병 이름 %1 번").arg(i), QStringLiteral("disease %1").arg(i)});
    }
    {
        // fees with their current generation: every tenth an own fee, the classes and kinds spread over their lists
        Writer w(Medi_Db_Path);
        // The prices are written as doubles so that row() binds them as real numbers; the first
        // runs from 1000 to 9999.
        for (int i = 1; i <= n.fees; ++i)
            w.row(QStringLiteral("Medi"),
                  {QStringLiteral("Code"), QStringLiteral("Unit"), QStringLiteral("Br1"), QStringLiteral("Br2"), QStringLiteral("Br3"),
                   QStringLiteral("Br4"), QStringLiteral("Br5"), QStringLiteral("Jk5"), QStringLiteral("Nmk5"), QStringLiteral("Nme5"),
                   QStringLiteral("YCode5"), QStringLiteral("price15"), QStringLiteral("price25"), QStringLiteral("price35"),
                   QStringLiteral("tn1"), QStringLiteral("tn2")},
                  {QStringLiteral("F%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("회"), i % 56, 0, i % 28, i % 7, 0,
                   QStringLiteral("20250101"), QStringLiteral("수가 이름 %1 번").arg(i), QStringLiteral("fee %1").arg(i),
                   QStringLiteral("Y%1").arg(i, 6, 10, QChar(u'0')), 1000.0 + i % 9000, 1000.0, 1000.0, i % 10 == 0 ? 1 : 0, 0});
    }
    {
        Writer w(Setup_Value[20]);
        // Steps of 7 within 10000 to 99999: 1 gives 10007, 20000 gives 10000 + 140000 % 90000 =
        // 60000. As 7 shares no factor with 90000, no code comes twice among the first 90000.
        for (int i = 1; i <= n.postalCodes; ++i)
            w.row(QStringLiteral("Post"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("tt2")},
                  {QStringLiteral("%1").arg(10000 + i * 7 % 90000, 5, 10, QChar(u'0')), QStringLiteral("도시 %1구 %2로").arg(i % 97).arg(i),
                   QStringLiteral("P%1").arg(i)});
    }
    {
        Writer w(Johap_Db_Path);
        for (int i = 1; i <= n.unions; ++i)
            w.row(QStringLiteral("Johap"), {QStringLiteral("Code"), QStringLiteral("Gb"), QStringLiteral("Nm")},
                  {QString::number(10000 + i), i % 4, QStringLiteral("조합 %1").arg(i)});
    }
    writeCertificates(n, rng);
    const QString busy = busyPatient();
    for (int yi = 0; yi < n.years; ++yi) {
        const int year = kThisYear - yi;
        mustSucceed(demo::createDatabaseOf(28, QDate(year, 1, 1)));
        // One Writer a year, so each yearly database is committed and closed before the next is
        // created.
        Writer w(Setup_Value[28] + QString::number(year));
        const int months = year == kThisYear ? QDate::currentDate().month() : 12;  // no visits after today's month
        for (int i = 0; i < n.visitsPerYear; ++i) {
            // The busy patient gets visits 0, 100, 200 and so on, 300 a year by default, besides
            // those the random draw may add.
            const bool mine = i % 100 == 0;
            const QString c = mine ? busy : chart(1 + static_cast<int>(rng.bounded(n.patients)));
            // A hundred visits in a row share a month: with 12 months, visit 1234 falls in 1 + 12
            // % 12 = 1, January. Its day is 1 + 1234 % 28 = 3; days stop at 28 so that each date
            // exists in February too.
            const int month = 1 + (i / 100) % months;  // every patient a hundredth, so the busy one visits every month
            const QString ymd = QStringLiteral("%1%2%3").arg(year).arg(month, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
            const int price = 1000 + i % 5000;  // a visit paid, its own share a third
            // The visit's index ends the key, so two visits of one patient on one day stay apart.
            w.row(QStringLiteral("List"),
                  {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("TPrice"), QStringLiteral("TotPrice"),
                   QStringLiteral("BPrice"), QStringLiteral("Gb1"), QStringLiteral("Sw1"), QStringLiteral("Tme")},
                  {ymd + u'^' + c + u'^' + QString::number(i), c, ymd, price, price, price / 3, 1, i % 7 == 0 ? 1 : 9,
                   QStringLiteral("%1:%2").arg(9 + i % 9, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'))});
        }
    }
    for (int m = 0; m < n.years * 12; ++m) {
        // Counts back from the first of the current month, a day each month has. Three months
        // before March 2026 is December 2025, whose database name ends in "2512".
        const QDate month = QDate(kThisYear, QDate::currentDate().month(), 1).addMonths(-m);
        mustSucceed(demo::createDatabaseOf(30, month));
        Writer w(Setup_Value[30] + month.toString(QStringLiteral("yyMM")));
        for (int i = 0; i < n.chartRowsPerMonth; ++i) {
            // The first row of each month goes to the busy patient, so none of the monthly
            // databases is without one.
            const QString c = i == 0 ? busy : chart(1 + static_cast<int>(rng.bounded(n.patients)));
            const QString ymd = month.toString(QStringLiteral("yyyyMM")) + QStringLiteral("%1").arg(1 + i % 28, 2, 10, QChar(u'0'));
            w.row(QStringLiteral("Dis"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("Sw"), QStringLiteral("Code1"),
                                          QStringLiteral("Nm1"), QStringLiteral("Code2"), QStringLiteral("Nm2")},
                  {c + QStringLiteral("^01^") + QString::number(i), c, QStringLiteral("01"), QStringLiteral("J069"), QStringLiteral("URI"),
                   QStringLiteral("I10"), QStringLiteral("HTN")});
            w.row(QStringLiteral("Slip"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("\"No\""),
                                           QStringLiteral("Code1"), QStringLiteral("Nm1"), QStringLiteral("Bun1"), QStringLiteral("Code2"),
                                           QStringLiteral("Nm2"), QStringLiteral("Bun2")},
                  {c + u'^' + ymd + u'^' + QString::number(i), c, ymd, QStringLiteral("1"), QStringLiteral("AA254"), QStringLiteral("재진"), 1,
                   QStringLiteral("TY500"), QStringLiteral("약"), 12});
            w.row(QStringLiteral("Present"), {QStringLiteral("\"Key\""), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Pre1"),
                                              QStringLiteral("Pre2")},
                  {c + u'^' + ymd + u'^' + QString::number(i), c, ymd, QStringLiteral("기침 콧물"), QStringLiteral("^처방")});
            // These keys end in "^busy" and a number, so they cannot meet the "^0" of the row just
            // written.
            if (i == 0) busySlipRows(w, c, ymd);
        }
    }
}

}  // namespace

// Patient 7 has a row of its own only when the folder has at least 7 patients.
QString busyPatient() { return chart(7); }

namespace {

// What the ready marker records: the size and the make-up of the rows, so that a folder made otherwise is made again.
QByteArray recorded(const LargeFolderSize& n) {
    // Compared byte for byte with the marker. A new size field has to be added here, and the
    // generation raised when make() writes other rows for the same sizes; otherwise an old folder
    // would be taken for a current one.
    return QStringLiteral("generation 5: patients %1, certificates %2, years %3, visits a year %4, chart rows a month %5, diseases %6, "
                          "fees %7, postal codes %8, unions %9\n")
        .arg(n.patients)
        .arg(n.certificates)
        .arg(n.years)
        .arg(n.visitsPerYear)
        .arg(n.chartRowsPerMonth)
        .arg(n.diseases)
        .arg(n.fees)
        .arg(n.postalCodes)
        .arg(n.unions)
        .toUtf8();
}

}  // namespace

// Deletes everything below size.folder when the marker differs, so the name must be that of a
// folder used for nothing else.
void openLargeFolder(const LargeFolderSize& size) {
    const QString root = QDir::tempPath() + u'/' + size.folder;
    paths::setDataRoot(root);
    QFile::remove(root + u'/' + db::kServerSettingFile);  // the files, whatever a run stopped midway left
    db::Database::setDefaultBusyTimeout(5000);
    QFile ready(root + QStringLiteral("/ready"));
    const QByteArray wanted = recorded(size);
    // A missing marker reads as empty, which never equals the wanted text, so a folder whose
    // making was cut short is made again.
    const QByteArray found = ready.open(QIODevice::ReadOnly) ? ready.readAll() : QByteArray();
    ready.close();
    if (found != wanted) {
        if (!found.isEmpty()) std::fprintf(stderr, "the benchmark data folder was made for %s", found.constData());
        std::fprintf(stderr, "making the benchmark data folder in %s for %s", qPrintable(root), wanted.constData());
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        make(size);
        // Written only after make() has returned. The flush brings out a write error, such as a
        // full disk, while it can still end the program.
        if (!ready.open(QIODevice::WriteOnly) || ready.write(wanted) != wanted.size() || !ready.flush())
            qFatal("cannot mark %s ready", qPrintable(root));
    }
    // Needed for a reused folder, where make() has not loaded the settings.
    Load_Setup_Value();
}

}  // namespace qel::bench
