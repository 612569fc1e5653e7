/*
 * Checks how a patient's visit days are read from yearly databases and turned into compact text
 * such as "2006-01:5,12/2006-02:3". The fixture's tests write List tables through year() and read
 * them back by period or by patient class, finding the databases through the prefix in
 * Setup_Value[28]. The plain tests work on strings alone: days joined month by month, then cut
 * into lines or into rows under a month. Several output variables start with a marker text, so a
 * result that was not written differs from an empty one.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "DataFolderTest.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitDates.h"
#include "platform/db/Database.h"

using namespace qel;

class VisitDatesTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        makeDatabase(23);
        makeSetup();
        messages.clear();
    }
    struct Visit {
        const char* ymd;
        // 9 makes a visit count in the day texts; 1 stands for a waiting visit, which they leave
        // out.
        int sw1 = 9;
        // The patient class that latestVisitDay() selects by.
        int gb1 = 1;
        const char* chart = "00123";
        // Last part of the key, so two visits of one chart on one day stay two rows.
        int no = 1;
    };
    // Creates the database of year y and fills its List table. Its name is the prefix plus the
    // year, so Setup_Value[28] must still hold the usable prefix here. Visit 2 of chart 00123 on
    // 20051220 gets the key "20051220^00123^2".
    void year(int y, const std::vector<Visit>& visits) {
        makeDatabase(28, QDate(y, 1, 1));
        std::vector<QVariantList> rows;
        for (const Visit& v : visits)
            rows.push_back({QStringLiteral("%1^%2^%3").arg(QString::fromLatin1(v.ymd), QString::fromLatin1(v.chart)).arg(v.no),
                            QString::fromLatin1(v.chart), QString::fromLatin1(v.ymd), v.sw1, v.gb1});
        ASSERT_FALSE(demo::insertRows(Setup_Value[28] + QString::number(y), QStringLiteral("List"),
                                      {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("Sw1"),
                                       QStringLiteral("Gb1")},
                                      rows));
    }
    // Uses EXPECT, since a function that returns a value cannot hold a fatal assertion; after an
    // error the text still goes back to be compared.
    QString text(const QDate& from, const QDate& to, const char* chart = "00123") {
        QString t = QStringLiteral("unchanged");
        const db::DbError e = Visit_Dates_Text(QString::fromLatin1(chart), from, to, t);
        EXPECT_FALSE(e) << e.description.toStdString();
        return t;
    }
};

TEST_F(VisitDatesTest, APeriodAcrossTheNewYearReadsBothYearsIntoOneText) {
    year(2005, {{"20051219"}, {"20051220"}, {"20051220", 9, 1, "00123", 2}, {"20051228", 1}, {"20051231"},
                {"20051221", 9, 1, "00999"}});
    // Inserted out of date order, so "5,10" below shows that the days come back sorted.
    year(2006, {{"20060110"}, {"20060105"}, {"20060111"}, {"20060201"}});
    // Both ends of the period count: 20 December and 10 January are in, 19 December and 11 January
    // are out.
    EXPECT_EQ(text(QDate(2005, 12, 20), QDate(2006, 1, 10)),
              QStringLiteral("2005-12:20,31/2006-01:5,10"));  // the day's second visit named once; waiting visits left out
    // Blanks around the chart number make no difference.
    EXPECT_EQ(text(QDate(2005, 12, 20), QDate(2006, 1, 10), " 00123 "), QStringLiteral("2005-12:20,31/2006-01:5,10"));
    EXPECT_EQ(text(QDate(2005, 12, 20), QDate(2006, 1, 10), "00999"), QStringLiteral("2005-12:21"));

    // a year without its database is skipped; a period without visits, one turned round or without a date, is empty
    EXPECT_EQ(text(QDate(2004, 11, 1), QDate(2005, 12, 20)), QStringLiteral("2005-12:19,20"));
    // The nearest visits, 11 January and 1 February, lie just outside this period on either side.
    EXPECT_EQ(text(QDate(2006, 1, 12), QDate(2006, 1, 31)), QString());
    EXPECT_EQ(text(QDate(2006, 1, 10), QDate(2006, 1, 5)), QString());
    EXPECT_EQ(text(QDate(), QDate(2006, 1, 5)), QString());
}

// Days come in as yyyymmdd in rising order. The month keeps its leading zero and the day loses it:
// "20060105" becomes "2006-01:5". A comma joins the days of a month, a slash the months.
TEST(VisitDaysText, TheDaysJoinedMonthByMonth) {
    const struct {
        QStringList days;
        QStringList months;
        const char* text;
    } cases[] = {
        {{}, {}, ""},
        {{QStringLiteral("20060105")}, {QStringLiteral("2006-01:5")}, "2006-01:5"},
        {{QStringLiteral("20060105"), QStringLiteral("20060112"), QStringLiteral("20060120"), QStringLiteral("20060203"),
          QStringLiteral("20060217")},
         {QStringLiteral("2006-01:5,12,20"), QStringLiteral("2006-02:3,17")},
         "2006-01:5,12,20/2006-02:3,17"},
        // same month, another year
        {{QStringLiteral("20051231"), QStringLiteral("20061231")}, {QStringLiteral("2005-12:31"), QStringLiteral("2006-12:31")}, "2005-12:31/2006-12:31"},
        // four months: each its own, for a screen that takes three to name the fourth
        {{QStringLiteral("20061130"), QStringLiteral("20061201"), QStringLiteral("20070102"), QStringLiteral("20070110"), QStringLiteral("20070201")},
         {QStringLiteral("2006-11:30"), QStringLiteral("2006-12:1"), QStringLiteral("2007-01:2,10"), QStringLiteral("2007-02:1")},
         "2006-11:30/2006-12:1/2007-01:2,10/2007-02:1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visitMonthTexts(c.days), c.months) << c.text;
        EXPECT_EQ(visitDaysText(c.days), QString::fromLatin1(c.text)) << c.text;
    }
}

// A line takes 55 characters, and a 56th when that is a separator, which then does not begin the
// next line. With ",12" after the 55 letters the comma stays and "12" follows; with "12," the 56th
// character is the "1", so the line ends at 55.
TEST(VisitDaysText, CutIntoLinesOf55Or56Characters) {
    const QString a55(55, u'a');
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {a55, {a55}},
        {a55 + QStringLiteral(",12"), {a55 + u',', QStringLiteral("12")}},
        {a55 + QStringLiteral("/2"), {a55 + u'/', QStringLiteral("2")}},
        {a55 + QStringLiteral("-"), {a55 + u'-'}},
        {a55 + QStringLiteral("12,"), {a55, QStringLiteral("12,")}},
        {a55 + a55 + QStringLiteral(":b"), {a55, a55 + u':', QStringLiteral("b")}},
    };
    for (const auto& c : cases) EXPECT_EQ(visitTextLines(c.text), c.lines) << c.text.toStdString();

    // a real text: the lines give it back whole
    QStringList days;
    // Twelve months such as "2006-01:3,12,25", 15 characters each, make 191 characters with their
    // 11 slashes. Three lines hold at most 168, hence more than three below.
    for (int m = 1; m <= 12; ++m)
        for (int d : {3, 12, 25}) days << QStringLiteral("2006%1%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
    const QString joined = visitDaysText(days);
    EXPECT_EQ(visitTextLines(joined).join(QString()), joined);
    EXPECT_GT(visitTextLines(joined).size(), 3);
}

// A row is as wide as a text line, but ends after a comma or slash so that days and headings stay
// whole. The heading that begins a row moves to its month field and still counts in the width: 8
// characters of "2006-02:" and 48 of days make 56. A row that begins inside a month has that month
// in the field only, so its days may fill the whole width.
TEST(VisitDaysText, RowsUnderTheirMonthsNeverCutInsideADayOrAHeading) {
    const QString m1 = QStringLiteral("2006-01:5,10,15,20,25");
    const QString m2 = QStringLiteral("2006-02:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28");
    const struct {
        const char* what;
        QString text;
        std::vector<std::pair<const char*, const char*>> rows;  // month, days
        const char* rest;
    } cases[] = {
        {"nothing", QString(), {}, ""},
        {"one month", m1, {{"2006-01", "5,10,15,20,25"}}, ""},
        // the 55th character is the "1" of March's "10": the row ends after the "," before it, and the next row,
        // beginning inside March, is March's
        {"a cut inside a day",
         m1 + QStringLiteral("/2006-02:5,10,15,20,25/2006-03:5,10,15,20,25"),
         {{"2006-01", "5,10,15,20,25/2006-02:5,10,15,20,25/2006-03:5,"}, {"2006-03", "10,15,20,25"}},
         ""},
        // the 56th character is the "-" of March's heading: the row ends at the "/" before the heading
        {"a cut inside a heading",
         QStringLiteral("2006-01:1,2,10,11,12,13,14,15,16,17,18,19,20,21,22/2006-03:5"),
         {{"2006-01", "1,2,10,11,12,13,14,15,16,17,18,19,20,21,22/"}, {"2006-03", "5"}},
         ""},
        // the 56th character is a ",": it ends the row; a month goes on over rows under its own name, and what
        // three rows cannot take is left under its month's heading
        {"a month over rows and a rest",
         m2 + u'/' + m2 + u'/' + m2,
         {{"2006-02", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"},
          {"2006-02", "20,21,22,23,24,25,26,27,28/2006-02:1,2,3,4,5,6,7,8,9,10,"},
          {"2006-02", "11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28/"}},
         "2006-02:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28"},
    };
    for (const auto& c : cases) {
        // The marker must be overwritten even when the rows take the whole text and nothing is
        // left.
        QString rest = QStringLiteral("x");
        const std::vector<VisitMonthRow> rows = visitMonthRows(c.text, 3, rest);
        // Fatal, because the loop below uses the same index for the expected rows.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].month, QString::fromLatin1(c.rows[i].first)) << c.what << " " << i;
            EXPECT_EQ(rows[i].days, QString::fromLatin1(c.rows[i].second)) << c.what << " " << i;
        }
        EXPECT_EQ(rest, QString::fromLatin1(c.rest)) << c.what;
    }
    QString rest;  // a rest that begins inside a month is named under that month
    // The single row ends after "19,", so the rest begins at the 20th and needs the heading put in
    // front again.
    visitMonthRows(m2, 1, rest);
    EXPECT_EQ(rest, QStringLiteral("2006-02:20,21,22,23,24,25,26,27,28"));
}

// The answer is the latest day of this chart in this year whose Gb1 is in the list. For classes 6
// to 9 that is 1 March: 10 February is earlier, 1 May has class 1, and 1 June belongs to another
// chart. No matching class, an empty list and a missing database give an empty day without an
// error.
TEST_F(VisitDatesTest, LatestVisitOfSomePatientClasses) {
    year(2006, {{"20060210", 9, 9}, {"20060301", 9, 8}, {"20060501", 9, 1}, {"20060601", 9, 8, "00999"}});
    const struct {
        int year;
        QList<int> classes;
        const char* day;
    } cases[] = {
        {2006, {6, 7, 8, 9}, "20060301"},
        {2006, {1}, "20060501"},
        {2006, {6, 7}, ""},
        {2006, {}, ""},
        {2005, {6, 7, 8, 9}, ""},  // that year has no database
    };
    for (const auto& c : cases) {
        QString day = QStringLiteral("unchanged");
        ASSERT_FALSE(latestVisitDay(QStringLiteral(" 00123 "), c.year, c.classes, day)) << c.day;
        EXPECT_EQ(day, QString::fromLatin1(c.day)) << c.year << " " << c.day;
    }
}

// Results change only on success. The database of 2005 is readable and holds a day in the period,
// yet the failure on 2006 must leave the text, the list and the day as they were.
TEST_F(VisitDatesTest, AVisitDatabaseThatCannotBeReadOrNamedIsAnError) {
    year(2005, {{"20051220"}});
    // The path is worked out while the prefix is still the real one; the loop below replaces it.
    QFile junk(db::databaseFile(Setup_Value[28] + QStringLiteral("2006")).path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString prefix = Setup_Value[28];
    const struct {
        QString setting;
        int error;
        QString description;
    } cases[] = {
        {prefix, db::kUnrecognizedFormat, {}},
        {QStringLiteral("  "), db::kInvalidPath, kNoVisitDatabaseMessage},
        {QStringLiteral("D:\\elsewhere\\List"), db::kInvalidPath, {}},
    };
    for (const auto& c : cases) {
        Setup_Value[28] = c.setting;
        QString t = QStringLiteral("kept");
        QStringList days{QStringLiteral("kept")};
        QString day = QStringLiteral("kept");
        const db::DbError e = Visit_Dates_Text(QStringLiteral("00123"), QDate(2005, 12, 1), QDate(2006, 1, 31), t);
        EXPECT_EQ(e.number, c.error) << c.setting.toStdString();
        // An empty description in the table means that only the error number is compared.
        if (!c.description.isEmpty()) {
            EXPECT_EQ(e.description, c.description);
        }
        EXPECT_EQ(t, QStringLiteral("kept"));
        EXPECT_EQ(readVisitDays(QStringLiteral("00123"), QDate(2005, 12, 1), QDate(2006, 1, 31), days).number, c.error);
        EXPECT_EQ(days, QStringList{QStringLiteral("kept")});
        EXPECT_EQ(latestVisitDay(QStringLiteral("00123"), 2006, {8}, day).number, c.error);
        EXPECT_EQ(day, QStringLiteral("kept"));
    }
}
