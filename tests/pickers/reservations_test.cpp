/*
 * Writes and lists reservations through a grid and compares what the grid shows with what the
 * database holds. The fixture fills a data folder with two patients and loads the designed sheet.
 * From there type() puts text into a cell and hands the row to writeReservation, whose result
 * tells what became of the record, while stored() reads the table back over a connection of its
 * own. A row's Key cell binds it to its record, so the steps inside a test build on each other and
 * their order matters. Failures are passed to tellReservationFailure and read back from messages.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "VisitRows.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "patient/FinderLists.h"
#include "patient/Reservations.h"

using namespace qel;
using namespace qel::pickers;
using namespace Qt::StringLiterals;
namespace rc = qel::pickers::reserve_col;

class ReservationsTest : public qel::testing::DataFolderTest {
protected:
    // The base SetUp runs first, as the later steps work in the folder it prepares. A failed
    // ASSERT here keeps the test body from running, so no test starts on a half-made grid.
    void SetUp() override {
        DataFolderTest::SetUp();
        makeSetup();
        makeDatabase(26);
        makeDatabase(27);
        ASSERT_FALSE(demo::insertRows(Person_Db_Path, u"Person"_s, {u"Code"_s, u"Nm"_s},
                                      {{u"1234"_s, u"김철수"_s}, {u"5678"_s, u"이영희"_s}}));
        ASSERT_TRUE(Load_Designed_Sheet(grid, u"listsp2.ss2"_s));
        giveReservationLists(grid, reserveMemoItems());
    }
    // The user types `text` into a cell of a row.
    ReservationWrite type(int col, int row, const QString& text) {
        // The write takes the whole row from the grid, not just the typed cell. A day typed first
        // is therefore still there when the chart number arrives, and both are saved together.
        grid.setText(col, row, text);
        return writeReservation(grid, col, row);
    }
    // One row of the reserve table without its key. The member order is also the order of the
    // values in stored() and in the expected records, so a member added or moved must be changed
    // there too. Googletest finds PrintTo by its argument type and uses it to show a mismatch.
    struct Stored {
        QString code, ymd, nm, no, tme, mem;
        int gb1, gb2, gb4, tn1, tn2;
        QString tt1;
        bool operator==(const Stored&) const = default;
        friend void PrintTo(const Stored& r, std::ostream* os) {
            *os << QStringList{r.code, r.ymd, r.nm, r.no, r.tme, r.mem, r.tt1}.join(u'|').toStdString() << " gb " << r.gb1 << ','
                << r.gb2 << ',' << r.gb4 << " tn " << r.tn1 << ',' << r.tn2;
        }
    };
    // key -> the stored reservation
    std::map<QString, Stored> stored() {
        db::DbError e;
        db::Database d = db::Database::open(Reserve_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(u"SELECT \"key\", Code, YMD, Nm, No, tme, mem, gb1, gb2, gb4, tn1, tn2, tt1 FROM reserve"_s);
        std::map<QString, Stored> out;
        // Name, time, memo and tt1 are trimmed, so padding in them makes no difference to a
        // comparison. Code, YMD and No are compared as stored.
        while (q.next())
            out[q.text(0)] = {q.text(1), q.text(2), q.text(3).trimmed(), q.text(4), q.text(5).trimmed(), q.text(6).trimmed(),
                              q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt(), q.value(10).toInt(), q.value(11).toInt(),
                              q.text(12).trimmed()};
        return out;
    }
    sheet::Sheet grid;
};

TEST_F(ReservationsTest, ARowAddedEditedTwiceMovedAndErased) {
    EXPECT_EQ(type(rc::Date, 1, u"2026-03-15"_s).what, RowWrite::Nothing);  // no chart number yet
    ReservationWrite w = type(rc::Code, 1, u"1234"_s);
    EXPECT_EQ(w.what, RowWrite::Saved);
    EXPECT_TRUE(w.message.isEmpty());
    EXPECT_EQ(grid.text(rc::Name, 1), u"김철수"_s);  // taken from the patient register
    // The key is the day without its dashes followed by the chart number: 2026-03-15 and 1234 give
    // 202603151234.
    EXPECT_EQ(grid.text(rc::Key, 1), u"202603151234"_s);
    // A new record starts with No "01" and tn1 = 1; the other numbers are 0 and the untyped texts
    // empty.
    EXPECT_EQ(stored().at(u"202603151234"_s), (Stored{u"1234"_s, u"20260315"_s, u"김철수"_s, u"01"_s, {}, {}, 0, 0, 0, 1, 0, {}}));

    // two more edits write the same record
    EXPECT_EQ(type(rc::Time, 1, u"10:30"_s).what, RowWrite::Saved);
    // The combo is set by position, not by text, so type() doesn't fit and the write is called by
    // hand. The same position, 26, is what gb1 then holds.
    grid.setComboIndex(rc::Department, 1, 26);  // "55.치과"
    EXPECT_EQ(writeReservation(grid, rc::Department, 1).what, RowWrite::Saved);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().begin()->second.tme, u"10:30"_s);
    EXPECT_EQ(stored().begin()->second.gb1, 26);

    // the chart program marks the patient as come and keeps its own fields
    qel::testing::onReservations(u"UPDATE reserve SET tn1 = 0, tn2 = 7, gb4 = 3, tt1 = 'X', No = '02'"_s);
    // A memo isn't part of the key, so the record is saved in place. The new day on the next line
    // changes the key from 202603151234 to 202603161234, which makes it a move.
    EXPECT_EQ(type(rc::Memo, 1, u"재진"_s).what, RowWrite::Saved);
    EXPECT_EQ(type(rc::Date, 1, u"2026-03-16"_s).what, RowWrite::Moved);
    auto after = stored();
    ASSERT_EQ(after.size(), 1u);
    // No, gb4, tn1, tn2 and tt1 still have the values set from outside, so neither the save nor
    // the move may write defaults over them.
    EXPECT_EQ(after.at(u"202603161234"_s),
              (Stored{u"1234"_s, u"20260316"_s, u"김철수"_s, u"02"_s, u"10:30"_s, u"재진"_s, 26, 0, 3, 0, 7, u"X"_s}));

    // another patient: the name follows, the record moves
    EXPECT_EQ(type(rc::Code, 1, u"5678"_s).what, RowWrite::Moved);
    EXPECT_EQ(grid.text(rc::Name, 1), u"이영희"_s);
    after = stored();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->first, u"202603165678"_s);
    EXPECT_EQ(after.begin()->second.nm, u"이영희"_s);
    EXPECT_EQ(after.begin()->second.tn2, 7);

    // a number no patient has: the name is emptied
    EXPECT_EQ(type(rc::Code, 1, u"9999"_s).what, RowWrite::Moved);
    EXPECT_TRUE(grid.text(rc::Name, 1).isEmpty());

    // Emptying the chart number of a row that is bound to a record deletes that record, and relist
    // asks for the list to be read again.
    w = type(rc::Code, 1, QString());
    EXPECT_EQ(w.what, RowWrite::Deleted);
    EXPECT_TRUE(w.relist);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(type(rc::Time, 1, u"11:00"_s).what, RowWrite::Nothing);  // neither a chart number nor a key
}

TEST_F(ReservationsTest, RowsThatAreNotWritten) {
    ASSERT_EQ(type(rc::Code, 1, u"1234"_s).what, RowWrite::Nothing);  // no day yet: nothing, no message
    EXPECT_TRUE(writeReservation(grid, rc::Code, 1).message.isEmpty());
    // A day that isn't in the calendar, one without dashes, one with a single-digit month and one
    // that is no date. Chart number 1234 stays in the row throughout, so the day alone stops the
    // write.
    const struct {
        const char* day;
    } notDays[] = {{"2026-02-30"}, {"20260315"}, {"2026-3-15"}, {"내일"}};
    for (const auto& d : notDays) {
        const ReservationWrite w = type(rc::Date, 1, QString::fromUtf8(d.day));
        EXPECT_EQ(w.what, RowWrite::Nothing) << d.day;
        EXPECT_EQ(w.message, u"예약일자를 확인 하세요. (YYYY-MM-DD)"_s) << d.day;
    }
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(grid.text(rc::Key, 1).isEmpty());
}

TEST_F(ReservationsTest, AKeyAnotherReservationHoldsIsRefused) {
    type(rc::Date, 1, u"2026-03-15"_s);
    ASSERT_EQ(type(rc::Code, 1, u"1234"_s).what, RowWrite::Saved);
    type(rc::Date, 2, u"2026-03-16"_s);
    ASSERT_EQ(type(rc::Code, 2, u"1234"_s).what, RowWrite::Saved);

    type(rc::Date, 3, u"2026-03-15"_s);  // a new row on a day and patient stored already
    ReservationWrite w = type(rc::Code, 3, u"1234"_s);
    EXPECT_EQ(w.what, RowWrite::Failed);
    EXPECT_EQ(w.error.number, db::kDuplicateValue);
    EXPECT_TRUE(w.message.isEmpty());
    // the store's own message (its description and number), then the database to check
    messages.clear();
    tellReservationFailure(w);
    EXPECT_EQ(messages.texts(), (QStringList{w.error.description + QString::number(db::kDuplicateValue), Reserve_Db_Path + u" 데이타베이스 확인"_s}));
    EXPECT_FALSE(w.error.description.isEmpty());
    EXPECT_TRUE(grid.text(rc::Key, 3).isEmpty());
    // Row 2 would take the key 202603151234, which row 1's record holds. The move fails as a
    // whole: the row keeps its old key and both records stay.
    w = type(rc::Date, 2, u"2026-03-15"_s);  // a stored row moved onto it
    EXPECT_EQ(w.what, RowWrite::Failed);
    EXPECT_EQ(grid.text(rc::Key, 2), u"202603161234"_s);  // still bound to its own record
    const auto after = stored();
    EXPECT_EQ(after.size(), 2u);
    EXPECT_TRUE(after.count(u"202603151234"_s) && after.count(u"202603161234"_s));
}

TEST_F(ReservationsTest, TheListShowsStoredPositionsAndKeepsThoseItLacks) {
    qel::testing::onReservations(
        u"INSERT INTO reserve (\"key\", Code, YMD, Nm, No, tme, mem, gb1, gb2, gb3, tn1) VALUES "
        u"('20260310 1234^1', '1234', '20260310', '김철수', '01', '09:00', '초진', 1, 9, 2, 1), "
        u"('202603125678', '5678', '20260312', '이영희', '01', '08:00', '', 26, 1, 0, 0), "
        u"('202603101111', '1111', '20260310', '박', '01', '08:00', '', 1, 1, 0, 1), "
        u"('202604011234', '1234', '20260401', '김철수', '01', '08:00', '', 1, 1, 0, 1)"_s);
    // April 1 falls outside the range. March 12 comes first, then the two rows of March 10 by
    // time: 1111 at 08:00 before 1234 at 09:00.
    ASSERT_FALSE(listReservations(grid, {.from = u"20260301"_s, .to = u"20260331"_s}));
    // latest day first, then by time; every state of tn1
    EXPECT_EQ(grid.text(rc::Code, 1), u"5678"_s);
    EXPECT_EQ(grid.text(rc::Code, 2), u"1111"_s);
    EXPECT_EQ(grid.text(rc::Code, 3), u"1234"_s);
    EXPECT_TRUE(grid.text(rc::Code, 4).isEmpty());
    EXPECT_EQ(grid.text(rc::Date, 1), u"2026-03-12"_s);
    EXPECT_EQ(grid.text(rc::Department, 1), u"55.치과"_s);
    EXPECT_EQ(grid.text(rc::Key, 3), u"20260310 1234^1"_s);  // a key of another program's form, kept
    EXPECT_EQ(grid.text(rc::Exam, 3), u"02.방사선실"_s);
    EXPECT_TRUE(grid.text(rc::Room, 3).isEmpty());  // position 9: no entry
    // With the department given, one row is left, and the rows of the longer list before it must
    // be cleared from the grid.
    ASSERT_FALSE(listReservations(grid, {.from = u"20260301"_s, .to = u"20260331"_s, .department = 26}));
    EXPECT_EQ(grid.text(rc::Code, 1), u"5678"_s);
    EXPECT_TRUE(grid.text(rc::Code, 2).isEmpty());

    // an edit of the other program's row takes its key to the day and chart number and keeps the position shown empty
    ASSERT_FALSE(listReservations(grid, {.from = u"20260310"_s, .to = u"20260310"_s}));
    ASSERT_EQ(grid.text(rc::Code, 2), u"1234"_s);
    // Only the time changes, yet this is a move, because the stored key "20260310 1234^1" differs
    // from the 202603101234 built from the row.
    EXPECT_EQ(type(rc::Time, 2, u"09:30"_s).what, RowWrite::Moved);
    const auto after = stored();
    EXPECT_FALSE(after.count(u"20260310 1234^1"_s));
    EXPECT_EQ(after.at(u"202603101234"_s).gb2, 9);
    EXPECT_EQ(after.at(u"202603101234"_s).tme, u"09:30"_s);
}

TEST_F(ReservationsTest, AReservationDatabaseThatCannotBeReadIsTold) {
    // The path is a global, so it is kept here and put back before the real database is spoiled.
    const QString setting = Reserve_Db_Path;
    Reserve_Db_Path = u"C:\\Qel\\db\\NoReserve"_s;  // missing: the list is empty, no failure
    EXPECT_FALSE(listReservations(grid, {.from = u"20260301"_s, .to = u"20260331"_s}).failed());
    Reserve_Db_Path = setting;
    qel::testing::spoilDatabase(setting);
    EXPECT_TRUE(listReservations(grid, {.from = u"20260301"_s, .to = u"20260331"_s}).failed());
    type(rc::Date, 1, u"2026-03-15"_s);
    ReservationWrite w = type(rc::Code, 1, u"1234"_s);
    EXPECT_EQ(w.what, RowWrite::Failed);
    messages.clear();
    tellReservationFailure(w);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], w.error.description + QString::number(w.error.number));
    EXPECT_EQ(messages.texts()[1], setting + u" 데이타베이스 확인"_s);

    // a failed delete tells the database to check alone
    messages.clear();
    // The failed save left the row unbound. Setting the key by hand makes the emptied chart number
    // below a delete.
    grid.setText(rc::Key, 1, u"202603151234"_s);
    w = type(rc::Code, 1, QString());
    EXPECT_EQ(w.what, RowWrite::Failed);
    EXPECT_TRUE(w.relist);
    tellReservationFailure(w);
    EXPECT_EQ(messages.texts(), QStringList{setting + u" 데이타베이스 확인"_s});
}
