/*
 * Drives writeBoundRow over a small grid and compares what it reports with the stored Holiday
 * records and with the grid's key column. A BoundRows value holds the binding: table, database,
 * key field, key column and two callbacks that read a row. The tests type through edit(), which
 * writes the row at once, and read back through stored(). Column 3 ties a row to its record, so
 * successive edits of one row build on each other.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "data/BoundRows.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;
using namespace qel::pickers;

// A small grid of holidays: 1 the day "YYYYMMDD", 2 its name, 3 the loaded key (hidden in a real grid).
class BoundRowsTest : public qel::testing::OnBothBackends<qel::testing::DataFolderTest> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before any database is made.
        if (IsSkipped() || HasFatalFailure()) return;
        makeSetup();
        makeDatabase(24);
        rows.table = table_col::Holiday;
        rows.dbPath = Holiday_Db_Path;
        rows.keyField = QStringLiteral("key");
        rows.keyCol = 3;
        // Three answers: an empty key for a row without a day, nullopt for a day that is not eight
        // characters long ("2026"), else the day itself.
        rows.keyOf = [](const sheet::Sheet& g, int r) -> std::optional<QString> {
            const QString day = g.text(1, r).trimmed();
            if (day.isEmpty()) return QString();
            if (day.size() != 8) return std::nullopt;  // still being typed
            return day;
        };
        // Only the name goes into the buffer. tn1 is left out, so a value in it shows whether a
        // write kept the rest of the record.
        rows.toBuffer = [](const sheet::Sheet& g, int r) { setBufferText(table_col::Holiday, QStringLiteral("mem"), g.text(2, r)); };
    }
    // Leaves column 3 as the last write set it; the result is kept in `last` so that a test can
    // also read the error.
    RowWrite edit(int row, const QString& day, const QString& name) {
        grid.setText(1, row, day);
        grid.setText(2, row, name);
        last = writeBoundRow(rows, grid, row);
        return last.what;
    }
    // key -> (name, tn1) of every stored holiday
    std::map<QString, std::pair<QString, int>> stored() {
        db::DbError e;
        db::Database d = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT \"key\", mem, tn1 FROM Holiday"));
        std::map<QString, std::pair<QString, int>> out;
        while (q.next()) out[q.text(0)] = {q.text(1), q.value(2).toInt()};
        return out;
    }
    void execute(const QString& sql) {
        db::DbError e;
        db::Database d = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.execute(sql));
    }
    BoundRows rows;
    sheet::Sheet grid{3, 5};
    RowWriteResult last;
};
QEL_ON_BOTH_BACKENDS(BoundRowsTest);


TEST_P(BoundRowsTest, ARowAddedEditedMovedAndEmptied) {
    EXPECT_EQ(edit(1, QStringLiteral("2026"), QStringLiteral("개교기념일")), RowWrite::Nothing);  // not complete
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(edit(1, QStringLiteral("20260415"), QStringLiteral("개교기념일")), RowWrite::Saved);
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("20260415"));
    EXPECT_EQ(edit(1, QStringLiteral("20260415"), QStringLiteral("창립기념일")), RowWrite::Saved);  // the same record again
    execute(QStringLiteral("UPDATE Holiday SET tn1 = 5"));                                       // a field the grid does not show
    EXPECT_EQ(stored().size(), 1u);

    // The day reads 20260416 while column 3 still holds 20260415, which makes this a move. A
    // record built anew from the grid would lose the tn1 of 5.
    EXPECT_EQ(edit(1, QStringLiteral("20260416"), QStringLiteral("창립기념일")), RowWrite::Moved);
    const auto after = stored();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->first, QStringLiteral("20260416"));
    EXPECT_EQ(after.begin()->second, (std::pair{QStringLiteral("창립기념일"), 5}));  // moved with its record
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("20260416"));

    // An emptied day deletes the record even though the name is still there. Column 3 must be
    // emptied too, or the next write would still take the row as bound.
    EXPECT_EQ(edit(1, QString(), QStringLiteral("창립기념일")), RowWrite::Deleted);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(grid.text(3, 1).isEmpty());
    EXPECT_EQ(edit(1, QString(), QString()), RowWrite::Nothing);  // an empty row with no record
}

TEST_P(BoundRowsTest, ATakenKeyIsRefusedAndNothingChanges) {
    ASSERT_EQ(edit(1, QStringLiteral("20260101"), QStringLiteral("신정")), RowWrite::Saved);
    ASSERT_EQ(edit(2, QStringLiteral("20260301"), QStringLiteral("삼일절")), RowWrite::Saved);
    // a new row and a moved row on a day another row holds
    EXPECT_EQ(edit(3, QStringLiteral("20260101"), QStringLiteral("설날")), RowWrite::Failed);
    EXPECT_EQ(last.error.number, db::kDuplicateValue);
    // The refused new row gets no key and so stays unbound.
    EXPECT_TRUE(grid.text(3, 3).isEmpty());
    EXPECT_EQ(edit(2, QStringLiteral("20260101"), QStringLiteral("삼일절")), RowWrite::Failed);
    EXPECT_EQ(last.error.number, db::kDuplicateValue);
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("20260301"));  // still bound to its record
    const auto after = stored();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(QStringLiteral("20260101")).first, QStringLiteral("신정"));
    EXPECT_EQ(after.at(QStringLiteral("20260301")).first, QStringLiteral("삼일절"));

    // Row 2 is bound to 20260301 by now; the failed move must leave that key in column 3.
    rows.dbPath = QStringLiteral("C:\\Qel\\db\\없는파일");  // a database that cannot be opened
    EXPECT_EQ(edit(2, QStringLiteral("20260302"), QStringLiteral("삼일절")), RowWrite::Failed);
    EXPECT_TRUE(last.error.failed());
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("20260301"));
}
