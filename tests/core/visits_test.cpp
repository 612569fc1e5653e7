/*
 * Checks the list of one patient's visits over several yearly databases, and the month sheet and
 * chart month derived from it. Years are counted back from today, because loading runs from the
 * year in Setup_Value[19] to the current one. Load_Visit_List() has to come first, since
 * Mark_Visit_Month() and Set_Chart_Month() work from the sheet it fills. A year without a file is
 * skipped, while a file that cannot be read is an error.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "DataFolderTest.h"
#include "core/chart/ChartHistory.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"

using namespace qel;

namespace {
// Read once at start-up, so rows, settings and expected dates agree on the year.
const int kYear = QDate::currentDate().year();
// A negative count gives a coming year: y(-1) is next year.
QString y(int back) { return QString::number(kYear - back); }
}  // namespace

class VisitTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        makeDatabase(23);
        // Reading starts in the year of this date, three years back.
        makeSetup({{19, y(3) + QStringLiteral("-05-01")}});
        // Drops what the set-up may have shown, so that a test can require no message at all.
        messages.clear();
    }
    // With no rows the database still exists with an empty List, which is a different case from a
    // year without a file.
    void yearWith(int back, std::vector<QVariantList> rows) {
        makeDatabase(28, QDate(kYear - back, 1, 1));
        ASSERT_FALSE(demo::insertRows(Setup_Value[28] + y(back), QStringLiteral("List"),
                                      {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("TPrice"),
                                       QStringLiteral("tn4")},
                                      rows));
    }
    // A tn4 of 1 hides the visit; null and 0 leave it in the list. The key is date plus chart, so
    // give a chart one visit a day.
    static QVariantList visit(const QString& ymd, int price = 1000, QVariant tn4 = QVariant(), const char* chart = "00123") {
        return {ymd + QString::fromLatin1(chart), QString::fromLatin1(chart), ymd, price, tn4};
    }
    sheet::Sheet visits{17, 1};
    // Twelve month columns and a thirteenth for the year; row 2 is the year of the marked date,
    // row 1 the year before.
    sheet::Sheet months{13, 2};
};

TEST_F(VisitTest, VisitsOfEveryYearOldestFirstHiddenOnesLeftOut) {
    yearWith(3, {visit(y(3) + QStringLiteral("0612")), visit(y(3) + QStringLiteral("0520"))});
    // no database two years back
    yearWith(1, {visit(y(1) + QStringLiteral("1203")), visit(y(1) + QStringLiteral("1204"), 0, 1),
                 visit(y(1) + QStringLiteral("0101"), 10, QVariant(), "00999")});
    yearWith(0, {visit(y(0) + QStringLiteral("0302"), 500, 0)});
    ASSERT_FALSE(Load_Visit_List(visits, QStringLiteral("00123")));
    // Twenty rows beyond the visits: 4 + 20 here, and 20 for a patient without any.
    EXPECT_EQ(visits.maxRows(), 24);
    const QStringList dates{y(3) + QStringLiteral("-05-20"), y(3) + QStringLiteral("-06-12"), y(1) + QStringLiteral("-12-03"),
                            y(0) + QStringLiteral("-03-02")};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(visits.text(1, r), dates[r - 1]) << r;
    EXPECT_EQ(visits.text(10, 4), QStringLiteral("500"));
    EXPECT_EQ(visits.text(1, 5), QString());
    // The latest visit, in the last filled row, is the active one.
    EXPECT_EQ(visits.activeRow(), 4);
    EXPECT_EQ(List_Db_Path, Setup_Value[28] + y(0) + QStringLiteral(".mdb"));

    // March of this year and December of last year have visits and get colour 128; April has none
    // and stays grey. The visits of three years ago have no row here.
    Mark_Visit_Month(months, visits, y(0) + QStringLiteral("0610"));
    EXPECT_EQ(months.foreColor(3, 2), 128);
    EXPECT_TRUE(months.isBold(3, 2));
    EXPECT_EQ(months.foreColor(12, 1), 128);
    EXPECT_EQ(months.foreColor(4, 2), sheet::kButtonShadow);
    EXPECT_EQ(months.text(13, 1), y(1));
    EXPECT_EQ(months.text(13, 2), y(0));
    Set_Chart_Month(visits, y(0) + QStringLiteral("0101"));
    EXPECT_EQ(Chart_Month, y(0) + QStringLiteral("03"));  // the latest visit, even after the date

    // ten characters: their first four are the year, read as a number, whatever follows them; no message
    const struct {
        QString first;
        QStringList dates;
    } starts[] = {
        {QStringLiteral("2003-5-1"), {y(0) + QStringLiteral("-03-02")}},  // not ten characters: this year only
        {QString(), {y(0) + QStringLiteral("-03-02")}},
        {y(1) + QStringLiteral("/05/01"), {y(1) + QStringLiteral("-12-03"), y(0) + QStringLiteral("-03-02")}},  // no real date
        {y(1) + QStringLiteral("-02-30"), {y(1) + QStringLiteral("-12-03"), y(0) + QStringLiteral("-03-02")}},
        {QStringLiteral("0000-00-00"), dates},  // from year 0 on
        {QStringLiteral("abcd-ef-gh"), dates},  // no number: 0
        {y(-1) + QStringLiteral("-01-01"), {}},  // a first year after this one: no year to read
    };
    for (const auto& c : starts) {
        Setup_Value[19] = c.first;
        EXPECT_FALSE(Load_Visit_List(visits, QStringLiteral("00123"))) << c.first.toStdString();
        // One row past the expected dates must be blank: the sheet is reused, so after the four
        // visits loaded above a list of one has to clear row 2.
        for (int r = 1; r <= c.dates.size() + 1; ++r)
            EXPECT_EQ(visits.text(1, r), r <= c.dates.size() ? c.dates[r - 1] : QString()) << c.first.toStdString() << " " << r;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(VisitTest, APatientWithoutVisits) {
    yearWith(0, {});
    ASSERT_FALSE(Load_Visit_List(visits, QStringLiteral("00123")));
    EXPECT_EQ(visits.maxRows(), 20);
    // An old year label, to show that marking clears it when there are no visits.
    months.setText(13, 1, QStringLiteral("old"));
    Mark_Visit_Month(months, visits, y(0) + QStringLiteral("0610"));
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(months.foreColor(c, 2), sheet::kButtonShadow);
    EXPECT_EQ(months.text(13, 1), QString());
    // Without a visit to take the month from, the given date supplies it.
    Set_Chart_Month(visits, y(0) + QStringLiteral("0610"));
    EXPECT_EQ(Chart_Month, y(0) + QStringLiteral("06"));
}

TEST_F(VisitTest, AVisitDatabaseThatCannotBeReadIsAnErrorNotAnEmptyList) {
    yearWith(1, {visit(y(1) + QStringLiteral("0301"))});  // two and three years back: no file, skipped
    const QString prefix = Setup_Value[28];
    QFile junk(db::databaseFile(prefix + y(0)).path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const struct {
        QString setting;
        int error;
    } cases[] = {
        {prefix, db::kUnrecognizedFormat},  // this year's file is no database
        {QStringLiteral("D:\\elsewhere\\List"), db::kInvalidPath},
        {QStringLiteral("  "), db::kNoError},  // no visit databases kept: an empty list, quietly
    };
    // In the first case last year's visits could be read, but the error of this year's file must
    // still come back.
    for (const auto& c : cases) {
        Setup_Value[28] = c.setting;
        EXPECT_EQ(Load_Visit_List(visits, QStringLiteral("00123")).number, c.error) << c.setting.toStdString();
    }
    // This is the sheet after the last case, the blank setting.
    EXPECT_TRUE(visits.text(1, 1).isEmpty());
}
