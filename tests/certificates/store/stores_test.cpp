// What every store keeps to, one table of the four ways a certificate is kept: found after a save, one certificate
// however often it is saved, a new sheet never taking a stored number, a failure in the middle leaving the stored
// certificate whole, a delete leaving nothing, a database that cannot be read being an error, the lists.
#include <gtest/gtest.h>

#include <QDate>

#include <functional>

#include "StoreCases.h"
#include "StoreFixture.h"
#include "core/setup/SetupValues.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/Query.h"
#include "platform/sheet/Sheet.h"

using namespace qel;
using namespace qel::cert;

namespace {

// The same text is handed to failWhenWritten and put into a certificate's late value, so the
// failure waits for the write of that one value; no ordinary sheet of these tests may contain it.
const QString kMarker = QStringLiteral("고장");  // a value the injected failure refuses

// One row per way of storing, and each StoreContract test runs against every row. The store comes
// from a factory because some tests need two independent stores over the same database, as two
// workstations would have.
struct StoreCase {
    const char* name;
    QString sw;
    std::function<std::unique_ptr<CertificateStore>()> make;
    // a certificate of one patient; `name` goes where nameRef shows it
    std::function<void(SheetValues&, const QString& chart)> fill;
    // sheet() sets this after fill, so it overrides whatever fill put there. It has to be a value
    // the store gives back unchanged, since storedName compares it as text.
    Ref nameRef;
    bool hasPatient;  // a chart number (and so a patient's list); the claims have none
    // The table and column in which the value of `late` is stored. One test makes writes to this
    // column fail and another updates it directly and reads it back through `late`, so the three
    // members have to agree.
    const char* failTable;
    const char* failField;
    Ref late;  // a value written after others of the certificate
    // Empty rows the store's list adds after the certificates: three stored certificates with 10
    // here give a list of 13 rows.
    int spareRows;
};

// GoogleTest finds this by argument lookup and prints a failing parameter by its name; without it
// the struct would be dumped as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// Five rows for four store classes, because RowSetStore appears twice with different specs, pages
// and lines. A new kind of storage joins the whole contract by adding a row here; its fill should
// leave nameRef to sheet() and set a value at `late`.
const StoreCase kCases[] = {
    {"buffered", QStringLiteral("02"), [] { return std::make_unique<BufferedStore>(QStringLiteral("02"), qel::testing::bufferedFields()); },
     [](SheetValues& v, const QString& chart) {
         v.set(Ref::mask(0), chart);
         v.set(Ref::text(3), QStringLiteral("둘째 줄"));
         v.set(Ref::date(3), QStringLiteral("2026-05-01"));
         v.set(Ref::mask(4), QStringLiteral("19850107"));
         v.choose(0, 1);
         v.set(Ref::cell(0, 1, 2), QStringLiteral("급성 기관지염"));
     },
     Ref::text(0), true, "Diagnose", "tt12", Ref::text(3), 10},
    {"field", QStringLiteral("14"), [] { return std::make_unique<FieldStore>(qel::testing::fieldSpec()); },
     [](SheetValues& v, const QString& chart) {
         v.set(Ref::mask(0), chart);
         v.set(Ref::text(0), QStringLiteral("서울시 중구"));
         v.set(Ref::date(2), QStringLiteral("2026-05-01"));
         v.set(Ref::cell(1, 1, 1), QStringLiteral("통원 치료 중"));
         // Row 10 of the same grid as the row 1 text above, with nothing between them: the rows
         // have to come back at their own positions, and a failure here comes after earlier values
         // are written.
         v.set(Ref::cell(1, 10, 1), QStringLiteral("끝 줄"));
     },
     Ref::text(1), true, "Diagnose", "tt20", Ref::cell(1, 10, 1), 50},
    {"pages", QStringLiteral("10"), [] { return std::make_unique<RowSetStore>(qel::testing::pagesSpec()); },
     [](SheetValues& v, const QString& chart) {
         v.set(Ref::mask(0), chart);
         v.set(Ref::text(1), QStringLiteral("충수염"));
         v.set(Ref::date(0), QStringLiteral("2026-05-01"));
         // The grid gets 60 rows before its cells are set, so that row 45 below lies inside it.
         v.setRows(0, 60);
         v.set(Ref::cell(0, 1, 1), QStringLiteral("피부 절개"));
         v.set(Ref::cell(0, 45, 1), QStringLiteral("봉합"));
     },
     Ref::text(0), true, "Diagnose", "tt15", Ref::cell(0, 45, 1), 0},
    {"lines", QStringLiteral("20"), [] { return std::make_unique<RowSetStore>(qel::testing::linesSpec()); },
     [](SheetValues& v, const QString&) {
         v.set(Ref::text(1), QStringLiteral("새봄의원"));
         v.set(Ref::text(2), QStringLiteral("12345678"));
         v.setRows(0, 20);
         v.set(Ref::cell(0, 1, 1), QStringLiteral("1"));
         v.set(Ref::cell(0, 1, 7), QStringLiteral("산정 착오"));
         v.set(Ref::cell(0, 2, 1), QStringLiteral("2"));
         v.set(Ref::cell(0, 3, 7), QStringLiteral("재심 요청"));
     },
     Ref::text(0), false, "Diagnose", "tt31", Ref::cell(0, 3, 7), 0},
    {"per_control", QStringLiteral("25"), [] { return std::make_unique<PerControlStore>(qel::testing::perControlSpec()); },
     [](SheetValues& v, const QString& chart) {
         v.set(Ref::mask(0), chart);
         v.set(Ref::mask(3), QStringLiteral("8501071234567"));
         v.set(Ref::text(15), QStringLiteral("새봄의원"));
         v.set(Ref::date(0), QStringLiteral("2026-05-01"));
         v.choose(0, 1);
     },
     Ref::text(1), true, "DiagText", "Value_T", Ref::text(15), 0},
};

// Joins the database helpers of StoreTest with the table row under test. The list test expects no
// certificates before its first save, so each test has to begin with an empty database.
class StoreContract : public qel::testing::StoreTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    const StoreCase& c() const { return GetParam(); }
    // Drops the chart number for a kind without patients, so the tests can name a chart in every
    // case. For the claims, key("000123") and key("000456") are therefore the same key, and only
    // the number tells certificates apart.
    CertKey key(const QString& chart, const QString& number = QStringLiteral("20260001")) const {
        return {c().hasPatient ? chart : QString(), number, c().sw};
    }
    // The same chart and name give equal sheets on each call, which lets a test rebuild the sheet
    // it saved earlier and compare a load with it.
    SheetValues sheet(const QString& chart, const QString& name) const {
        SheetValues v;
        c().fill(v, c().hasPatient ? chart : QString());
        v.set(c().nameRef, name);
        return v;
    }
    QString storedName(CertificateStore& store, const CertKey& k) {
        SheetValues v;
        const LoadResult r = store.load(k, v);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_FALSE(r.failed()) << r.error.description.toStdString();
        return r.found ? v.text(c().nameRef) : QStringLiteral("<none>");
    }
    // Counts the rows of number 20260001 alone. How many rows one certificate takes depends on the
    // kind, so tests compare this with an earlier count or with 0, not with 1.
    int rows() { return rowsOfNumber(c().sw, QStringLiteral("20260001")); }
    // 홍길동's certificate stored as a new sheet under 2026-0001, and what a load of it gives as its state.
    StoredState storedAndLoaded(CertificateStore& store) {
        const CertKey k = key(QStringLiteral("000123"));
        const SaveResult r = store.save(k, sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly);
        EXPECT_FALSE(r.failed()) << r.error.description.toStdString();
        SheetValues loaded;
        const LoadResult l = store.load(k, loaded);
        // The tests that pass this state to SaveAs rely on it naming a stored certificate; an
        // unstored state would make their refusals mean something else.
        EXPECT_TRUE(l.state.stored());
        return l.state;
    }
};

}  // namespace

