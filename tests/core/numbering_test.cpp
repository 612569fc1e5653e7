/*
 * Checks how the next certificate number is proposed and how certificates are listed, then two
 * sheet helpers that sort and find rows. The numbering tests fill two tables, Diagnose through
 * certificate() and DiagHead through head(), and Set_Next_Diag_No continues from the higher serial
 * of the two. Rows build up within a test, so later expectations depend on what was stored before
 * them. The sort and focus tests use sheets in memory, addressed by column first and row second,
 * with the heading in row 0.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/numbering/Numbering.h"
#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"

using namespace qel;

class NumberingTest : public qel::testing::OnBothBackends<qel::testing::DataFolderTest> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        makeCertificateFolder();
        Class_Qel_DB_Check().Database_Checking();
        // Drops whatever the folder setup and database check reported, so that the tests can count
        // the messages of their own calls.
        messages.clear();
    }
    void certificate(const char* yy, const char* no, const char* sw, const char* chart = "00123", const char* date = "2026-01-02",
                     const char* name = "홍길동") {
        // The key joins year, serial and kind, so one serial may be stored again under another
        // kind or year.
        const QString key = QString::fromLatin1(yy) + QString::fromLatin1(no) + QString::fromLatin1(sw);
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                      {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"),
                                       QStringLiteral("tt10"), QStringLiteral("tt43"), QStringLiteral("tt2")},
                                      {{key, QString::fromLatin1(yy), QString::fromLatin1(no), QString::fromLatin1(sw),
                                        QString::fromLatin1(chart), QString::fromLatin1(date), QString::fromUtf8(name)}}));
    }
    // This table holds the kind as an integer, so head(2, ...) competes with certificates of kind
    // "02".
    void head(int kind, const char* yy, const char* no) {
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("DiagHead"),
                                      {QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T")},
                                      {{kind, QStringLiteral("00123"), QString::fromLatin1(yy), QString::fromLatin1(no)}}));
    }
    QString next(const char* date, const char* kind) {
        const NextNumber n = Set_Next_Diag_No(QString::fromLatin1(date), QString::fromLatin1(kind));
        // Tests that expect an error or an exhausted year call Set_Next_Diag_No directly, because
        // this helper reports an error as a failure.
        EXPECT_FALSE(n.error) << n.error.description.toStdString();
        return n.yearNo;
    }
};
QEL_ON_BOTH_BACKENDS(NumberingTest);


TEST_P(NumberingTest, NextNumberCountsBothStoragesPerKindAndYear) {
    // With nothing stored for the kind and year, counting starts at 0001.
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20260001"));
    certificate("2026", "0012", "02");
    certificate("2026", "0040", "03");  // another kind
    certificate("2025", "0099", "02");  // another year
    head(2, "2026", "0015");
    head(25, "2026", "0077");
    // Serial 0012 in Diagnose and 0015 in DiagHead give 0016. The 0040 of kind 03, the 0099 of
    // 2025 and the 0077 of kind 25 do not count.
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20260016"));
    // The date may come without dashes, as the year is its first four characters.
    EXPECT_EQ(next("20260301", "02"), QStringLiteral("20260016"));
    EXPECT_EQ(next("2025-12-31", "02"), QStringLiteral("20250100"));
    EXPECT_EQ(next("2026-01-01", "25"), QStringLiteral("20260078"));
    certificate("2026", "0020", "02");  // the tables exchanged
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20260021"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(NumberingTest, OnlyFourDigitSerialsCountWhateverElseAnotherProgramStored) {
    certificate("2026", "0012", "02");
    // Some of these would pass as numbers under a loose conversion, such as 9e99 and 1e4, and some
    // sort above 0012 as text. None may raise or hide the highest real serial.
    for (const char* junk : {"abcd", "9e99", "99", "12 3", "-999", "1e4"}) certificate("2026", junk, "02");
    // more of them above the highest serial than the first look reads
    for (const char* junk : {"z0", "z1", "z2", "z3", "z4", "z5", "z6", "z7", "z8", "z9"}) certificate("2026", junk, "02");
    head(2, "2026", "0014");
    for (const char* junk : {"zzzz", "9E9"}) head(2, "2026", junk);
    // The real serials are 0012 and 0014, so 0015 follows.
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20260015"));
    certificate("2026", "0030", "02");
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20260031"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(NumberingTest, TheLastSerialOfAYearIsNeverFollowedByZeros) {
    certificate("2026", "9998", "02");
    EXPECT_EQ(next("2026-03-01", "02"), QStringLiteral("20269999"));
    certificate("2026", "9999", "02");
    // Called directly to see the exhausted flag. Past 9999 the result is an empty number and one
    // message, not a fifth digit or a restart.
    const NextNumber n = Set_Next_Diag_No(QStringLiteral("2026-03-01"), QStringLiteral("02"));
    EXPECT_TRUE(n.exhausted);
    EXPECT_TRUE(n.yearNo.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("9999")));
}

TEST_P(NumberingTest, AnIssueDateWithoutAFourDigitYearProposesNothing) {
    // The year must be four digits at the very start: a leading space or the letter O in place of
    // a zero is refused, with an error for the caller and no message shown.
    for (const char* date : {"", "26-03-01", "    -  -  ", "2O26-03-01", " 2026-03-01"}) {
        const NextNumber n = Set_Next_Diag_No(QString::fromLatin1(date), QStringLiteral("02"));
        EXPECT_EQ(n.error.number, db::kInvalidArgument) << date;
        EXPECT_TRUE(n.yearNo.isEmpty()) << date;
        EXPECT_FALSE(n.exhausted) << date;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(NumberingTest, AMissingDatabaseIsAnError) {
    Diagnose_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    EXPECT_EQ(Set_Next_Diag_No(QStringLiteral("2026-03-01"), QStringLiteral("02")).error.number, db::kFileNotFound);
}

TEST_P(NumberingTest, ListsOfAKindAndOfAPatient) {
    sheet::Sheet list(4, 3);
    list.setText(1, 0, QStringLiteral("발행일"));
    list.setText(2, 2, QStringLiteral("old"));
    ASSERT_FALSE(Diagnose_List_All(list, QStringLiteral("02")));
    // The list is resized to the rows found plus ten blank ones: 0 gives 10 here, and below 3 give
    // 13 and 2 give 12. Old data rows are cleared and the heading stays.
    EXPECT_EQ(list.maxRows(), 10);
    EXPECT_EQ(list.text(2, 2), QString());
    EXPECT_EQ(list.text(1, 0), QStringLiteral("발행일"));

    certificate("2026", "0002", "02", "00124", "2026-02-01", "김영희");
    certificate("2026", "0001", "02", "00123", "2026-03-05");
    certificate("2026", "0003", "02", "00123", "2026-01-09");
    certificate("2026", "0001", "03", "00123", "2026-01-09");
    ASSERT_FALSE(Diagnose_List_All(list, QStringLiteral("02")));
    EXPECT_EQ(list.maxRows(), 13);
    // The certificate of chart 00124 was stored first but comes last. By date or serial it would
    // be in the middle, so the chart number decides.
    EXPECT_EQ(list.text(2, 3), QStringLiteral("00124"));
    EXPECT_EQ(list.text(3, 3), QStringLiteral("김영희"));
    EXPECT_EQ(list.text(4, 3), QStringLiteral("2026-0002"));
    EXPECT_EQ(list.text(1, 4), QString());

    ASSERT_FALSE(Diagnose_List_CODE(list, QStringLiteral("02"), QStringLiteral("00123")));
    EXPECT_EQ(list.maxRows(), 12);
    // For one patient the dates ascend, which puts serial 0003 before 0001. The kind 03
    // certificate of the same chart is left out.
    EXPECT_EQ(list.text(1, 1), QStringLiteral("2026-01-09"));
    EXPECT_EQ(list.text(1, 2), QStringLiteral("2026-03-05"));
    EXPECT_EQ(list.text(1, 3), QString());
}

TEST(SortByHeader, FlipsOneSharedOrderAndSortsOnlyFilledRows) {
    // The order is a global that outlives a call, so it is set to a known start here.
    List_Sort_Order = 0;
    sheet::Sheet one(4, 10), other(4, 10);
    one.setText(1, 1, QStringLiteral("only"));
    Sort_By_Header(one, 1, 0);
    EXPECT_EQ(List_Sort_Order, 0);  // one filled row: no sort

    // Row 3 is empty in the sorted column, so rows 1 and 2 are the ones to sort.
    for (const auto& [r, v] : {std::pair{1, "b"}, {2, "c"}, {3, ""}, {4, "a"}}) other.setText(1, r, QString::fromLatin1(v));
    other.setText(2, 1, QStringLiteral("x1"));
    Sort_By_Header(other, 1, 1);  // not the heading row
    EXPECT_EQ(List_Sort_Order, 0);
    Sort_By_Header(other, 1, 0);
    // From 0 the order becomes 2, which sorts descending: b, c turns into c, b. The next sort, on
    // the other sheet, changes it to 1 and ascends.
    EXPECT_EQ(List_Sort_Order, 2);
    EXPECT_EQ(other.text(1, 1), QStringLiteral("c"));
    EXPECT_EQ(other.text(1, 2), QStringLiteral("b"));
    EXPECT_EQ(other.text(2, 2), QStringLiteral("x1"));  // whole rows move
    EXPECT_EQ(other.text(1, 4), QStringLiteral("a"));   // below the first empty row: untouched
    one.setText(1, 2, QStringLiteral("a"));
    Sort_By_Header(one, 1, 0);  // another screen: the order reverses
    EXPECT_EQ(List_Sort_Order, 1);
    EXPECT_EQ(one.text(1, 1), QStringLiteral("a"));
}

TEST(FocusRowByText, FirstExactMatchFromTheHeadingRow) {
    sheet::Sheet s(2, 5);
    s.setText(2, 0, QStringLiteral("00123"));
    s.setText(2, 3, QStringLiteral(" 00124 "));
    s.setActiveCell(1, 5);
    EXPECT_FALSE(Focus_Row_By_Text(s, 2, QStringLiteral("00125")));
    // A search without a match leaves the active cell where it was.
    EXPECT_EQ(s.activeRow(), 5);
    // The cell text is trimmed before it is compared, so " 00124 " matches, and the active cell
    // moves to that row and to the searched column.
    EXPECT_TRUE(Focus_Row_By_Text(s, 2, QStringLiteral("00124")));
    EXPECT_EQ(s.activeRow(), 3);
    EXPECT_EQ(s.activeCol(), 2);
    EXPECT_FALSE(Focus_Row_By_Text(s, 2, QStringLiteral(" 00124")));  // the text itself is not trimmed
}
