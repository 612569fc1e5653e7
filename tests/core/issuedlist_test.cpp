/*
 * Checks which stored certificate rows a search by issue date or chart number returns, and in what
 * form and order. The tests write rows straight into the Diagnose table through store(), then call
 * issuedOn or searchIssued and compare the result with literal expectations. SetUp has to build
 * the folder and run the database check before that, because store() inserts into the database at
 * Diagnose_Db_Path. The inserts, the lock and the searches all go through that global path, so
 * changing it redirects the calls that follow.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <map>
#include <set>

#include "DataFolderTest.h"
#include "core/certlist/IssuedCertificates.h"
#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "platform/db/Database.h"

using namespace qel;

namespace {

// Macros rather than constants, because QStringLiteral(DAY) below needs a string literal at
// compile time.
#define DAY "2026-03-15"
#define OTHER "2026-03-14"

// A stored row: its key, kind, chart number and the fields that are not blank.
struct StoredRow {
    // store() cuts the year and serial out of key but takes sw and chart as given, so a row spells
    // both out.
    const char *key, *sw, *chart;
    std::map<std::string, std::string> fields;
};

QString utf8(const std::string& s) { return QString::fromStdString(s); }

std::string rowsText(const std::vector<IssuedRow>& rows) {
    QStringList out;
    for (const IssuedRow& r : rows) out << QStringList{r.chart, r.name, r.issueDate, r.sw, r.kindText, r.number}.join(u'/');
    return out.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

class IssuedListTest : public qel::testing::OnBothBackends<qel::testing::DataFolderTest> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the folder is used.
        if (IsSkipped() || HasFatalFailure()) return;
        makeCertificateFolder();
        Class_Qel_DB_Check().Database_Checking();
        messages.clear();
    }
    void store(const std::vector<StoredRow>& rows) {
        // tt2 stands among the dates because kind 99 keeps its issue date there, while kind 02
        // keeps the name in it.
        const QStringList dates{QStringLiteral("tt2"), QStringLiteral("tt3"), QStringLiteral("tt41"), QStringLiteral("tt43"),
                                QStringLiteral("tt44")};
        // The first five columns are filled from the key, sw and chart, the rest from the map.
        // This order must therefore match v below and the loop's start at 5.
        QStringList fields{QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"),
                           QStringLiteral("tt10"), QStringLiteral("tt1")};
        fields << dates;
        std::vector<QVariantList> values;
        for (const StoredRow& r : rows) {
            const QString key = utf8(r.key);
            // Key 2026000502 gives Yy 2026 and No 0005. The long key 123456789012313 is cut the
            // same way into 1234 and 5678, hence its listed number 12345678.
            QVariantList v{key, key.left(4), key.mid(4, 4), utf8(r.sw), utf8(r.chart)};
            for (qsizetype i = 5; i < fields.size(); ++i) {
                const auto it = r.fields.find(fields[i].toStdString());
                // A field the row does not name is stored as a single space, not as null. Only the
                // columns in fields are looked up, so a further date column has to be added to
                // dates before a row can use it.
                v << (it != r.fields.end() ? utf8(it->second) : QStringLiteral(" "));
            }
            values.push_back(v);
        }
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"), fields, values));
    }
    std::vector<IssuedRow> search(const IssuedSearch& s) {
        std::vector<IssuedRow> rows;
        const db::DbError e = searchIssued(s, rows);
        EXPECT_FALSE(e) << e.description.toStdString();
        return rows;
    }
    static std::set<std::string> numbers(const std::vector<IssuedRow>& rows) {
        std::set<std::string> n;
        // Year and serial plus the kind give back the key: 20260001 and 02 make 2026000102. Order
        // is lost in the set and is checked separately.
        for (const IssuedRow& r : rows) n.insert((r.number + r.sw).toStdString());
        return n;
    }
};
QEL_ON_BOTH_BACKENDS(IssuedListTest);


TEST_P(IssuedListTest, ADayListsEachCertificateOnceByTheFieldsOfItsKind) {
    // Where a row carries both DAY and OTHER, they sit in different date fields, so reading the
    // wrong field for a kind shows up. Kind 02 goes by tt43 and kind 14 by tt41: 2026000502 is
    // listed, while 2026000414, with DAY in tt43, is not.
    store({
        // kinds and the fields they keep name and issue date in
        {"2026000502", "02", "00105", {{"tt2", "홍길동"}, {"tt43", DAY}, {"tt41", OTHER}}},
        {"2026000314", "14", "00103", {{"tt1", "김영희"}, {"tt41", DAY}, {"tt43", OTHER}}},
        {"2026000798", "98", "00107", {{"tt1", "HONG GILDONG"}, {"tt3", DAY}}},
        {"2026000899", "99", "00108", {{"tt1", "KIM YOUNGHEE"}, {"tt2", DAY}}},
        {"2026000919", "19", "00109", {{"tt1", "이준호"}, {"tt44", DAY}}},
        {"2026001017", "17", "00110", {{"tt1", "박서연"}, {"tt43", DAY}, {"tt41", OTHER}}},
        // the chart page is keyed by a chart number, which may be long
        {"123456789012313", "13", "1234567890123", {{"tt1", "최민수"}, {"tt43", DAY}}},
        // a surgery record of two pages and an after-effect certificate of the older row form: their first rows
        {"2026000110^0", "10", "00101", {{"tt1", "정다은"}, {"tt41", DAY}}},
        {"2026000110^1", "10", "00101", {{"tt1", "정다은"}, {"tt41", DAY}}},
        {"2026000211^0", "11", "00102", {{"tt1", "윤하늘"}, {"tt41", DAY}}},
        {"2026000211^1", "11", "00102", {{"tt1", "윤하늘"}, {"tt41", DAY}}},
        // issued on another day by their own date field
        {"2026000602", "02", "00106", {{"tt43", OTHER}, {"tt41", DAY}}},
        {"2026000414", "14", "00104", {{"tt43", DAY}, {"tt41", OTHER}}},
        // kinds the list never shows
        {"2026000120^1", "20", "00111", {{"tt41", DAY}, {"tt43", DAY}}},
        {"2026000121^1", "21", "00112", {{"tt41", DAY}, {"tt43", DAY}}},
        {"2026000125", "25", "00113", {{"tt41", DAY}, {"tt43", DAY}}},
        {"2026000126", "26", "00114", {{"tt41", DAY}, {"tt43", DAY}}},
    });
    std::vector<IssuedRow> rows;
    ASSERT_FALSE(issuedOn(QStringLiteral(DAY), rows));
    // Chart numbers ascend. The ^0 and ^1 pages of 00101 and of 00102 give one entry each, so the
    // 17 stored rows come down to nine.
    const std::vector<std::vector<std::string>> expected = {
        {"00101", "정다은", DAY, "10", "수술기록부", "20260001"},
        {"00102", "윤하늘", DAY, "11", "후유장애진단서", "20260002"},
        {"00103", "김영희", DAY, "14", "진료확인서", "20260003"},
        {"00105", "홍길동", DAY, "02", "일반진단서", "20260005"},
        {"00107", "HONG GILDONG", DAY, "98", "영문진단서", "20260007"},
        {"00108", "KIM YOUNGHEE", DAY, "99", "영문진단서II", "20260008"},
        {"00109", "이준호", DAY, "19", "심신장애자진단서(시각장애)", "20260009"},
        {"00110", "박서연", DAY, "17", "진료의뢰서(의료보호)", "20260010"},
        {"1234567890123", "최민수", DAY, "13", "신경정신과 차트화면", "12345678"},
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the position in rows.
    ASSERT_EQ(rows.size(), expected.size()) << rowsText(rows);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{rows[i].chart.toStdString(), rows[i].name.toStdString(), rows[i].issueDate.toStdString(),
                                            rows[i].sw.toStdString(), rows[i].kindText.toStdString(), rows[i].number.toStdString()}),
                  expected[i])
            << i;
}

TEST_P(IssuedListTest, APeriodAndAChartNumberNarrowTheSearch) {
    // The kind 25 row is dated inside March and belongs to chart 00123, so only its kind can keep
    // it out of the results below.
    store({{"2026000102", "02", "00123", {{"tt43", "2026-03-01"}}}, {"2026000114", "14", "00123", {{"tt41", "2026-03-31"}}},
           {"2026000202", "02", "00124", {{"tt43", "2026-03-15"}}}, {"2026000302", "02", "00123", {{"tt43", "2026-04-01"}}},
           {"2026000198", "98", "00125", {{"tt3", "2026-02-28"}}}, {"2026000125", "25", "00123", {{"tt41", "2026-03-10"}}}});
    const struct {
        // An empty chart sets no chart filter and byPeriod false sets no date limits. With
        // neither, five of the six stored rows come back, all but kind 25.
        const char* chart;
        bool byPeriod;
        const char *from, *to;
        std::set<std::string> listed;
    } cases[] = {
        {"", true, "2026-03-01", "2026-03-31", {"2026000102", "2026000114", "2026000202"}},  // both ends included
        {"", true, "2026-03-31", "2026-03-01", {}},                                           // first date after the last
        {"", true, "2026-04-01", "2026-04-01", {"2026000302"}},
        {"00123", false, "", "", {"2026000102", "2026000114", "2026000302"}},  // every date; never kind 25
        {"00123", true, "2026-03-02", "2026-04-30", {"2026000114", "2026000302"}},
        {"00999", false, "", "", {}},
        {"", false, "", "", {"2026000102", "2026000114", "2026000202", "2026000302", "2026000198"}},
    };
    // The first case keeps 03-01, 03-15 and 03-31 and drops 02-28 and 04-01. For chart 00123 from
    // 03-02 to 04-30, the row of 03-01 falls out and those of 03-31 and 04-01 stay.
    for (const auto& c : cases) {
        const std::vector<IssuedRow> rows =
            search({QString::fromLatin1(c.chart), c.byPeriod, QString::fromLatin1(c.from), QString::fromLatin1(c.to)});
        EXPECT_EQ(numbers(rows), c.listed) << c.chart << " " << c.from << "~" << c.to << ": " << rowsText(rows);
        // With one chart given, chart order says nothing. Rows of the same chart may come in any
        // order, as the comparison is strict.
        if (!*c.chart) {
            EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const IssuedRow& a, const IssuedRow& b) { return a.chart < b.chart; }))
                << rowsText(rows);
        }
    }
}

TEST_P(IssuedListTest, ADatabaseThatCannotBeReadIsAnError) {
    store({{"2026000102", "02", "00123", {{"tt43", DAY}}}});
    std::vector<IssuedRow> rows;
    {
        // The lock lasts as long as this object, so the inner scope ends it before the next
        // search.
        const auto other = holdLocked(Diagnose_Db_Path);
        EXPECT_EQ(issuedOn(QStringLiteral(DAY), rows).number, db::kLocked);
        EXPECT_TRUE(rows.empty());
    }
    ASSERT_FALSE(issuedOn(QStringLiteral(DAY), rows));
    EXPECT_EQ(rows.size(), 1u);
    // rows still holds the entry found above, so the check for empty below shows that a failed
    // search clears its output.
    Diagnose_Db_Path = QStringLiteral("C:\\Qel\\db\\nowhere");
    EXPECT_EQ(searchIssued({}, rows).number, db::kFileNotFound);
    EXPECT_TRUE(rows.empty());
}