TEST_P(StoreContract, ANewSheetIsStoredAndFoundWithEveryValue) {
    auto store = c().make();
    const SheetValues saved = sheet(QStringLiteral("000123"), QStringLiteral("홍길동"));
    const SaveResult r = store->save(key(QStringLiteral("000123")), saved, SaveMode::InsertOnly);
    ASSERT_FALSE(r.failed()) << r.error.description.toStdString();
    SheetValues loaded;
    const LoadResult l = store->load(key(QStringLiteral("000123")), loaded);
    ASSERT_TRUE(l.found);
    qel::testing::expectHolds(loaded, saved);

    SheetValues none;
    // The next serial is free, so the load finds nothing, and a load that finds nothing must leave
    // the caller's sheet untouched.
    EXPECT_FALSE(store->load(key(QStringLiteral("000123"), QStringLiteral("20260002")), none).found);
    EXPECT_TRUE(none.touched().empty());
    // The number has seven characters instead of eight. A malformed number is an argument error,
    // which a caller can tell from a well-formed number that is not stored.
    EXPECT_EQ(store->load(key(QStringLiteral("000123"), QStringLiteral("2026001")), none).error.number, db::kInvalidArgument);
    // Stores report through their results; showing a message is left to the caller, so none may
    // appear here.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(StoreContract, ALoadedSheetSavedAgainStaysOneCertificate) {
    auto store = c().make();
    ASSERT_FALSE(store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly).failed());
    // Taken after the first save as the measure for the second: a save that added rows instead of
    // replacing them would raise the count, while the changed name shows that the second save did
    // write.
    const int once = rows();
    const SaveResult r = store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길순")), SaveMode::InsertOrUpdate);
    ASSERT_FALSE(r.failed()) << r.error.description.toStdString();
    EXPECT_EQ(rows(), once);
    EXPECT_EQ(storedName(*store, key(QStringLiteral("000123"))), QStringLiteral("홍길순"));
}

