// The row-set store's own rules: which page and line rows a save writes, and how a load places them.
#include <gtest/gtest.h>

#include "StoreCases.h"
#include "StoreFixture.h"
#include "platform/db/Query.h"

using namespace qel;
using namespace qel::cert;

namespace {

// The last key field becomes part of each stored row's Key: number 20260001 with 10 gives
// 2026000110^ followed by the row's tn1.
const CertKey kPages{QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("10")};
// The chart is empty here, and the claim is still found again by its number and the 20 alone.
const CertKey kClaim{QString(), QStringLiteral("20260001"), QStringLiteral("20")};

// `loadedLines` can exceed `lines`, because a load gives back whole pages of twenty: 21 lines are
// stored as pages 0 and 1 and come back as 40.
struct PagesCase {
    const char* name;
    int lines;                // the grid's lines
    std::vector<int> filled;  // the lines that hold text
    QString storedPages;      // the rows' tn1 in order
    int loadedLines;
};

void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.name; }

class RowSetFixture : public qel::testing::StoreTest {
protected:
    // Joins the first column of all result rows with commas, in the order the query gives them, so
    // a caller expecting several rows needs an ORDER BY. NULL is spelled out as "null" to tell a
    // field that was never written from one holding a blank; no rows at all give an empty string.
    QString column(const QString& sql) {
        db::Database d = open();
        db::Query q = d.query(sql);
        QStringList out;
        while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("null") : q.text(0));
        return out.join(u',');
    }
};

class RowSetTest : public qel::testing::OnBothBackends<RowSetFixture> {};
QEL_ON_BOTH_BACKENDS(RowSetTest);

// The parameter already carries the page case, so the backend travels as the second tuple element
// and is handed to the fixture through `backend()`, instead of coming from OnBothBackends as for
// RowSetTest.
class PagesTest : public RowSetFixture, public ::testing::WithParamInterface<std::tuple<PagesCase, qel::testing::Backend>> {
protected:
    qel::testing::Backend backend() const override { return std::get<1>(GetParam()); }
};

}  // namespace

TEST_P(PagesTest, StoresAPageForEveryTwentyLinesOfTheGridAndLoadsThemInPlace) {
    const PagesCase& c = std::get<0>(GetParam());
    RowSetStore store(qel::testing::pagesSpec());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("홍길동"));
    v.setRows(0, c.lines);
    // Each text names its own line, so a line loaded into the wrong place fails the comparison
    // below.
    for (int line : c.filled) v.set(Ref::cell(0, line, 1), QStringLiteral("줄 %1").arg(line));
    ASSERT_FALSE(store.save(kPages, v, SaveMode::InsertOnly).failed());
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 FROM Diagnose ORDER BY tn1")), c.storedPages);
    // DISTINCT folds equal headers into one value; a page with another header, or none, would add
    // a second entry to the string.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tt1 FROM Diagnose")), QStringLiteral("홍길동"));  // every page carries the header
    SheetValues loaded;
    ASSERT_TRUE(store.load(kPages, loaded).found);
    EXPECT_EQ(loaded.rows(0), c.loadedLines);
    for (int line = 1; line <= c.loadedLines; ++line) {
        const bool has = std::find(c.filled.begin(), c.filled.end(), line) != c.filled.end();
        EXPECT_EQ(loaded.text(Ref::cell(0, line, 1)), has ? QStringLiteral("줄 %1").arg(line) : QString()) << line;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, PagesTest, ::testing::Combine(::testing::Values(
    PagesCase{"new_sheet_unchanged", 20, {}, QStringLiteral("0"), 20},
    PagesCase{"line_21", 21, {1, 21}, QStringLiteral("0,1"), 40},
    PagesCase{"lines_1_to_41", 41, {1, 20, 21, 40, 41}, QStringLiteral("0,1,2"), 60},
    PagesCase{"forty_lines_line_1", 40, {1}, QStringLiteral("0,1"), 40},
    PagesCase{"line_60_of_60", 60, {60}, QStringLiteral("0,1,2"), 60},
    PagesCase{"only_page_2_filled", 60, {45}, QStringLiteral("0,1,2"), 60},
    PagesCase{"sixty_one_lines_line_2", 61, {2}, QStringLiteral("0,1,2,3"), 80},
    PagesCase{"empty_lines_after_the_last_keep_their_pages", 80, {3}, QStringLiteral("0,1,2,3"), 80}
), ::testing::Values(qel::testing::Backend::Files, qel::testing::Backend::Server)), qel::testing::caseOnBackendName<PagesCase>);
// clang-format on

TEST_P(RowSetTest, APageWritesTheLinesTheGridHasAndAPageTheGridNoLongerHasGoes) {
    RowSetStore store(qel::testing::pagesSpec());
    SheetValues v;
    v.setRows(0, 21);
    v.set(Ref::cell(0, 21, 1), QStringLiteral("마지막"));
    ASSERT_FALSE(store.save(kPages, v, SaveMode::InsertOnly).failed());
    // the first page's empty lines are one blank each; past the grid's 21 lines nothing is written
    EXPECT_EQ(column(QStringLiteral("SELECT \"Key\" || '|' || tt11 || '|' || tt30 FROM Diagnose WHERE tn1 = 0")), QStringLiteral("2026000110^0| | "));
    EXPECT_EQ(column(QStringLiteral("SELECT tt11 FROM Diagnose WHERE tn1 = 1")), QStringLiteral("마지막"));
    EXPECT_EQ(column(QStringLiteral("SELECT tt12 FROM Diagnose WHERE tn1 = 1")), QStringLiteral("null"));

    // line 21 emptied: the grid's 21 lines still fill two pages
    v.set(Ref::cell(0, 21, 1), QString());
    ASSERT_FALSE(store.save(kPages, v, SaveMode::InsertOrUpdate).failed());
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 || '|' || tt11 FROM Diagnose ORDER BY tn1")), QStringLiteral("0| ,1| "));
    // a grid of twenty lines: its one page, and the other goes
    v.setRows(0, 20);
    ASSERT_FALSE(store.save(kPages, v, SaveMode::InsertOrUpdate).failed());
    // Page 1 has to be deleted and not just skipped, since a load sizes the grid by the stored
    // pages and would show 40 lines again.
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 FROM Diagnose")), QStringLiteral("0"));
}

