/*
 * Fills one sheet with the payment list or the waiting list for a date range and compares its
 * cells with visits stored just before. Each test puts rows into the per-year visit databases with
 * addVisits, sets the Setup_Value entries the case depends on, calls listPayments or listWaiting,
 * and reads the sheet back. Cells are addressed column first, then row, both counted from 1. Both
 * listing calls return a DbError that tests false on success, so ASSERT_FALSE stops a test before
 * it reads a sheet that was not properly filled.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "VisitRows.h"
#include "core/schema/DbSpread.h"
#include "patient/Amounts.h"
#include "patient/Payments.h"
#include "patient/WaitingList.h"
#include "platform/db/DbError.h"

using namespace qel;
using namespace Qt::StringLiterals;
using namespace qel::pickers;
using qel::testing::addVisits;
using qel::testing::VisitRow;

namespace {

// Gives the amounts one 64-bit type, where a bare literal would make an int variant.
QVariant n(qint64 v) { return QVariant(v); }

}  // namespace

class FinderListsTest : public qel::testing::DataFolderTest {
protected:
    // The base class has to prepare the data folder first. Visit databases exist for 2025 and 2026
    // alone, and the tests on missing years rely on that.
    void SetUp() override {
        DataFolderTest::SetUp();
        makeSetup();
        for (int y : {2025, 2026}) makeDatabase(28, QDate(y, 1, 1));
        makeDatabase(27);
    }
    // The chart numbers of the listed rows, from `first` on.
    static QStringList codes(const sheet::Sheet& s, int col, int first = 1) {
        // The walk ends at the first row whose column 1 is empty, whatever column is being
        // collected. An empty cell in `col` therefore stays in the result as an empty string, and
        // two columns read this way keep matching positions.
        QStringList out;
        for (int r = first; r <= s.maxRows() && !s.text(1, r).isEmpty(); ++r) out << s.text(col, r);
        return out;
    }
    // Starts with 20 rows and is reused by successive listings within a test, so each listing has
    // to replace what the one before it left.
    sheet::Sheet list{15, 20};
};

TEST_F(FinderListsTest, PaymentTotalsAreExact) {
    // BPrice adds up to 10,000 + 5,000 = 15,000 and TotPrice to 30,000 + 15,000 = 45,000. Only the
    // first visit has an MPrice, 3,000.
    addVisits({{u"20260302"_s, u"A"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(10000)}, {u"TotPrice"_s, n(30000)}, {u"MPrice"_s, n(3000)}}},
               {u"20260303"_s, u"A"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(5000)}, {u"TotPrice"_s, n(15000)}}}});
    PaymentTotals t;
    ASSERT_FALSE(listPayments(list, {.from = u"20260301"_s, .to = u"20260331"_s}, &t));
    EXPECT_EQ(list.text(5, 1), QStringLiteral("합계 :"));
    EXPECT_EQ(list.text(6, 1), QStringLiteral("15,000"));
    EXPECT_EQ(list.text(8, 1), QStringLiteral("3,000"));
    EXPECT_EQ(list.text(11, 1), QStringLiteral("45,000"));
    EXPECT_EQ(list.text(5, 2), QStringLiteral("수입금 :"));
    // The second row is what was received less MPrice: 15,000 - 3,000 = 12,000.
    EXPECT_EQ(list.text(6, 2), QStringLiteral("12,000"));
    EXPECT_EQ(list.maxRows(), 22);  // 20 and one per visit

    // sums a single-precision number would round
    addVisits({{u"20260310"_s, u"B"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(9999999)}, {u"TotPrice"_s, n(9999999)}}},
               {u"20260311"_s, u"B"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(9999999)}, {u"TotPrice"_s, n(9999999)}}},
               {u"20260312"_s, u"B"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(9999999)}, {u"TotPrice"_s, n(9999999)}}}});
    // Three times 9,999,999 is 29,999,997. Above 16,777,216 a single-precision number holds only
    // even integers here, so this odd sum would come out wrong. The chart number keeps patient A's
    // visits of the same month out of the sum.
    ASSERT_FALSE(listPayments(list, {.from = u"20260301"_s, .to = u"20260331"_s, .chartNo = u"B"_s}, &t));
    EXPECT_EQ(t.at(pay_col::Received), 29999997);
    EXPECT_EQ(list.text(6, 1), QStringLiteral("29,999,997"));
    EXPECT_EQ(list.text(6, 2), QStringLiteral("29,999,997"));
    // The grouped text must convert back to the same number, commas included.
    EXPECT_EQ(amountOf(list.text(6, 1)), 29999997);

    // The totals pointer may be left out. Row 3 is the first payment row, so its being empty shows
    // that the earlier listing was cleared.
    ASSERT_FALSE(listPayments(list, {.from = u"20270101"_s, .to = u"20270131"_s}));  // nothing: both rows show zeros
    EXPECT_EQ(list.text(6, 1), QStringLiteral("0"));
    EXPECT_EQ(list.text(6, 2), QStringLiteral("0"));
    EXPECT_TRUE(list.text(1, 3).isEmpty());
}

TEST_F(FinderListsTest, PaymentRules) {
    const QString day = QStringLiteral("20260310");
    // Each visit stands for one rule. P0 has Gb1 0 and shows its TotPrice of 8,000 as received,
    // not its BPrice of 1. P7 appears only when outpatientOnly is off, and PH, with tn4 set, only
    // with withSPrice. PZ has a BPrice but neither TotPrice nor SPrice and is expected in no case,
    // while PS, with SPrice alone, is listed with 0.
    addVisits({{day, u"P0"_s, {{u"Gb1"_s, 0}, {u"TotPrice"_s, n(8000)}, {u"BPrice"_s, n(1)}, {u"Tme"_s, u"09:00"_s}}},
               {day, u"P1"_s, {{u"Gb1"_s, 1}, {u"TotPrice"_s, n(9000)}, {u"BPrice"_s, n(3000)}, {u"Tme"_s, u"09:10"_s}, {u"Nm"_s, u"김하나"_s}}},
               {day, u"P7"_s, {{u"Gb1"_s, 7}, {u"TotPrice"_s, n(200000)}, {u"BPrice"_s, n(50000)}, {u"Tme"_s, u"09:20"_s}}},
               {day, u"PH"_s, {{u"Gb1"_s, 1}, {u"TotPrice"_s, n(6000)}, {u"BPrice"_s, n(2000)}, {u"SPrice"_s, n(2500)}, {u"tn4"_s, 1}, {u"Tme"_s, u"09:30"_s}}},
               {day, u"PZ"_s, {{u"Gb1"_s, 1}, {u"BPrice"_s, n(4000)}, {u"DC"_s, n(100)}, {u"Tme"_s, u"09:40"_s}}},
               {day, u"PS"_s, {{u"Gb1"_s, 1}, {u"SPrice"_s, n(4000)}, {u"Tme"_s, u"09:50"_s}}}});
    // `received` runs parallel to `listed`: the same position in both means the same row. With
    // withSPrice the amount comes from SPrice, so P0 and P1 show 0, and P0 is listed although
    // general patients are hidden.
    struct Case {
        QString name;
        PaymentFilter filter;
        bool generalHidden;
        QStringList listed;
        QStringList received;
    } cases[] = {
        {u"outpatients"_s, {.from = day, .to = day}, false, {u"P0"_s, u"P1"_s, u"PS"_s}, {u"8,000"_s, u"3,000"_s, u"0"_s}},
        {u"every class"_s, {.from = day, .to = day, .outpatientOnly = false}, false, {u"P0"_s, u"P1"_s, u"P7"_s, u"PS"_s}, {u"8,000"_s, u"3,000"_s, u"50,000"_s, u"0"_s}},
        {u"general patients hidden"_s, {.from = day, .to = day}, true, {u"P1"_s, u"PS"_s}, {u"3,000"_s, u"0"_s}},
        {u"right-click"_s, {.from = day, .to = day, .withSPrice = true}, true, {u"P0"_s, u"P1"_s, u"PH"_s, u"PS"_s}, {u"0"_s, u"0"_s, u"2,500"_s, u"4,000"_s}},
        {u"chart number"_s, {.from = day, .to = day, .chartNo = u" P1 "_s}, false, {u"P1"_s}, {u"3,000"_s}},
        {u"name"_s, {.from = day, .to = day, .name = u"김하나"_s}, false, {u"P1"_s}, {u"3,000"_s}},
    };
    for (const Case& c : cases) {
        // Set in both directions on each pass, because the value would otherwise carry over from
        // the previous case.
        Setup_Value[197] = c.generalHidden ? QStringLiteral("YES") : QString();
        ASSERT_FALSE(listPayments(list, c.filter)) << c.name.toStdString();
        EXPECT_EQ(codes(list, pay_col::Code, kFirstPaymentRow), c.listed) << c.name.toStdString();
        EXPECT_EQ(codes(list, pay_col::Received, kFirstPaymentRow), c.received) << c.name.toStdString();
    }
}

TEST_F(FinderListsTest, APeriodAcrossNewYearReadsBothYearsInOrder) {
    // Times fall as dates rise, so a list sorted by time alone would come out in a different order
    // from one sorted by date.
    const auto paid = [](const char* time) {
        return std::map<QString, QVariant>{{u"Gb1"_s, 1}, {u"BPrice"_s, n(1000)}, {u"TotPrice"_s, n(3000)}, {u"Sw1"_s, 1}, {u"Tme"_s, QString::fromLatin1(time)}};
    };
    // Stored out of date order, so the expected order can only come from the listing. D, on
    // January 5, lies past the end of the payment period but inside the waiting one.
    addVisits({{u"20260102"_s, u"C"_s, paid("09:00")}, {u"20251231"_s, u"B"_s, paid("10:00")}, {u"20251230"_s, u"A"_s, paid("11:00")},
               {u"20260105"_s, u"D"_s, paid("08:00")}});
    Setup_Value[100].clear();  // no reservations: the rows stay year by year
    // 2024 has no database: it adds nothing
    ASSERT_FALSE(listPayments(list, {.from = u"20241201"_s, .to = u"20260103"_s}));
    EXPECT_EQ(codes(list, pay_col::Code, kFirstPaymentRow), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // The payment list shows the stored 20251230 with dashes; the waiting list's column 11 keeps
    // the eight digits.
    EXPECT_EQ(list.text(pay_col::Date, 3), QStringLiteral("2025-12-30"));
    EXPECT_EQ(list.text(6, 1), QStringLiteral("3,000"));
    ASSERT_FALSE(listWaiting(list, {.from = u"20251201"_s, .to = u"20260131"_s}));
    EXPECT_EQ(codes(list, 1), (QStringList{u"B"_s, u"A"_s, u"D"_s, u"C"_s}));  // each year by doctor and time
    EXPECT_EQ(list.text(11, 1), QStringLiteral("20251231"));

    // a year whose database is there but cannot be read is told, not passed over
    qel::testing::spoilDatabase(Setup_Value[28] + QStringLiteral("2026"));
    // The error is kept for checking because a failed listing still leaves rows behind: 2025 is
    // read before 2026 fails, so A and B are on the sheet. A year without a database, like 2024
    // above, is no error.
    const db::DbError e = listPayments(list, {.from = u"20251201"_s, .to = u"20260131"_s});
    EXPECT_TRUE(e.failed());
    EXPECT_EQ(codes(list, pay_col::Code, kFirstPaymentRow), (QStringList{u"A"_s, u"B"_s}));  // what was read stays
    EXPECT_TRUE(listWaiting(list, {.from = u"20251201"_s, .to = u"20260131"_s}).failed());
}

TEST_F(FinderListsTest, WaitingListFilters) {
    const QString day = QStringLiteral("20260310");
    using F = std::map<QString, QVariant>;
    // W9, W0 and WN differ from the others in Sw1: finished, 0 and not stored at all. W4 has the
    // earliest time but doctor 0, so it still sorts last, behind doctors 2 and 1.
    addVisits({{day, u"W1"_s, F{{u"Sw1"_s, 1}, {u"Gb1"_s, 1}, {u"Gb3"_s, 0}, {u"Gb2"_s, 1}, {u"Gb5"_s, 1}, {u"Gb4"_s, 1}, {u"Tme"_s, u"09:00"_s}, {u"Id"_s, u"7501011234567"_s}}},
               {day, u"W2"_s, F{{u"Sw1"_s, 2}, {u"Gb1"_s, 0}, {u"Gb3"_s, 1}, {u"Gb2"_s, 26}, {u"Gb5"_s, 2}, {u"Gb4"_s, 2}, {u"Tme"_s, u"09:10"_s}}},
               {day, u"W9"_s, F{{u"Sw1"_s, 9}, {u"Gb1"_s, 1}, {u"Tme"_s, u"09:20"_s}}},
               {day, u"W0"_s, F{{u"Sw1"_s, 0}, {u"Gb1"_s, 1}, {u"Tme"_s, u"09:30"_s}}},
               {day, u"WN"_s, F{{u"Gb1"_s, 1}, {u"Tme"_s, u"09:35"_s}}},
               {day, u"W4"_s, F{{u"Sw1"_s, 4}, {u"Gb1"_s, 18}, {u"Gb3"_s, 5}, {u"Gb2"_s, 3}, {u"Gb5"_s, 6}, {u"Gb4"_s, 0}, {u"Tme"_s, u"08:00"_s}}}});
    // A filter without a status lists the waiting visits, Sw1 1. Status is not always the stored
    // number: 5 finds Sw1 9, and 0 takes W1, W2 and W4 together. For patientClass, 0 is a real
    // class, and leaving it out means no restriction.
    struct Case {
        QString name;
        WaitingFilter f;
        QStringList listed;
    } cases[] = {
        {u"waiting"_s, {.from = day, .to = day}, {u"W1"_s}},
        {u"all but not waiting and finished"_s, {.from = day, .to = day, .status = 0}, {u"W2"_s, u"W1"_s, u"W4"_s}},
        {u"finished"_s, {.from = day, .to = day, .status = 5}, {u"W9"_s}},
        {u"on hold"_s, {.from = day, .to = day, .status = 2}, {u"W2"_s}},
        {u"general patients"_s, {.from = day, .to = day, .status = 0, .patientClass = 0}, {u"W2"_s}},
        {u"extended class 5"_s, {.from = day, .to = day, .status = 0, .extended = 5}, {u"W4"_s}},
        {u"55.치과 is 26"_s, {.from = day, .to = day, .status = 0, .department = 26}, {u"W2"_s}},
        {u"room"_s, {.from = day, .to = day, .status = 0, .room = 1}, {u"W1"_s}},
        {u"doctor"_s, {.from = day, .to = day, .status = 0, .doctor = 2}, {u"W2"_s}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(listWaiting(list, c.f)) << c.name.toStdString();
        EXPECT_EQ(codes(list, 1), c.listed) << c.name.toStdString();
    }
    // the columns show the entries at the stored positions; a position past the list shows nothing
    ASSERT_FALSE(listWaiting(list, {.from = day, .to = day, .status = 0}));
    // Gb2 26 shows "55.치과": the stored number is a position in the list, not the number in the
    // label. In W4, Gb1 18 and Gb5 6 lie past the ends of their lists and leave blanks, while Gb4
    // 0 is the valid first entry "00.All".
    const QStringList w2{u"W2"_s, u""_s, u""_s, u"09:10"_s, u"2보류"_s, u"00.일반외래"_s, u"1.Block"_s, u"55.치과"_s, u"02.제2진료실"_s, u"02.이서연"_s, day};
    const QStringList w4{u"W4"_s, u""_s, u""_s, u"08:00"_s, u"4검완"_s, u""_s, u"5.투석"_s, u"03.정신과"_s, u""_s, u"00.All"_s, day};
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(list.text(c, 1), w2[c - 1]) << c;
        EXPECT_EQ(list.text(c, 3), w4[c - 1]) << c;
    }
    EXPECT_EQ(list.text(3, 2), QStringLiteral("7501011234567"));
}

TEST_F(FinderListsTest, OpenReservationsJoinTheWaitingListWhenSwitchedOn) {
    const QString day = QStringLiteral("20260310");
    addVisits({{day, u"W1"_s, {{u"Sw1"_s, 1}, {u"Gb4"_s, 1}, {u"Tme"_s, u"09:00"_s}}}, {day, u"W0"_s, {{u"Sw1"_s, 1}, {u"Gb4"_s, 0}, {u"Tme"_s, u"10:00"_s}}}});
    // Only R1 can join the list: R2 has tn1 0 and R3 is on the next day.
    qel::testing::onReservations(
        u"INSERT INTO reserve (\"key\", Code, YMD, Nm, tme, mem, gb1, gb2, tn1) VALUES "
        u"('20260310R1', 'R1', '20260310', '예약일', '09:30', '재진', 26, 2, 1), "
        u"('20260310R2', 'R2', '20260310', '예약이', '08:30', '', 0, 0, 0), "
        u"('20260311R3', 'R3', '20260311', '예약삼', '08:00', '', 0, 0, 1)"_s);
    Setup_Value[100].clear();
    ASSERT_FALSE(listWaiting(list, {.from = day, .to = day}));
    EXPECT_EQ(codes(list, 1), (QStringList{u"W1"_s, u"W0"_s}));  // switched off: no reservation

    Setup_Value[100] = QStringLiteral("YES");
    ASSERT_FALSE(listWaiting(list, {.from = day, .to = day}));
    EXPECT_EQ(codes(list, 1), (QStringList{u"W1"_s, u"R1"_s, u"W0"_s}));  // by doctor descending, then time
    // A reservation fills the columns differently from a visit: gb1 is the department (26) and gb2
    // the room (2), and column 3 takes mem where a visit shows its Id. It has no doctor, so it
    // sorts with doctor 0: after W1, and before W0 because 09:30 is earlier than 10:00.
    const QStringList r1{u"R1"_s, u"예약일"_s, u"재진"_s, u"09:30"_s, u"1대기"_s, u"예약환자"_s, u""_s, u"55.치과"_s, u"02.제2진료실"_s, u"00.All"_s, day};
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(list.text(c, 2), r1[c - 1]) << c;

    // a reservation database that is there but cannot be read is told
    qel::testing::spoilDatabase(Reserve_Db_Path);
    EXPECT_TRUE(listWaiting(list, {.from = day, .to = day}).failed());
}

TEST_F(FinderListsTest, DoctorEntriesKeepTheirPositions) {
    // Entries 80 to 89 hold the doctors' names. An empty one is skipped but still uses up its
    // number, so 82 becomes "03." although it follows "01." directly; the blanks around the name
    // are dropped.
    Setup_Value[80] = QStringLiteral("김의사");
    Setup_Value[81] = QString();
    Setup_Value[82] = QStringLiteral(" 박의사 ");
    for (int c = 83; c <= 89; ++c) Setup_Value[static_cast<size_t>(c)].clear();
    EXPECT_EQ(doctorEntries(), (QStringList{u"00.All"_s, u"01.김의사"_s, u"03.박의사"_s}));
    // Gb4 2 counts along the shortened list: 0 is "00.All", 1 is "01.김의사", 2 is "03.박의사".
    addVisits({{u"20260310"_s, u"D"_s, {{u"Sw1"_s, 1}, {u"Gb4"_s, 2}}}});
    ASSERT_FALSE(listWaiting(list, {.from = u"20260310"_s, .to = u"20260310"_s}));
    EXPECT_EQ(list.text(10, 1), QStringLiteral("03.박의사"));  // stored is the position
}