TEST_P(StoreContract, ANewSheetUnderANumberStoredMeanwhileIsRefusedAndChangesNothing) {
    auto store = c().make();
    ASSERT_FALSE(store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly).failed());
    const int before = rows();
    // another screen or workstation, another patient, the same proposed number
    const SaveResult r = store->save(key(QStringLiteral("000456")), sheet(QStringLiteral("000456"), QStringLiteral("김철수")), SaveMode::InsertOnly);
    EXPECT_TRUE(r.numberTaken);
    // numberTaken lets the caller propose another number, while the error carries the duplicate
    // value code; both have to be set.
    EXPECT_EQ(r.error.number, db::kDuplicateValue);
    EXPECT_EQ(rows(), before);
    // Loaded under the first patient's chart: the refused save must not have put the second
    // patient's name over the stored one.
    EXPECT_EQ(storedName(*store, key(QStringLiteral("000123"))), QStringLiteral("홍길동"));
}

TEST_P(StoreContract, AFailureInTheMiddleOfASaveLeavesTheStoredCertificateWhole) {
    auto store = c().make();
    ASSERT_FALSE(store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly).failed());
    const int before = rows();
    // Set up after the first save, so the original is stored normally and the failure meets only
    // the second save.
    failWhenWritten(QString::fromLatin1(c().failTable), QString::fromLatin1(c().failField), kMarker);
    SheetValues changed = sheet(QStringLiteral("000123"), QStringLiteral("홍길순"));
    // The changed sheet differs in the name as well as in the late value. If the save were not
    // undone as a whole, the new name could remain although the later write failed.
    changed.set(c().late, kMarker);
    const SaveResult r = store->save(key(QStringLiteral("000123")), changed, SaveMode::InsertOrUpdate);
    EXPECT_TRUE(r.failed());
    // A write that fails for another reason must not be reported as a taken number, or the caller
    // would answer it by choosing a new one.
    EXPECT_FALSE(r.numberTaken);
    EXPECT_EQ(rows(), before);
    SheetValues loaded;
    ASSERT_TRUE(store->load(key(QStringLiteral("000123")), loaded).found);
    // Compares every value of the first sheet, not the name alone, so that values written before
    // the failure are seen to be undone too.
    qel::testing::expectHolds(loaded, sheet(QStringLiteral("000123"), QStringLiteral("홍길동")));
}

TEST_P(StoreContract, ADeleteLeavesNothingAndANumberNotStoredIsNoFailure) {
    auto store = c().make();
    ASSERT_FALSE(store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly).failed());
    // A second certificate of the same patient under the next number. It has to survive the
    // delete, which shows that the delete goes by the number and not by the chart alone; rows()
    // does not count it.
    ASSERT_FALSE(store->save(key(QStringLiteral("000123"), QStringLiteral("20260002")), sheet(QStringLiteral("000123"), QStringLiteral("이웃")),
                             SaveMode::InsertOnly).failed());
    EXPECT_FALSE(store->remove(key(QStringLiteral("000123"))));
    EXPECT_EQ(rows(), 0);
    SheetValues v;
    EXPECT_FALSE(store->load(key(QStringLiteral("000123")), v).found);
    EXPECT_EQ(storedName(*store, key(QStringLiteral("000123"), QStringLiteral("20260002"))), QStringLiteral("이웃"));
    // The certificate is already gone, and deleting it again still returns no error.
    EXPECT_FALSE(store->remove(key(QStringLiteral("000123"))));
}

