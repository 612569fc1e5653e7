/*
 * Checks how a patient's chart history is put together on a sheet from monthly databases of
 * diagnoses, slips and notes. A test stores rows through the fixture's helpers, fills the visit
 * sheet where the period depends on it, then calls load() and compares row keys, cell contents and
 * the list of months that could not be read. Visits decide which earlier months are looked at, so
 * they have to be set before load(). The sheets belong to the fixture, so a second load() in one
 * test replaces the first one's result.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "DataFolderTest.h"
#include "core/chart/ChartHistory.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;

// By default the helpers store rows for patient 00123 and Sw 01, the values load() asks for; rows
// stored under another chart number should stay out of the result.
class ChartTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        makeDatabase(23);
        makeSetup();
        messages.clear();
    }
    QString month(const char* yyyymm) {
        const QString m = QString::fromLatin1(yyyymm);
        // For 202612 the setting is Setup_Value[30] followed by 2612. A database file that is not
        // there yet is made here, so merely asking for a month's setting creates it; a test of a
        // missing month must not call this first.
        const QString setting = Setup_Value[30] + m.mid(2, 4);
        if (!db::databaseFile(setting).path.isEmpty() && !QFileInfo::exists(db::databaseFile(setting).path))
            makeDatabase(30, QDate(m.left(4).toInt(), m.mid(4, 2).toInt(), 1));
        return setting;
    }
    void dis(const char* yyyymm, const QStringList& codes, const char* sw = "01") {
        QStringList f{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Sw")};
        QVariantList v{QStringLiteral("00123^") + QString::fromLatin1(sw), QStringLiteral("00123"), QString::fromLatin1(sw)};
        for (int i = 0; i < codes.size(); ++i) {
            // An empty code keeps its place, so the codes after it hold their numbers.
            f << QStringLiteral("Code%1").arg(i + 1) << QStringLiteral("Nm%1").arg(i + 1);
            v << codes[i] << (codes[i].isEmpty() ? QString() : QStringLiteral("name ") + codes[i]);
        }
        // An ASSERT in a void helper ends only the helper; the test itself goes on without the
        // row.
        ASSERT_FALSE(demo::insertRows(month(yyyymm), QStringLiteral("Dis"), f, {v}));
    }
    void slip(const char* ymd, const char* no, std::vector<std::pair<QString, int>> lines, int hidden = 0, const char* chart = "00123") {
        const QString d = QString::fromLatin1(ymd);
        const QString c = QString::fromLatin1(chart);
        QStringList f{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("No"), QStringLiteral("tn2"),
                      QStringLiteral("DefDay")};
        // The key joins chart number, date and slip number, so slip 1 of December 3 has
        // 00123^202612031. The hidden mark goes into tn2.
        QVariantList v{c + u'^' + d + QString::fromLatin1(no), c, d, QString::fromLatin1(no), hidden, QStringLiteral("def")};
        for (size_t i = 0; i < lines.size(); ++i) {
            f << QStringLiteral("Code%1").arg(i + 1) << QStringLiteral("Bun%1").arg(i + 1) << QStringLiteral("Dos%1").arg(i + 1);
            v << lines[i].first << lines[i].second << 1.5;
        }
        ASSERT_FALSE(demo::insertRows(month(d.left(6).toLatin1().constData()), QStringLiteral("Slip"), f, {v}));
    }
    void note(const char* ymd, const QStringList& notes) {
        const QString d = QString::fromLatin1(ymd);
        QStringList f{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("YMD")};
        QVariantList v{QStringLiteral("00123^") + d, QStringLiteral("00123"), d};
        for (int i = 0; i < notes.size(); ++i) {
            f << QStringLiteral("Pre%1").arg(i + 1);
            v << notes[i];
        }
        ASSERT_FALSE(demo::insertRows(month(d.left(6).toLatin1().constData()), QStringLiteral("Present"), f, {v}));
    }
    void visitsOn(const QStringList& dates, const QList<int>& prices = {}) {
        for (int i = 0; i < dates.size(); ++i) {
            visits.setText(1, i + 1, dates[i]);
            // Dates without a price of their own get 1000 and so count as paid; a test that needs
            // an unpaid visit passes 0.
            visits.setText(10, i + 1, QString::number(prices.value(i, 1000)));
        }
    }
    ChartHistoryResult load(int period, int content = 0, int slipClass = 0, const char* start = "202612") {
        // The braces take the slip class before the content, the reverse of this method's
        // parameters. Both are int, so a swap would compile.
        return Load_Chart_History(history, visits, {period, slipClass, content}, QString::fromLatin1(start), QStringLiteral("01"),
                                  QStringLiteral("00123"));
    }
    QStringList keys() {
        QStringList k;
        // A load can leave the sheet with 500 rows, so the first row without a section key ends
        // the list.
        for (int r = 1; r <= history.maxRows() && !history.text(4, r).isEmpty(); ++r) k << history.text(3, r) + u':' + history.text(4, r);
        return k;
    }
    db::Database openMonth(const char* yyyymm) {
        db::DbError e;
        db::Database d = db::Database::open(month(yyyymm), db::OpenMode::ReadWrite, e);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_FALSE(e) << e.description.toStdString();
        return d;
    }
    // Overwrites the first page of a table's rows, as a damaged file or a failing disk would leave it.
    void damage(const char* yyyymm, const char* table) {
        int page = 0;
        int pageSize = 0;
        {
            // The inner block closes the database before its file is written to directly.
            db::Database d = openMonth(yyyymm);
            db::Query root = d.query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                     {QString::fromLatin1(table)});
            ASSERT_TRUE(root.next());
            page = root.value(0).toInt();
            db::Query size = d.query(QStringLiteral("PRAGMA page_size"));
            ASSERT_TRUE(size.next());
            pageSize = size.value(0).toInt();
        }
        QFile file(db::databaseFile(month(yyyymm)).path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page 3 of 4096 bytes starts at 8192. A zeroed page has no
        // valid b-tree type, so reading the table fails while the schema on page 1 stays readable.
        ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize));
        file.write(QByteArray(pageSize, '\0'));
    }
    sheet::Sheet history{9, 1};
    sheet::Sheet visits{17, 30};
};

TEST_F(ChartTest, AMonthsSectionsInDayOrder) {
    dis("202612", {QStringLiteral("J00"), QString(), QStringLiteral("R05")});
    slip("20261203", "1", {{QStringLiteral("AA254"), 1}, {QStringLiteral("TY500"), 12}});
    slip("20261203", "2", {{QStringLiteral("XR1"), 33}});
    note("20261203", {QStringLiteral("기침"), QStringLiteral("^처방")});
    ASSERT_EQ(load(0).items, 8);
    // Day 99 puts the month's diagnoses ahead of its days. A003 is the third code, as the second
    // is empty. Slip 2 gets no B row here, and its lines count from 31, clear of slip 1's numbers.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261299:A001"), QStringLiteral("20261299:A003"), QStringLiteral("20261203:B"),
                                   QStringLiteral("20261203:D001"), QStringLiteral("20261203:D002"), QStringLiteral("20261203:E001"),
                                   QStringLiteral("20261203:E002"), QStringLiteral("20261203:E031")}));
    EXPECT_EQ(history.text(1, 1), QStringLiteral("J00"));
    EXPECT_EQ(history.text(5, 1), QStringLiteral("name J00"));
    EXPECT_EQ(history.foreColor(1, 1), 0xFF0000);
    EXPECT_EQ(history.text(1, 3), QStringLiteral("(,)"));
    EXPECT_EQ(history.backColor(5, 3), 8438015);
    // Rows 4 and 5 are the two notes: the one that begins with ^ gets a different colour.
    EXPECT_EQ(history.foreColor(5, 4), 33023);
    EXPECT_EQ(history.foreColor(5, 5), 0xFF0000);
    EXPECT_EQ(history.text(6, 6), QStringLiteral("1.5"));
    EXPECT_EQ(history.maxRows(), 500);
}

TEST_F(ChartTest, ContentsAndSlipClasses) {
    slip("20261203", "1", {{QStringLiteral("A"), 32}, {QStringLiteral("B"), 33}, {QStringLiteral("C"), 36}});
    slip("20261203", "2", {{QStringLiteral("D"), 12}});
    slip("20261204", "1", {{QStringLiteral("H"), 12}}, 1);  // hidden
    note("20261204", {QStringLiteral("숨김 없음")});
    EXPECT_EQ(load(0, 2).items, 3);  // "증상만": a header per shown slip row, and the note
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261204:D001"), QStringLiteral("20261203:B"), QStringLiteral("20261203:B")}));
    EXPECT_EQ(load(0, 3, 25).items, 3);  // "처방만", class 25: 33 to 36
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261203:B"), QStringLiteral("20261203:E002"), QStringLiteral("20261203:E003")}));
    EXPECT_EQ(load(0, 1).items, 0);  // no diagnoses
    EXPECT_EQ(load(-1).items, 0);
}

TEST_F(ChartTest, PeriodsGoBackOverVisitMonths) {
    // The month is stored as its own diagnosis code, so column 1 of the sheet tells which months
    // were read.
    for (const char* m : {"202612", "202611", "202609", "202601", "202503"}) dis(m, {QString::fromLatin1(m)});
    visitsOn({QStringLiteral("2025-03-10"), QStringLiteral("2026-01-05"), QStringLiteral("2026-09-01"), QStringLiteral("2026-12-01")});
    auto months = [&] {
        QStringList out;
        for (int r = 1; r <= history.maxRows() && !history.text(1, r).isEmpty(); ++r) out << history.text(1, r);
        return out;
    };
    load(0);  // two months: November has no visit
    EXPECT_EQ(months(), QStringList{QStringLiteral("202612")});
    load(1);
    EXPECT_EQ(months(), (QStringList{QStringLiteral("202612"), QStringLiteral("202609"), QStringLiteral("202601")}));
    load(2);  // "2년" covers the same twelve months
    EXPECT_EQ(months(), (QStringList{QStringLiteral("202612"), QStringLiteral("202609"), QStringLiteral("202601")}));
    load(3);
    EXPECT_EQ(months(), (QStringList{QStringLiteral("202612"), QStringLiteral("202609"), QStringLiteral("202601"), QStringLiteral("202503")}));
    load(6);
    EXPECT_EQ(months(), (QStringList{QStringLiteral("202612"), QStringLiteral("202609")}));
}

TEST_F(ChartTest, OneMonthFallsBackToTheFirstPaidVisitAndMissingMonthsAreSkippedUntold) {
    dis("202501", {QStringLiteral("JAN")});
    dis("202503", {QStringLiteral("MAR")});
    visitsOn({QStringLiteral("2024-11-02"), QStringLiteral("2025-01-10"), QStringLiteral("2025-03-04")}, {0, 500, 700});
    // May has no visit and November 2024 has price 0, so January 2025 is taken: the first visit
    // with a price, not the latest one.
    const ChartHistoryResult r = load(4, 0, 0, "202605");
    EXPECT_EQ(r.items, 1);
    EXPECT_EQ(history.text(1, 1), QStringLiteral("JAN"));
    EXPECT_TRUE(r.missingMonths.isEmpty());  // May has no chart database: nothing to tell

    const ChartHistoryResult all = load(3, 0, 0, "202605");  // neither May nor November 2024 has one
    EXPECT_TRUE(all.missingMonths.isEmpty());
    EXPECT_EQ(all.items, 2);

    // a database that is there and cannot be read is named: the history would look whole without it
    QFile junk(db::databaseFile(month("202605")).path);
    // month() has just made a proper database for May; opening it write-only empties it, and the x
    // bytes are no SQLite header.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(load(3, 0, 0, "202605").missingMonths, QStringList{QStringLiteral("202605")});
}

TEST_F(ChartTest, SlipRowsOfThePatientInTheOrderTheyWereStored) {
    slip("20261205", "1", {{QStringLiteral("LATE"), 1}});
    slip("20261204", "1", {{QStringLiteral("OTHER"), 1}}, 0, "00999");
    slip("20261203", "1", {{QStringLiteral("EARLY"), 1}, {QStringLiteral("EARLY2"), 1}});
    EXPECT_EQ(load(0, 3).items, 5);
    // Line numbers follow stored order, not date: December 5 was stored first and has 1, December
    // 3 starts at 31. The other patient's slip between them takes no numbers, or these would be 61
    // and 62.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261205:B"), QStringLiteral("20261205:E001"), QStringLiteral("20261203:B"),
                                   QStringLiteral("20261203:E031"), QStringLiteral("20261203:E032")}));
}

TEST_F(ChartTest, ASlipNumberAnotherProgramWroteTooLargeIsNoFirstSlip) {
    slip("20261205", "1", {{QStringLiteral("LATE"), 1}});
    slip("20261203", "2", {{QStringLiteral("EARLY"), 1}});
    // 9e99 does not fit a 64-bit integer and must not be read as slip number 1, which would give
    // the row a B header. Its line still shows, numbered 31 as the second row stored.
    ASSERT_FALSE(openMonth("202612").execute(QStringLiteral("UPDATE Slip SET \"No\" = '9e99' WHERE YMD = '20261203'")));
    EXPECT_EQ(load(0, 3).items, 3);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261205:B"), QStringLiteral("20261205:E001"), QStringLiteral("20261203:E031")}));
}

TEST_F(ChartTest, AMonthReadInPartIsNamedAndAMissingTableIsNot) {
    dis("202612", {QStringLiteral("J00")});
    slip("20261203", "1", {{QStringLiteral("AA254"), 1}});
    note("20261203", {QStringLiteral("기침")});
    // A dropped table counts as nothing stored, so the month stays off the list; the damaged one
    // below counts as a failed read and puts it there.
    ASSERT_FALSE(openMonth("202612").execute(QStringLiteral("DROP TABLE Present")));
    ChartHistoryResult r = load(0);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("20261299:A001"), QStringLiteral("20261203:B"), QStringLiteral("20261203:E001")}));
    EXPECT_TRUE(r.missingMonths.isEmpty());

    damage("202612", "Slip");
    for (int content : {0, 2, 3}) {  // the slip rows read on the index and by the headers' query
        r = load(0, content);
        EXPECT_EQ(r.missingMonths, QStringList{QStringLiteral("202612")}) << content;
    }
    r = load(0);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("20261299:A001")});  // what could be read stays shown
    EXPECT_TRUE(load(0, 1).missingMonths.isEmpty());                  // the diagnoses alone read whole
}
