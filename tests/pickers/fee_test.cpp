/*
 * Checks the fee data from two sides: the functions that sort, validate and search run on bare
 * sheets, while the page itself is driven by key presses and judged by what then stands in the
 * Medi table. Searches go through found, which returns the code column of the result, and saves
 * are checked through stored, which reads one field of one code. Expected code lists rest on the
 * rows the fixture's data starts with plus those a test adds. Sheet rows and columns count from 1,
 * and after a sort the newest price generation stands in row 5, which a save writes to the fields
 * ending in 5.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "DataWindowTest.h"
#include "data/FeeGrids.h"
#include "data/FeeSearch.h"
#include "data/MediPage.h"
#include "platform/text/NumberText.h"

using namespace qel;
using namespace qel::pickers;

namespace {

// Decodes the literals as UTF-8, because many of the expected texts are Korean and a Latin-1
// conversion would garble them.
QStringList list(std::initializer_list<const char*> texts) {
    QStringList l;
    for (const char* t : texts) l << QString::fromUtf8(t);
    return l;
}

// Five generation rows of the price grid, each a date, a Korean name and a first price.
void fillPrices(sheet::Sheet& prices, std::initializer_list<std::array<const char*, 3>> rows) {
    // Data rows start at 1, so the first triple lands there; a list shorter than the sheet leaves
    // the rows below it untouched.
    int r = 1;
    for (const auto& row : rows) {
        prices.setText(price_col::Date, r, QString::fromUtf8(row[0]));
        prices.setText(price_col::Korean, r, QString::fromUtf8(row[1]));
        prices.setText(price_col::FirstPrice, r, QString::fromUtf8(row[2]));
        ++r;
    }
}

}  // namespace

// Adds database and grid shortcuts to the window fixture. stored reads the table directly and not
// the page, so a value counts as saved once it has reached the file.
class FeeTest : public qel::testing::DataWindowTest {
protected:
    QVariant stored(const char* field, const char* code) {
        return value(Medi_Db_Path, QStringLiteral("SELECT %1 FROM Medi WHERE Code = ?").arg(QString::fromLatin1(field)), {QString::fromLatin1(code)});
    }
    // What the user types into a cell of a grid.
    static void type(sheet::SheetView* view, int col, int row, const QString& text) {
        // Goes through the view's model with EditRole rather than through Sheet::setText, so that
        // the page reacts as it does to typing, for example by filling in names. A failed ASSERT
        // leaves this helper alone; the calling test carries on after it.
        ASSERT_TRUE(view->sheetModel()->setData(view->sheetModel()->indexOf(col, row), text, Qt::EditRole));
    }
    // Each call searches into a new grid, so no row of an earlier search can show up in the
    // result. Search_Fees returns an error value that converts to false on success, hence
    // EXPECT_FALSE.
    QStringList found(int mode, const FeeSearch& s, int target = fee_target::Fees) {
        sheet::Sheet grid(27, 10);
        EXPECT_FALSE(Search_Fees(mode, s, grid, target));
        return column(grid);
    }
};

TEST_F(FeeTest, GenerationsSortByDateAndAnOddDateIsKeptForTheSaveToRefuse) {
    // The two conversions must undo each other. Eight digits gain dashes and lose them again,
    // while the seven characters "2019011" pass unchanged both ways, so a malformed date survives
    // loading and can still be reported.
    for (const auto& [stored, shown] : {std::pair{"20250101", "2025-01-01"}, {"2019011", "2019011"}, {"", ""}}) {
        EXPECT_EQ(shownGenerationDate(QString::fromLatin1(stored)), QString::fromLatin1(shown));
        EXPECT_EQ(storedGenerationDate(QString::fromLatin1(shown)), QString::fromLatin1(stored));
    }
    sheet::Sheet prices(9, 5);
    // One row of each kind, out of order: the newest date, a name without a date, a date that is
    // none, an older date and an empty row.
    fillPrices(prices, {{"2025-01-01", "다섯", "500"}, {"", "이름만", "1"}, {"2019011", "이상한 날", "7"}, {"2024-01-01", "넷", "400"}, {"", "", ""}});
    // Undated rows move to the top and the dates ascend below them. The row with "이름만" has no
    // date, so it is emptied, and its date reads back as a single blank, not as an empty text.
    sortGenerations(prices, GenerationSort::AfterLoad);
    EXPECT_EQ(column(prices, price_col::Date), list({" ", " ", "2019011", "2024-01-01", "2025-01-01"}));
    EXPECT_EQ(prices.text(price_col::Korean, 2), QString());  // a row without a date loses its names
    EXPECT_EQ(prices.text(price_col::Korean, 3), QStringLiteral("이상한 날"));
    EXPECT_EQ(prices.text(price_col::FirstPrice, 5), QStringLiteral("500"));
    // The message counts rows as the sorted grid shows them: the odd date was filled into row 3
    // and, with two undated rows above it, stands in row 3 again.
    EXPECT_EQ(feeGridProblem(prices), QStringLiteral("가격 3행의 적용일자 \"2019011\"이(가) 날짜(YYYY-MM-DD)가 아닙니다."));
    // This sort drops the odd date that the one after loading kept. The problem check therefore
    // has to run before it; afterwards the row would be gone and there would be nothing left to
    // refuse.
    sortGenerations(prices, GenerationSort::BeforeSave);
    EXPECT_EQ(column(prices, price_col::Date), list({" ", " ", " ", "2024-01-01", "2025-01-01"}));

    // A date must exist in the calendar, so 30 February and month 13 are refused. A price must be
    // a number: "12O0" has a letter O in it, while a thousands comma and an empty price pass. In
    // the last case the same bad price goes through, because a row without a date is not a
    // generation and is not checked.
    const struct {
        const char* date;
        const char* price;
        bool refused;
    } cases[] = {{"2026-02-30", "1", true}, {"2026-13-01", "1", true}, {"2026-02-28", "12O0", true},
                 {"2026-02-28", "17,610", false}, {"2026-02-28", "", false}, {"", "12O0", false}};
    for (const auto& c : cases) {
        sheet::Sheet p(9, 5);
        fillPrices(p, {{c.date, "이름", c.price}});
        EXPECT_EQ(!feeGridProblem(p).isEmpty(), c.refused) << c.date << " " << c.price;
    }
}

TEST_F(FeeTest, RulesSortByTheirLimitAsANumberAndTheRelatedCodesStay) {
    sheet::Sheet rules(8, 5);
    // As texts "7" would come before "65" in a descending sort; as numbers the order is 65, 15, 7.
    // The empty limit and "abc" both count as 0 and are written back as "0".
    const char* limits[] = {"7", "65", "", "15", "abc"};
    for (int r = 1; r <= 5; ++r) {
        rules.setText(1, r, QString::fromLatin1(limits[r - 1]));
        rules.setText(2, r, QStringLiteral("dose%1").arg(r));
        // The related fee codes share the grid's rows with the dosage rules but do not belong to
        // them, so P1 to P5 must still be in rows 1 to 5 after the sort.
        rules.setText(rule_col::FeeCode, r, QStringLiteral("P%1").arg(r));
    }
    sortRules(rules);
    EXPECT_EQ(column(rules, 1), list({"65", "15", "7", "0", "0"}));  // as numbers, not as texts
    // The other rule column travels with its limit: 65 came from row 2, so dose2 leads. The two
    // rows that count as 0 keep their order, dose3 before dose5.
    EXPECT_EQ(column(rules, 2), list({"dose2", "dose4", "dose1", "dose3", "dose5"}));
    EXPECT_EQ(column(rules, rule_col::FeeCode), list({"P1", "P2", "P3", "P4", "P5"}));

    sheet::Sheet prices(9, 5);
    // Row 5 plays the current generation. A date entered in row 2 makes that row a generation,
    // which then takes its name and insurance code from row 5.
    prices.setText(price_col::Korean, 5, QStringLiteral("초진진찰료"));
    prices.setText(price_col::Insurance, 5, QStringLiteral("AA154"));
    prices.setText(price_col::Date, 2, QStringLiteral("2026-01-01"));
    fillGeneration(prices, price_col::Date, 2);
    EXPECT_EQ(prices.text(price_col::Korean, 2), QStringLiteral("초진진찰료"));
    EXPECT_EQ(prices.text(price_col::Insurance, 2), QStringLiteral("AA154"));
    prices.setText(price_col::Korean, 3, QStringLiteral("재진"));
    // For the Korean column the call works within the row: the name is copied to the English cell,
    // which is still empty here.
    fillGeneration(prices, price_col::Korean, 3);
    EXPECT_EQ(prices.text(price_col::English, 3), QStringLiteral("재진"));
}

TEST_F(FeeTest, SearchesByModeWithTheCompositeRowAndTheOwnFees) {
    // The mode chooses the leading condition: 1 the code, 2 the insurance code, 3 the Korean name,
    // 4 the English name, 5 the class and 6 the kind. With composite set, the other filled fields
    // narrow the result further: the name "진찰료" alone finds three codes, and adding the code "AA"
    // drops MY003. The lower-case "aa" finds the same AA codes, so case does not matter.
    const struct {
        int mode;
        FeeSearch s;
        QStringList codes;
    } cases[] = {
        {1, {.code = QStringLiteral("aa")}, list({"AA154", "AA254"})},
        {1, {.code = QStringLiteral("AA"), .ownOnly = true}, {}},
        {2, {.insuranceCode = QStringLiteral("C37")}, list({"C3711"})},
        {3, {.korean = QStringLiteral("진찰료")}, list({"AA154", "AA254", "MY003"})},
        {3, {.korean = QStringLiteral("진찰료"), .ownOnly = true}, list({"MY003"})},
        {4, {.english = QStringLiteral("certificate")}, list({"MY001", "MY002"})},
        {6, {.kind = 3}, list({"TY500"})},
        {3, {.composite = true, .code = QStringLiteral("AA"), .korean = QStringLiteral("진찰료")}, list({"AA154", "AA254"})},             // code: begins with
        {3, {.composite = true, .insuranceCode = QStringLiteral("AA2"), .korean = QStringLiteral("진찰료")}, list({"AA254"})},                     // insurance code: from it on
        {5, {.composite = true, .korean = QStringLiteral("발급"), .feeClass = 48}, list({"MY001", "MY002"})},
        {5, {}, list({"AA154", "AA254", "C3711", "HA010", "KK010", "MM010", "MY001", "MY002", "MY003", "TY500", "VBCG", "VDTAP",
                      "VHEPA", "VHEPB", "VHIB", "VHPV", "VIIV", "VIJEV", "VIPV", "VMMR", "VPCV", "VTDAP", "VVAR"})},
        {3, {.korean = QStringLiteral("%")}, {}},
    };
    // The last case searches for a percent sign and expects nothing: it is matched as a character
    // of the name. Taken as a wildcard, it would list the whole table.
    for (const auto& c : cases) EXPECT_EQ(found(c.mode, c.s), c.codes) << c.mode << " " << c.codes.join(u',').toStdString();
    // The unrestricted search above listed 23 codes; moving TY500 to class -1 leaves 22.
    execute(Medi_Db_Path, QStringLiteral("UPDATE Medi SET Br1 = -1 WHERE Code = 'TY500'"));
    EXPECT_EQ(found(5, {}).size(), 22);  // "00.All": every class but -1

    // the row writers: 27 columns here and for the collections, 30 for the own fees (never own fees only)
    sheet::Sheet grid(30, 10);
    ASSERT_FALSE(Search_Fees(1, {.code = QStringLiteral("AA154")}, grid, fee_target::Fees));
    // The grid is made 30 columns wide to show that a Fees search stops at 27: column 28 must stay
    // empty. Columns 24 and 25 carry the newest generation, its date still in the stored form
    // without dashes.
    const QStringList row{grid.text(1, 1), grid.text(2, 1), grid.text(3, 1), grid.text(5, 1), grid.text(6, 1), grid.text(7, 1),
                          grid.text(8, 1), grid.text(10, 1), grid.text(24, 1), grid.text(25, 1), grid.text(28, 1)};
    EXPECT_EQ(row, list({"AA154", "AA154", "초진진찰료-의원", "01.일반적용", "1.수가", "01.진찰료", "00.구분없슴", "회", "20250101", "18410", ""}));
    // prices read as their single-precision text, whole ones too
    for (const double price : {0.0, 18410.0, 9999999.0, 1234.5, 1e7, 12345678.0, -30.0}) {
        execute(Medi_Db_Path, QStringLiteral("UPDATE Medi SET price15 = ? WHERE Code = 'AA154'"), {price});
        ASSERT_FALSE(Search_Fees(1, {.code = QStringLiteral("AA154")}, grid, fee_target::Fees));
        // The expected text comes from singleText itself, so the column is tied to that conversion
        // for zero, negative, fractional and large prices alike.
        EXPECT_EQ(grid.text(25, 1), text::singleText(price)) << price;
    }
    // ownOnly is set on purpose. Under the Fees target it hides AA154, as the second search case
    // above shows, but the OwnFees target finds it all the same and puts the code in column 30.
    ASSERT_FALSE(Search_Fees(3, {.korean = QStringLiteral("야간"), .ownOnly = true}, grid, fee_target::OwnFees));
    EXPECT_EQ(grid.text(30, 1), QStringLiteral("AA154"));
    EXPECT_EQ(grid.text(27, 1), QStringLiteral("23930"));
}

TEST_F(FeeTest, ASearchShowsAtMost500Rows) {
    {
        db::DbError e;
        db::Database d = db::Database::open(Medi_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.beginTransaction());
        // The numbers are padded to four digits so that text order equals numeric order. Z0000 to
        // Z0500 make 501 codes, one more than a search shows, and the inner block closes this
        // connection before the search begins.
        for (int i = 0; i < 501; ++i)
            ASSERT_FALSE(d.insertRow(QStringLiteral("Medi"), {QStringLiteral("Code"), QStringLiteral("Nmk5")},
                                     {QStringLiteral("Z%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("많은 수가")}));
        ASSERT_FALSE(d.commit());
    }
    sheet::Sheet grid(27, 10);
    // the bar's maximum is the number of rows from its start at 0, and it advances by one as each row is written
    std::vector<int> steps;
    int rowsAtStart = 0;
    bool inStep = true;
    // At a call with v, row v must be filled and row v + 1 still empty; with v = 3, row 3 has its
    // code and row 4 has none. The test v == max comes first because there is no row 501 to look
    // at. The row count is taken at the first call, which proves that the grid, created with 10
    // rows, is sized before any row is written.
    ASSERT_FALSE(Search_Fees(1, {.code = QStringLiteral("Z")}, grid, fee_target::Fees, [&](int v, int max) {
        if (steps.empty()) rowsAtStart = grid.maxRows();
        inStep = inStep && max == 500 && !grid.text(1, v).isEmpty() == (v > 0) && (v == max || grid.text(1, v + 1).isEmpty());
        steps.push_back(v);
    }));
    EXPECT_EQ(grid.maxRows(), kFeeSearchRows);
    EXPECT_EQ(grid.text(1, 500), QStringLiteral("Z0499"));
    EXPECT_EQ(rowsAtStart, kFeeSearchRows);
    // One call at 0 for the start and one for each of the 500 rows.
    ASSERT_EQ(steps.size(), 501u);
    for (int i = 0; i <= 500; ++i) ASSERT_EQ(steps[static_cast<size_t>(i)], i);
    EXPECT_TRUE(inStep);
}

TEST_F(FeeTest, AGenerationRoundTripKeepsWhatThePageDoesNotShow) {
    // These fields get values other than zero or empty first, so a save that wrote the whole row
    // from the page's controls would visibly reset them.
    execute(Medi_Db_Path, QStringLiteral("UPDATE Medi SET Br6 = 3, Br7 = 4, Nc = 2, Fixs = 1, tt5 = 'chart' WHERE Code = 'AA154'"));
    auto w = openOn(FrmData::MediTab);
    MediPage* p = w->mediPage();
    EXPECT_TRUE(p->Check8()->isChecked());
    EXPECT_EQ(p->MediSpread(1).text(1, 0), QStringLiteral("나이(까지)"));
    enter(p->Text16(), QStringLiteral("AA154"));
    EXPECT_EQ(p->status(), QStringLiteral("수정"));
    EXPECT_TRUE(p->MediCombo(0)->hasFocus());
    sheet::Sheet& prices = p->MediSpread(0);
    EXPECT_EQ(column(prices, price_col::Date), list({" ", " ", " ", "2024-01-01", "2025-01-01"}));
    EXPECT_EQ(prices.text(price_col::FirstPrice, 5), QStringLiteral("18410"));
    EXPECT_EQ(p->MediCombo(0)->position(), 1);

    // a new generation typed into an empty row takes the current one's names
    type(p->gridView(0), price_col::Date, 3, QStringLiteral("2026-03-01"));
    EXPECT_EQ(prices.text(price_col::Korean, 3), QStringLiteral("초진진찰료-의원"));
    // The comma is part of the typed text only; the save stores the number 19000.
    type(p->gridView(0), price_col::FirstPrice, 3, QStringLiteral("19,000"));
    // a related fee and disease with their names; dosage rules
    type(p->gridView(1), rule_col::FeeCode, 1, QStringLiteral("TY500"));
    type(p->gridView(1), rule_col::DiseaseCode, 1, QStringLiteral("J00"));
    EXPECT_EQ(p->MediSpread(1).text(rule_col::FeeName, 1), QStringLiteral("아세트아미노펜정 500mg"));
    EXPECT_EQ(p->MediSpread(1).text(rule_col::DiseaseName, 1), QStringLiteral("급성 비인두염[감기]"));
    // The limits go in unsorted and the save sorts them, so 65 ends up in age1 and 7 in age3.
    // TY500, typed into row 1 beside the 7, must stay in PCode1.
    for (const auto& [row, limit] : {std::pair{1, "7"}, {2, "65"}, {3, "15"}}) type(p->gridView(1), 1, row, QString::fromLatin1(limit));
    p->MediCombo(3)->setCurrentIndex(5);  // "7.협약재료대"
    QTest::keyClick(w.get(), Qt::Key_Insert);

    // The generation was typed into row 3 but is the newest, so the sort before saving moves it to
    // slot 5. The 2025 generation goes from slot 5 to 4 and the 2024 one from 4 to 3, each
    // together with its price.
    EXPECT_EQ(stored("Jk5", "AA154").toString(), QStringLiteral("20260301"));
    EXPECT_EQ(stored("price15", "AA154").toDouble(), 19000.0);
    EXPECT_EQ(stored("Nmk5", "AA154").toString(), QStringLiteral("초진진찰료-의원"));
    EXPECT_EQ(stored("Jk4", "AA154").toString(), QStringLiteral("20250101"));
    EXPECT_EQ(stored("price14", "AA154").toDouble(), 18410.0);
    EXPECT_EQ(stored("Jk3", "AA154").toString(), QStringLiteral("20240101"));
    // The stored kind is the position in the combo box, 5, and not the 7 that the entry's label
    // begins with.
    EXPECT_EQ(stored("Br4", "AA154").toInt(), 5);
    EXPECT_EQ(stored("age1", "AA154").toString(), QStringLiteral("65"));
    EXPECT_EQ(stored("age3", "AA154").toString(), QStringLiteral("7"));
    EXPECT_EQ(stored("PCode1", "AA154").toString(), QStringLiteral("TY500"));  // stays in its row
    for (const char* kept : {"Br6", "Br7", "Nc", "Fixs"}) EXPECT_NE(stored(kept, "AA154").toInt(), 0) << kept;
    EXPECT_EQ(stored("tt5", "AA154").toString(), QStringLiteral("chart"));
    EXPECT_TRUE(p->Text16()->hasFocus());
    EXPECT_TRUE(column(prices, price_col::Date).isEmpty());  // "Clear" after the save
    EXPECT_EQ(p->Text16()->text(), QStringLiteral("AA154"));  // the code box keeps its code
    EXPECT_EQ(found(6, {.kind = 5}), list({"AA154"}));
}

TEST_F(FeeTest, AnOddDateRefusesTheSaveAndNothingIsLost) {
    // Puts a seven-character date straight into the table, with a name and a price, since the page
    // would refuse to save one.
    execute(Medi_Db_Path, QStringLiteral("UPDATE Medi SET Jk3 = '2019011', Nmk3 = '예전 이름', price13 = 11000 WHERE Code = 'AA254'"));
    auto w = openOn(FrmData::MediTab);
    MediPage* p = w->mediPage();
    enter(p->Text16(), QStringLiteral("AA254"));
    sheet::Sheet& prices = p->MediSpread(0);
    ASSERT_EQ(prices.text(price_col::Date, 3), QStringLiteral("2019011"));  // kept at load
    QTest::keyClick(w.get(), Qt::Key_Insert);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("가격 3행의 적용일자 \"2019011\"이(가) 날짜(YYYY-MM-DD)가 아닙니다.")});
    // After a refusal both the grid and the table must be as they were, so that the user can
    // correct the date in place and save again, as the next steps do.
    EXPECT_EQ(prices.text(price_col::Korean, 3), QStringLiteral("예전 이름"));
    EXPECT_EQ(stored("Jk3", "AA254").toString(), QStringLiteral("2019011"));
    type(p->gridView(0), price_col::Date, 3, QStringLiteral("2019-01-01"));
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("Jk3", "AA254").toString(), QStringLiteral("20190101"));
    EXPECT_EQ(stored("price13", "AA254").toDouble(), 11000.0);

    // nothing is saved without a dated generation; a delete needs a class
    messages.clear();
    enter(p->Text16(), QStringLiteral("NEW01"));
    EXPECT_EQ(p->status(), QStringLiteral("신규"));
    // No row has a date, so the save writes nothing and says nothing; the empty message list
    // checked further down covers this key press as well.
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("Code", "NEW01").toString(), QStringLiteral("<none>"));
    enter(p->Text16(), QStringLiteral("MY001"));
    p->MediCombo(0)->setCurrentIndex(0);
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    // Entering the code again loads the class that was set to position 0 above; without it F12
    // would not get as far as the question.
    enter(p->Text16(), QStringLiteral("MY001"));
    // The answer is laid down before the key press, because the question comes up while F12 is
    // being handled.
    messages.answerYes();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(stored("Code", "MY001").toString(), QStringLiteral("<none>"));
}

TEST_F(FeeTest, TheFeePickAnswersInEveryPickMode) {
    auto w = open(4);
    MediPage* p = w->mediPage();
    EXPECT_EQ(w->SSTab1()->currentIndex(), FrmData::MediTab);
    EXPECT_TRUE(p->Text19()->hasFocus());  // setup code 111 "YES"
    enter(p->Text19(), QStringLiteral("발급"));  // own fees only, as the window opens
    ASSERT_EQ(column(p->vaSpread7()), list({"MY001", "MY002"}));
    EXPECT_EQ(w->ProgressBar1()->maximum(), 2);
    // Double-clicks the second result. The pick is handed over in the globals Pick_Code and
    // Pick_Name, and the window closes as accepted.
    clickRow(p->resultView(), 2, true);
    EXPECT_EQ(Pick_Code, QStringLiteral("MY002"));
    EXPECT_EQ(Pick_Name, QStringLiteral("상해진단서 발급(3주 미만)"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // the disease picker's window answers a fee row too, by a double-click and by Enter
    for (bool byEnter : {false, true}) {
        w = open(3);
        w->SSTab1()->setCurrentIndex(FrmData::MediTab);
        // The page belongs to the window just replaced, so the pointer has to be fetched again
        // from the new one.
        p = w->mediPage();
        p->Check8()->setChecked(false);
        enter(p->Text17(), QStringLiteral("TY"));
        if (byEnter) QTest::keyClick(p->resultView(), Qt::Key_Return);
        else clickRow(p->resultView(), 1, true);
        EXPECT_EQ(Pick_Code, QStringLiteral("TY500")) << byEnter;
        EXPECT_EQ(w->result(), QDialog::Accepted) << byEnter;
    }

    // for upkeep the row is loaded into the editor instead
    w = openOn(FrmData::MediTab);
    p = w->mediPage();
    p->Check8()->setChecked(false);
    enter(p->Text17(), QStringLiteral("TY"));
    QTest::keyClick(p->resultView(), Qt::Key_Return);
    // Pick_Code held TY500 after the loop above, so an empty value shows that it was cleared since
    // and that Enter did not pick here.
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(p->Text16()->text(), QStringLiteral("TY500"));
    EXPECT_TRUE(p->Text16()->hasFocus());
}

TEST_F(FeeTest, EnterRunsThroughTheEditorAndItsGrids) {
    auto w = openOn(FrmData::MediTab);
    MediPage* p = w->mediPage();
    enter(p->Text16(), QStringLiteral("AA154"));
    // Each Enter must hand the focus to the next combo box; the fourth one leads into the price
    // grid.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(p->MediCombo(i)->hasFocus()) << i;
        QTest::keyClick(p->MediCombo(i), Qt::Key_Return);
    }
    QTest::keyClick(p->MediCombo(3), Qt::Key_Return);
    ASSERT_TRUE(p->gridView(0)->hasFocus());
    QTest::keyClick(p->gridView(0), Qt::Key_Up);  // row 1: back to the kind
    EXPECT_TRUE(p->MediCombo(3)->hasFocus());
    // Column 9 of row 5 is the last cell, from which Enter leaves the grid. setActiveCell changes
    // the sheet, and showActiveCell brings the view to that cell before the key is sent to it.
    p->MediSpread(0).setActiveCell(9, 5);
    p->gridView(0)->showActiveCell();
    p->gridView(0)->setFocus();
    QTest::keyClick(p->gridView(0), Qt::Key_Return);  // the last cell
    ASSERT_TRUE(p->MediCombo(4)->hasFocus());
    QTest::keyClick(p->MediCombo(4), Qt::Key_Return);
    ASSERT_TRUE(p->Text12()->hasFocus());
    QTest::keyClick(p->Text12(), Qt::Key_Up);
    EXPECT_TRUE(p->MediCombo(4)->hasFocus());
    for (QLineEdit* b : {p->Text12(), p->Text13(), p->Text14()}) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Down);
    }
    ASSERT_TRUE(p->Text15()->hasFocus());
    p->gridView(1)->setFocus();
    // Up in the first row of the rules grid goes back to the box before it. Enter in that box,
    // however, passes the rules grid by and lands on the save button.
    QTest::keyClick(p->gridView(1), Qt::Key_Up);
    EXPECT_TRUE(p->Text15()->hasFocus());
    QTest::keyClick(p->Text15(), Qt::Key_Return);
    EXPECT_EQ(qobject_cast<QPushButton*>(w->focusWidget())->text(), QStringLiteral("저장(Ins)"));
}