TEST_P(StoreContract, ADatabaseThatCannotBeReadIsAnErrorNeverNotFound) {
    auto store = c().make();
    ASSERT_FALSE(store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길동")), SaveMode::InsertOnly).failed());
    // Runs load, save, remove and list against a database that cannot be used and expects the same
    // error number from each. It is called once for a locked and once for a missing database.
    const auto everyOperationFails = [&](int number) {
        SheetValues v;
        const LoadResult l = store->load(key(QStringLiteral("000123")), v);
        EXPECT_EQ(l.error.number, number);
        EXPECT_FALSE(l.found);
        // A failed load leaves the sheet as it was, so a caller does not show half a certificate.
        EXPECT_TRUE(v.touched().empty());
        const SaveResult s = store->save(key(QStringLiteral("000123")), sheet(QStringLiteral("000123"), QStringLiteral("홍길순")), SaveMode::InsertOrUpdate);
        EXPECT_EQ(s.error.number, number);
        EXPECT_EQ(store->remove(key(QStringLiteral("000123"))).number, number);
        ListRows rows;
        EXPECT_EQ(store->list({}, rows).number, number);
    };
    {
        // The lock lasts as long as this object, so the inner block ends it before the load below,
        // which has to succeed again.
        db::Database other = lockDatabase();
        everyOperationFails(db::kLocked);
    }
    // The refused save and remove of the locked round left the first certificate in place.
    EXPECT_EQ(storedName(*store, key(QStringLiteral("000123"))), QStringLiteral("홍길동"));
    // The store already exists when the path changes and still has to report the missing file, so
    // the path has to be looked up at each operation rather than kept from the store's creation.
    // This round comes last because nothing can be read back after it.
    Diagnose_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    everyOperationFails(db::kFileNotFound);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(StoreContract, ListsEveryCertificateOrOnePatients) {
    auto store = c().make();
    ListRows rows;
    // Holds the rows by reference and so reads whichever list was filled last. Spare rows have an
    // empty number and are skipped, and the sort makes the comparison independent of the order the
    // store lists in.
    const auto filled = [&rows] {
        QStringList numbers;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows.number(i).isEmpty()) numbers << rows.number(i);
        numbers.sort();
        return numbers;
    };
    ASSERT_FALSE(store->list({}, rows));
    EXPECT_TRUE(filled().isEmpty());
    // The first and third certificates belong to one patient, so that patient's list must hold
    // 0001 and 0003 and leave out 0002.
    const char* charts[] = {"000123", "000456", "000123"};
    for (int i = 0; i < 3; ++i) {
        const QString chart = QString::fromLatin1(charts[i]);
        // The index gives the numbers 20260001 to 20260003, which the list shows with a hyphen as
        // 2026-0001 to 2026-0003. They are all different, so each insert has to go through.
        ASSERT_FALSE(store->save(key(chart, QStringLiteral("2026000%1").arg(i + 1)), sheet(chart, QStringLiteral("환자%1").arg(i)), SaveMode::InsertOnly)
                         .failed());
    }
    ASSERT_FALSE(store->list({}, rows));
    EXPECT_EQ(filled(), (QStringList{QStringLiteral("2026-0001"), QStringLiteral("2026-0002"), QStringLiteral("2026-0003")}));
    EXPECT_EQ(rows.size(), 3u + static_cast<size_t>(c().spareRows));
    // The claims carry no chart number, so there is no patient's list to check.
    if (!c().hasPatient) return;
    ASSERT_FALSE(store->list(QStringLiteral("000123"), rows));
    // The same ListRows is used again: had the list been added to the earlier rows, the three
    // numbers of the full list would appear here as well.
    EXPECT_EQ(filled(), (QStringList{QStringLiteral("2026-0001"), QStringLiteral("2026-0003")}));
    // Both certificates of this list have the same chart, so the first row shows it whichever of
    // them is listed first.
    EXPECT_EQ(rows.text(0, 1), QStringLiteral("000123"));
    ASSERT_FALSE(store->list(QStringLiteral("000999"), rows));
    EXPECT_TRUE(filled().isEmpty());
}

// Two workstations load the same certificate; the other saves first. This one's save over what it loaded is
// refused and writes nothing; named the certificate as now stored, it goes through; a save over what it wrote
// itself needs no second word.
TEST_P(StoreContract, ASaveOverACertificateChangedElsewhereIsRefusedUntilItNamesTheStoredOne) {
    auto mine = c().make();
    auto theirs = c().make();
    const CertKey k = key(QStringLiteral("000123"));
    const StoredState here = storedAndLoaded(*mine);
    SheetValues loaded;
    const LoadResult there = theirs->load(k, loaded);
    // Both stores get an equal state for the same certificate, so the state depends on what is
    // stored and not on the store object that read it.
    EXPECT_EQ(there.state, here);
    const SaveResult first = theirs->save(k, sheet(QStringLiteral("000123"), QStringLiteral("홍길순")), SaveAs(there.state));
    ASSERT_FALSE(first.failed()) << first.error.description.toStdString();
    const int rowsStored = rows();

    const SheetValues typed = sheet(QStringLiteral("000123"), QStringLiteral("김영희"));
    const SaveResult refused = mine->save(k, typed, SaveAs(here));
    EXPECT_TRUE(refused.failed());
    EXPECT_TRUE(refused.changedElsewhere);
    // The three reasons for a refusal exclude each other, so a caller can choose its question to
    // the user by the one that is set.
    EXPECT_FALSE(refused.deletedElsewhere || refused.numberTaken);
    EXPECT_EQ(rows(), rowsStored);
    EXPECT_EQ(storedName(*mine, k), QStringLiteral("홍길순"));
    EXPECT_EQ(refused.state, first.state);  // what it now is, as the other's save left it
    // The refused save hands back the state a fresh load would give. Passing that state to the
    // next save is how the user's decision to overwrite is expressed, and no reload is needed
    // first.
    EXPECT_EQ(refused.state, mine->load(k, loaded).state);

    const SaveResult over = mine->save(k, typed, SaveAs(refused.state));
    ASSERT_FALSE(over.failed()) << over.error.description.toStdString();
    EXPECT_EQ(storedName(*mine, k), QStringLiteral("김영희"));
    EXPECT_EQ(over.state, mine->load(k, loaded).state);
    // A successful save returns the state of what it wrote, so saves in a row can each pass on the
    // state of the one before without loading in between.
    const SaveResult again = mine->save(k, sheet(QStringLiteral("000123"), QStringLiteral("김영수")), SaveAs(over.state));
    EXPECT_FALSE(again.failed()) << again.error.description.toStdString();
    // The state from the other store's own save is out of date by now, as two saves have followed
    // it; the check works the same in both directions.
    EXPECT_TRUE(theirs->save(k, typed, SaveAs(first.state)).changedElsewhere);  // now the other one is behind
    EXPECT_TRUE(messages.shown().empty());
}

// Any stored row written by another program counts, whichever table it stands in.
TEST_P(StoreContract, AValueWrittenStraightIntoTheStoredRowsCountsAsAChange) {
    auto store = c().make();
    const CertKey k = key(QStringLiteral("000123"));
    const StoredState state = storedAndLoaded(*store);
    // There is no WHERE, but a single certificate is stored, so each row touched belongs to it.
    // For the per_control case the change is in DiagText and not in DiagHead, so a state taken
    // from the head alone would miss it.
    exec(QStringLiteral("UPDATE %1 SET %2 = '다른 곳'").arg(QString::fromLatin1(c().failTable), QString::fromLatin1(c().failField)));
    const SaveResult r = store->save(k, sheet(QStringLiteral("000123"), QStringLiteral("홍길순")), SaveAs(state));
    EXPECT_TRUE(r.changedElsewhere);
    SheetValues loaded;
    const LoadResult now = store->load(k, loaded);
    // The refusal reports the state including the foreign change, equal to what the load gives, so
    // a caller can go on from either.
    EXPECT_EQ(r.state, now.state);
    EXPECT_EQ(loaded.text(c().late), QStringLiteral("다른 곳"));  // as the other program wrote it
}

// Deleted by the other workstation after this one loaded it: refused, nothing stored again; stored again only as a
// new sheet is, under a number nobody holds.
TEST_P(StoreContract, ASaveOverACertificateDeletedElsewhereIsRefusedAndStoresNothing) {
    auto mine = c().make();
    auto theirs = c().make();
    const CertKey k = key(QStringLiteral("000123"));
    const StoredState state = storedAndLoaded(*mine);
    ASSERT_FALSE(theirs->remove(k));

    const SheetValues typed = sheet(QStringLiteral("000123"), QStringLiteral("김영희"));
    const SaveResult r = mine->save(k, typed, SaveAs(state));
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.deletedElsewhere);
    EXPECT_FALSE(r.changedElsewhere || r.numberTaken);
    // A state that is not stored marks the difference from a changed certificate: there is nothing
    // to name in another SaveAs.
    EXPECT_FALSE(r.state.stored());
    EXPECT_EQ(rows(), 0);
    // The delete has freed the number, so an insert under the same number goes through.
    ASSERT_FALSE(mine->save(k, typed, SaveMode::InsertOnly).failed());
    EXPECT_EQ(storedName(*mine, k), QStringLiteral("김영희"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kCases), qel::testing::caseName<StoreCase>);

// -- the number check, and what the buffered and the field store write

class NumberTest : public qel::testing::StoreTest {};

TEST_F(NumberTest, ANumberIsTakenInEitherStorageWhateverTheKeysSuffixOrChart) {
    // The key ends in a suffix after year, serial and kind, so a check that compared the whole key
    // with 2026000111 would miss this record; the number has to be found all the same.
    exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tn1) VALUES ('2026000111^0', '2026', '0001', '11', 0)"));
    exec(QStringLiteral("INSERT INTO DiagHead (DiagIndex_I, ChartNo_T, YYYY_T, No_T) VALUES (25, '000777', '2026', '0002')"));
    // The kind is an integer in this table, so kind "02" has to match the index 2. The last case,
    // 02 with 2026-0003, is taken through this row alone.
    exec(QStringLiteral("INSERT INTO DiagHead (DiagIndex_I, ChartNo_T, YYYY_T, No_T) VALUES (2, '000777', '2026', '0003')"));
    const struct {
        const char* kind;
        const char* year;
        const char* serial;
        bool taken;
    } cases[] = {
        {"11", "2026", "0001", true},  {"11", "2025", "0001", false}, {"02", "2026", "0001", false},
        {"25", "2026", "0002", true},  {"25", "2026", "0001", false}, {"02", "2026", "0003", true},
    };
    db::Database d = open();
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that returns without setting it
        // fails the test.
        bool taken = !c.taken;
        ASSERT_FALSE(certificateNumberTaken(d, QString::fromLatin1(c.kind), QString::fromLatin1(c.year), QString::fromLatin1(c.serial), taken));
        EXPECT_EQ(taken, c.taken) << c.kind << " " << c.year << "-" << c.serial;
    }
}