TEST_P(RowSetTest, PagesStoredApartLoadInTheirPlaces) {
    // Rows are inserted directly to leave a gap at page 1, which a save would have filled with a
    // page of its own.
    for (int page : {0, 2})
        exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tn1, tt1, tt11) VALUES (?, '2026', '0001', '10', ?, '홍길동', ?)"),
             {QStringLiteral("2026000110^%1").arg(page), page, QStringLiteral("쪽 %1").arg(page)});
    RowSetStore store(qel::testing::pagesSpec());
    SheetValues loaded;
    ASSERT_TRUE(store.load(kPages, loaded).found);
    // The size follows the highest page number, not the number of rows: page 2 gives (2 + 1) * 20
    // = 60, where counting two rows would give 40.
    EXPECT_EQ(loaded.rows(0), 60);
    EXPECT_EQ(loaded.text(Ref::cell(0, 1, 1)), QStringLiteral("쪽 0"));
    EXPECT_EQ(loaded.text(Ref::cell(0, 21, 1)), QString());
    EXPECT_EQ(loaded.text(Ref::cell(0, 41, 1)), QStringLiteral("쪽 2"));
    EXPECT_TRUE(loaded.wasSet(Ref::grid(0)));  // given whole: the screen empties the grid first
}

// Unlike pages, a claim has one row per filled line. A save keeps the line's number in tn1, while
// a load ignores gaps in those numbers, so saving a loaded claim renumbers its rows.
TEST_P(RowSetTest, ClaimLinesSkipEmptyLinesAndALoadPlacesThemOneAfterAnother) {
    RowSetStore store(qel::testing::linesSpec());
    SheetValues v;
    v.set(Ref::text(1), QStringLiteral("새봄의원"));
    v.setRows(0, 20);
    // The text is the line's original number, which shows after the load where each line came
    // from.
    for (int line : {1, 2, 4}) v.set(Ref::cell(0, line, 1), QString::number(line));
    v.set(Ref::cell(0, 4, 8), QStringLiteral("80자 칸"));
    ASSERT_FALSE(store.save(kClaim, v, SaveMode::InsertOnly).failed());
    EXPECT_EQ(column(QStringLiteral("SELECT \"Key\" FROM Diagnose ORDER BY tn1")),
              QStringLiteral("2026000120^1,2026000120^2,2026000120^4"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tt12 FROM Diagnose")), QStringLiteral("새봄의원"));

    SheetValues loaded;
    ASSERT_TRUE(store.load(kClaim, loaded).found);
    EXPECT_EQ(loaded.rows(0), 20);
    EXPECT_EQ(loaded.text(Ref::cell(0, 3, 1)), QStringLiteral("4"));
    EXPECT_EQ(loaded.text(Ref::cell(0, 3, 8)), QStringLiteral("80자 칸"));
    EXPECT_EQ(loaded.text(Ref::cell(0, 4, 1)), QString());

    ASSERT_FALSE(store.save(kClaim, loaded, SaveMode::InsertOrUpdate).failed());  // the reloaded claim saved again
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 FROM Diagnose ORDER BY tn1")), QStringLiteral("1,2,3"));
}

// The header is stored only on line rows, so a claim with no filled line still needs one row to
// carry it.
TEST_P(RowSetTest, AClaimWithoutLinesKeepsItsHeaderInLineOne) {
    RowSetStore store(qel::testing::linesSpec());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("제 12호"));
    v.setRows(0, 30);
    ASSERT_FALSE(store.save(kClaim, v, SaveMode::InsertOnly).failed());
    // Without a filter the query would return further rows too, so this also proves that the other
    // 29 empty lines wrote none.
    EXPECT_EQ(column(QStringLiteral("SELECT \"Key\" || '|' || tt11 || '|' || tt36 FROM Diagnose")), QStringLiteral("2026000120^1|제 12호| "));
}

TEST_P(RowSetTest, ALineTooLongForItsFieldIsRefusedByItsPlace) {
    RowSetStore store(qel::testing::linesSpec());
    SheetValues v;
    v.setRows(0, 20);
    // Eleven ASCII characters are eleven bytes, one more than fits.
    v.set(Ref::cell(0, 5, 6), QStringLiteral("12345678901"));  // column 6 holds 10 bytes
    const SaveResult r = store.save(kClaim, v, SaveMode::InsertOnly);
    EXPECT_EQ(r.error.number, db::kFieldTooSmall);
    EXPECT_EQ(r.refused, QStringLiteral("청구 내역 5번째 줄 6번째 칸"));
    // The refusal leaves no row behind, not even one for the header.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Diagnose")), 0);
    // Row 0 stands for the whole column: grid lines count from 1, and the width is the same on
    // each of them.
    EXPECT_EQ(store.fieldWidths().at(Ref::cell(0, 0, 6)), 10);
}