TEST_F(NumberTest, TheBufferedStoreWritesTheWholeRecordAndRefusesANumberHeldByAPerControlHead) {
    BufferedStore store(QStringLiteral("02"), qel::testing::bufferedFields());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("홍길동"));
    const CertKey key{QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("02")};
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOnly).failed());
    // Joining a Null with || gives Null in SQL, so this one comparison also shows that none of the
    // four fields is Null. The key is year 2026, serial 0001 and kind 02.
    EXPECT_EQ(value(QStringLiteral("SELECT tt2 || '|' || tt5 || '|' || tn7 || '|' || tn1 FROM Diagnose WHERE \"Key\" = '2026000102'")).toString(),
              QStringLiteral("홍길동| |0|0"));  // a field the kind does not map: the cleared buffer's blank and 0

    exec(QStringLiteral("INSERT INTO DiagHead (DiagIndex_I, ChartNo_T, YYYY_T, No_T) VALUES (2, '000777', '2026', '0002')"));
    const SaveResult r = store.save({QStringLiteral("000123"), QStringLiteral("20260002"), QStringLiteral("02")}, v, SaveMode::InsertOnly);
    EXPECT_TRUE(r.numberTaken);
    // The refused certificate left no record behind; the one counted is from the first save.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Diagnose")), 1);
}

TEST_F(NumberTest, TheBufferedStoreReadsARecordOfAnEarlierLayoutByItsOwnMapAndSavesTheCurrentOne) {
    // the earlier layout kept the address in two fields and had no mark in tt32
    EarlierLayout earlier;
    // The stored text 6개월 does not begin with ^^, so the record is taken for the earlier layout
    // and loaded through its fields.
    earlier.recognises = [](const FieldRow& row) { return !row.text(QStringLiteral("tt32")).startsWith(QStringLiteral("^^")); };
    earlier.fields = {{"tt2", Ref::text(0), Conv::Text, u"성명"}};
    earlier.fields.push_back({"tt11", Ref::text(3), Conv::Custom, u"주소"});
    // back() is the tt11 entry just added, so the function has to be attached before another field
    // is pushed.
    earlier.fields.back().custom.loadRow = [](const FieldRow& row, SheetValues& into) {  // the stored texts as the buffer holds them
        into.set(Ref::text(3), row.text(QStringLiteral("tt11")).trimmed() + u' ' + row.text(QStringLiteral("tt12")).trimmed());
    };
    // The constant puts ^^ into tt32 at each save, and that mark is what keeps the recogniser
    // above from claiming a record saved by this map.
    const FieldMap current{{"tt2", Ref::text(0), Conv::Text, u"성명"}, {"tt11", Ref::text(3), Conv::Text, u"주소"},
                           {"tt32", Ref::text(0), Conv::Constant, u"양식", Ref::none(), 0, 0, u"^^"}};
    BufferedStore store(QStringLiteral("08"), current, {earlier});
    exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tt2, tt11, tt12, tt32) "
                        "VALUES ('2005000108', '2005', '0001', '08', '김철수', '서울시 중구', '세종대로 1', '6개월')"));
    const CertKey key{QStringLiteral("000123"), QStringLiteral("20050001"), QStringLiteral("08")};
    SheetValues v;
    ASSERT_TRUE(store.load(key, v).found);
    EXPECT_EQ(v.text(Ref::text(0)), QStringLiteral("김철수"));
    EXPECT_EQ(v.text(Ref::text(3)), QStringLiteral("서울시 중구 세종대로 1"));
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOrUpdate).failed());
    // One save moves the record to the current layout: the joined address stands in tt11, tt12,
    // which this map lacks, is cleared to a blank, and the mark replaces the old text in tt32.
    EXPECT_EQ(value(QStringLiteral("SELECT tt11 || '|' || tt12 || '|' || tt32 FROM Diagnose")).toString(),
              QStringLiteral("서울시 중구 세종대로 1| |^^"));
    SheetValues again;
    ASSERT_TRUE(store.load(key, again).found);  // now of the current layout
    // Read by the earlier map, the address would be joined again with the blank tt12 and end in an
    // extra space; the exact text shows that the current map was used.
    EXPECT_EQ(again.text(Ref::text(3)), QStringLiteral("서울시 중구 세종대로 1"));
}

TEST_F(NumberTest, TheFieldStoreWritesOnlyItsFieldsAndAddsARecordDeletedMeanwhile) {
    FieldStore store(qel::testing::fieldSpec());
    const CertKey key{QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("14")};
    SheetValues v;
    v.set(Ref::text(1), QStringLiteral("홍길동"));
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOnly).failed());
    EXPECT_TRUE(value(QStringLiteral("SELECT tt5 FROM Diagnose")).isNull());  // never mapped: never written
    // Stands for another program writing into a field this spec does not map. The save that
    // follows must change tt1 and leave this text alone, unlike the buffered store, which writes
    // the whole record.
    exec(QStringLiteral("UPDATE Diagnose SET tt5 = '다른 프로그램'"));
    v.set(Ref::text(1), QStringLiteral("홍길순"));
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOrUpdate).failed());
    EXPECT_EQ(value(QStringLiteral("SELECT tt1 || '|' || tt5 FROM Diagnose")).toString(), QStringLiteral("홍길순|다른 프로그램"));

    exec(QStringLiteral("DELETE FROM Diagnose"));  // another workstation deleted it
    // InsertOrUpdate names no loaded state, so a missing record is added again; a save through
    // SaveAs would be refused as deleted elsewhere.
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOrUpdate).failed());
    EXPECT_EQ(value(QStringLiteral("SELECT \"Key\" || '|' || Yy || '|' || \"No\" || '|' || Sw FROM Diagnose")).toString(),
              QStringLiteral("2026000114|2026|0001|14"));

    v.set(Ref::text(1), QStringLiteral("아주아주긴이름이에요"));  // 20 bytes into a field of 12
    const SaveResult r = store.save(key, v, SaveMode::InsertOrUpdate);
    // The limit counts bytes: the ten Hangul syllables take two bytes each, so they exceed 12
    // although ten characters would fit if characters were counted.
    EXPECT_EQ(r.error.number, db::kFieldTooSmall);
    // The refused field is named by the label in its field map entry, and refusalMessage builds
    // the user's text from it.
    EXPECT_EQ(r.refused, QStringLiteral("성명"));
    EXPECT_EQ(refusalMessage(r), QStringLiteral("성명의 내용이 너무 깁니다. 줄여서 다시 저장하세요."));
    // The text is refused rather than cut to fit, so the record keeps its earlier name.
    EXPECT_EQ(value(QStringLiteral("SELECT tt1 FROM Diagnose")).toString(), QStringLiteral("홍길순"));
}

TEST_F(NumberTest, ThePageOfAPatientIsKeptByChartNumberAndEverySaveOverwritesIt) {
    FieldStoreSpec spec;
    spec.sw = QStringLiteral("13");
    // With this rule the key is chart and kind, 000123 and 13 giving 00012313, so a patient has
    // one record. The certificate number of the key stays empty.
    spec.key = KeyRule::Chart;
    spec.fields = {{"tt1", Ref::text(0), Conv::Text, u"성명"}, {"tt10", Ref::mask(0), Conv::Text, u"챠트번호"},
                   {"tt43", Ref::text(0), Conv::Today, u"저장일"}, {"tn1", Ref::text(0), Conv::Constant, u"", Ref::none(), 0, 0, u"0"}};
    FieldStore store(spec);
    const CertKey key{QStringLiteral("000123"), QString(), QStringLiteral("13")};
    SheetValues v;
    v.set(Ref::mask(0), QStringLiteral("000123"));
    v.set(Ref::text(0), QStringLiteral("홍길동"));
    ASSERT_FALSE(store.save(key, v, SaveMode::InsertOnly).failed());
    v.set(Ref::text(0), QStringLiteral("홍길순"));
    const SaveResult again = store.save(key, v, SaveMode::InsertOnly);  // no number to take: the page is overwritten
    ASSERT_FALSE(again.failed());
    EXPECT_FALSE(again.numberTaken);
    // The count of 1 shows that the second save replaced the page. Year and serial are filled
    // although the key has no number: the current year and 0001.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) || '|' || \"Key\" || '|' || Yy || '|' || \"No\" || '|' || tn1 FROM Diagnose")).toString(),
              QStringLiteral("1|00012313|%1|0001|0").arg(QDate::currentDate().year()));
    SheetValues loaded;
    const LoadResult l = store.load(key, loaded);
    ASSERT_TRUE(l.found);
    EXPECT_EQ(loaded.text(Ref::text(0)), QStringLiteral("홍길순"));
    // the loaded page, changed by another workstation meanwhile: not overwritten without the user's word
    exec(QStringLiteral("UPDATE Diagnose SET tt1 = '다른 곳'"));
    EXPECT_TRUE(store.save(key, v, SaveAs(l.state)).changedElsewhere);
    EXPECT_FALSE(store.remove(key));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Diagnose")), 0);
    // Without a chart number this rule has nothing to build a key from, so the save is refused as
    // an invalid argument.
    EXPECT_EQ(store.save({QString(), QString(), QStringLiteral("13")}, v, SaveMode::InsertOnly).error.number, db::kInvalidArgument);
}

// The list's cells as stored texts give them: blanks at either end trimmed (before and after text of several bytes a
// character), a Null as the empty text, the number joined from the trimmed year and serial even when one is
// missing; a number read as text as the engine writes it.
TEST_F(NumberTest, TheListTrimsEachCellAndJoinsTheNumberFromItsTrimmedParts) {
    FieldStore store(qel::testing::fieldSpec());
    // Writes records straight into the table, so they can hold blanks, Nulls and numbers that the
    // store's own save might not produce. The keys 1 to 4 are not built from the number, so the
    // list has to take it from Yy and No.
    const auto row = [this](const QString& key, const QVariant& yy, const QVariant& no, const QVariant& date, const QVariant& chart, const QVariant& name) {
        exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tt41, tt10, tt1) VALUES (?, ?, ?, '14', ?, ?, ?)"),
             {key, yy, no, date, chart, name});
    };
    row(QStringLiteral("1"), QStringLiteral(" 2026 "), QStringLiteral("0001  "), QStringLiteral(" 2026-03-02"), QStringLiteral("000123 "),
        QStringLiteral("  홍길동 "));
    // The blank inside the name stays, as only the ends are trimmed. Year, date and chart are
    // Null, so the number becomes -0002.
    row(QStringLiteral("2"), QVariant(), QStringLiteral("0002"), QVariant(), QVariant(), QStringLiteral("김 철수"));
    row(QStringLiteral("3"), QStringLiteral("2026"), QVariant(), QStringLiteral("   "), QStringLiteral("000124"), QStringLiteral("이"));
    // Year and chart are given as numbers here: 125 has to come out as 125, without leading zeros,
    // and the date and name left out as empty texts.
    exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tt10) VALUES ('4', 2026, '0004', '14', 125)"));

    ListRows rows;
    ASSERT_FALSE(store.list({}, rows));
    // Four records and the 50 spare rows of the field store.
    ASSERT_EQ(rows.size(), 54u);  // and the spare rows
    using Cells = std::array<QString, 4>;
    // ordered by the serial as stored: the missing one first
    EXPECT_EQ(rows.texts(0), (Cells{QString(), QStringLiteral("000124"), QStringLiteral("이"), QStringLiteral("2026-")}));
    EXPECT_EQ(rows.texts(1), (Cells{QStringLiteral("2026-03-02"), QStringLiteral("000123"), QStringLiteral("홍길동"), QStringLiteral("2026-0001")}));
    EXPECT_EQ(rows.texts(2), (Cells{QString(), QString(), QStringLiteral("김 철수"), QStringLiteral("-0002")}));
    EXPECT_EQ(rows.texts(3), (Cells{QString(), QStringLiteral("125"), QString(), QStringLiteral("2026-0004")}));
    // The first spare row has an empty number and not a lone hyphen, which joining two empty parts
    // would give; the lists above tell spare rows by this.
    EXPECT_TRUE(rows.number(4).isEmpty());
}

// A refill of the list sheet over an earlier, longer one: the sheet cut to the rows, each text of the four columns
// set (a spare row's emptied), the texts right of them cleared, a blue row's colour undone where a row of the
// default colour comes, the active cell at the top and the view told of the changed cells once.
TEST(ListSheet, ARefillReplacesTextsColoursAndRowsAndTellsTheViewOnce) {
    struct Observer : sheet::SheetObserver {
        std::vector<std::array<int, 4>> blocks;
        void cellsChanged(int c1, int r1, int c2, int r2) override { blocks.push_back({c1, r1, c2, r2}); }
        void structureChanged() override {}
    } view;
    // Five columns for a list that fills four, so that the fifth can show whether old texts beside
    // the list are cleared.
    sheet::Sheet list(5, 0);
    const std::array<QString, 4> first{QStringLiteral("2026-03-02"), QStringLiteral("000123"), QStringLiteral("홍길동"), QStringLiteral("2026-0001")};
    const std::array<QString, 4> second{QStringLiteral("2026-03-03"), QStringLiteral("000124"), QStringLiteral("김철수"), QStringLiteral("2026-0002")};
    ListRows rows;
    rows.append(first);
    // This row alone gets a colour of its own; after the refill the same place holds a row
    // appended without one.
    rows.append(second, 0xFF0000);
    rows.append(second);
    rows.appendSpare(1);
    fillListSheet(list, rows);
    // Set after the first fill, because a fill clears this column and the text would be gone
    // before the refill under test.
    list.setText(5, 1, QStringLiteral("곁"));
    list.setActiveCell(2, 3);
    // Attached after the preparation, so the recorded blocks come from the second fill alone.
    list.addObserver(&view);

    rows.clear();
    rows.append(first);
    std::array<QString, 4> renamed = second;
    renamed[2] = QStringLiteral("김철순");
    rows.append(renamed);
    // The refill has three rows where the first had four. Row 3 held a certificate before and is
    // now spare, so its emptied cells show that old texts do not remain.
    rows.appendSpare(1);
    fillListSheet(list, rows);
    ASSERT_EQ(list.maxRows(), 3);
    EXPECT_EQ(list.text(1, 1), QStringLiteral("2026-03-02"));
    EXPECT_EQ(list.text(3, 2), QStringLiteral("김철순"));
    EXPECT_EQ(list.text(4, 2), QStringLiteral("2026-0002"));
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(list.text(c, 3).isEmpty()) << c;
    EXPECT_TRUE(list.text(5, 1).isEmpty());
    // Row 1 had no colour in either fill and so serves as the measure for row 2; the test need not
    // know the default colour.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(list.foreColor(c, 2), list.foreColor(c, 1)) << c;  // as never coloured
    EXPECT_EQ(list.activeCol(), 1);
    EXPECT_EQ(list.activeRow(), 1);
    ASSERT_EQ(view.blocks.size(), 1u);
    const std::array<int, 4>& b = view.blocks[0];
    // The single block has to cover at least columns 1 to 5 and rows 1 to 3. It may be larger, for
    // instance to take in the row that was cut off.
    EXPECT_TRUE(b[0] <= 1 && b[1] <= 1 && b[2] >= 5 && b[3] >= 3) << b[0] << ',' << b[1] << ',' << b[2] << ',' << b[3];
    list.removeObserver(&view);
}
