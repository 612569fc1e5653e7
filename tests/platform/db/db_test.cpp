/*
 * Tests the database layer on real databases in a temporary data folder: opening, typed writes,
 * recordsets, transactions, table descriptions, text search and recovery after a crash. DbTest
 * makes a database with a People table of four rows before each test; the tests then open their
 * own connections with openTest() and read the result back with codes(). A DbError counts as true
 * when something failed, so ASSERT_FALSE around a call means that it succeeded. Cases written with
 * TEST_P run on both backends, while those with TEST_F work on the database files themselves.
 * Inner blocks end one connection before the next one opens.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "DataFolderTest.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/db/WriteTransaction.h"
#include "platform/paths/DataFolder.h"

using namespace qel::db;

namespace {

// The tests lean on these widths and indexes. Nm takes 6 bytes, which is three Korean syllables;
// Code is unique, Nm may repeat, and Age has no index until a test adds one.
const TableDef kPeople{QStringLiteral("People"),
                       {{QStringLiteral("Code"), FieldType::Text, 5},
                        {QStringLiteral("Nm"), FieldType::Text, 6},
                        {QStringLiteral("Age"), FieldType::Int16, 2},
                        {QStringLiteral("Paid"), FieldType::Int32, 4},
                        {QStringLiteral("Rate"), FieldType::Single, 4}},
                       {{QStringLiteral("Code"), {QStringLiteral("Code")}, true},
                        {QStringLiteral("Nm"), {QStringLiteral("Nm")}, false}}};

class DbTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be checked here before a database is made in a folder that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        DbError e;
        Database db = Database::create(QStringLiteral("C:\\Qel\\db\\test"), e);
        ASSERT_FALSE(e) << e.description.toStdString();
        ASSERT_FALSE(db.createTable(kPeople));
        // The rows are stored as C, A, B, b2, which differs from their order by code, so the two
        // orders can be told apart. A and b2 share a name, and b2 begins with the letter of B in
        // the other case.
        for (const auto& [code, nm] : {std::pair{"C", "다"}, {"A", "가"}, {"B", "나"}, {"b2", "가"}})
            ASSERT_FALSE(db.insertRow(QStringLiteral("People"), {QStringLiteral("Code"), QStringLiteral("Nm")},
                                      {QString::fromLatin1(code), QString::fromUtf8(nm)}));
    }
    Database openTest(OpenMode mode = OpenMode::ReadWrite) {
        DbError e;
        // The path differs in case from the one used to create the database and has an .MDB
        // ending, yet must lead to the same database. EXPECT is used because ASSERT can't stand in
        // a function that returns a value.
        Database db = Database::open(QStringLiteral("C:\\QEL\\DB\\TEST.MDB"), mode, e);
        EXPECT_FALSE(e) << e.description.toStdString();
        return db;
    }
    // Reads the codes in index order, where case doesn't count: the four rows of SetUp come as A,
    // B, b2, C.
    QStringList codes(Database& db) {
        QStringList out;
        Query q = db.query(QStringLiteral("SELECT Code FROM People ORDER BY Code"));
        while (q.next()) out << q.text(0);
        return out;
    }
};

// The same cases on a SQLite file and on a schema of the database server.
class DbEngineTest : public qel::testing::OnBothBackends<DbTest> {};
QEL_ON_BOTH_BACKENDS(DbEngineTest);

}  // namespace

TEST_P(DbEngineTest, OpenFailuresCarryTheEngineNumberAndText) {
    DbError e;
    const Database missing = Database::open(QStringLiteral("C:\\Qel\\db\\Nothing"), OpenMode::ReadWrite, e);
    EXPECT_EQ(e.number, kFileNotFound);
    EXPECT_TRUE(e.description.contains(QStringLiteral("Nothing"), Qt::CaseInsensitive)) << e.description.toStdString();
    EXPECT_FALSE(missing.isOpen());
    Database::open(QStringLiteral("C:\\Qel\\db\\Nothing"), OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kFileNotFound);  // never created by the open before
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/db/Nothing.db")));

    // An empty path and one outside the data folder are refused as invalid, which is a different
    // answer from a database that isn't found.
    Database::open(QString(), OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kInvalidPath);
    Database::open(QStringLiteral("D:\\elsewhere\\x"), OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kInvalidPath);
}

TEST_F(DbTest, AFileThatIsNoDatabaseIsToldAsSuch) {
    DbError e;
    QFile junk(root() + QStringLiteral("/db/junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header text, which a run of x is not.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Database::open(QStringLiteral("C:\\Qel\\db\\junk"), OpenMode::ReadOnly, e);
    EXPECT_EQ(e.number, kUnrecognizedFormat);

    // a link in the data folder that leads to a database outside it is refused, as a path outside it is
    QTemporaryDir outside;
    // The copy is a sound database, so its format can't be the reason for the refusal; only the
    // place the link leads to can.
    ASSERT_TRUE(QFile::copy(root() + QStringLiteral("/db/test.db"), outside.path() + QStringLiteral("/Person.db")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/Person.db"), root() + QStringLiteral("/db/Person.db")));
    Database::open(QStringLiteral("C:\\Qel\\db\\Person"), OpenMode::ReadWrite, e);
    EXPECT_EQ(e.number, kInvalidPath) << e.description.toStdString();
}

TEST_P(DbEngineTest, SeekFindsWithoutRegardToCaseAndReadsOnInIndexOrder) {
    Database db = openTest(OpenMode::ReadOnly);
    DbError e;
    auto rs = TableRecordset::open(db, QStringLiteral("people"), e);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->setIndex(QStringLiteral("nothing")).number, kNotAnIndex);
    ASSERT_FALSE(rs->setIndex(QStringLiteral("code")));
    // The seek compares whole values, so "b" finds B and not b2. Moving on from there gives b2 and
    // C, and one more step reaches the end without an error.
    ASSERT_FALSE(rs->seek({QStringLiteral("b")}));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("nm")).toString(), QStringLiteral("나"));
    ASSERT_FALSE(rs->moveNext());
    EXPECT_EQ(rs->value(QStringLiteral("Code")).toString(), QStringLiteral("b2"));
    ASSERT_FALSE(rs->moveNext());
    EXPECT_EQ(rs->value(QStringLiteral("Code")).toString(), QStringLiteral("C"));
    ASSERT_FALSE(rs->moveNext());
    EXPECT_TRUE(rs->eof());

    // No match is not an error: the call succeeds and noMatch() tells the result.
    ASSERT_FALSE(rs->seek({QStringLiteral("AB")}));
    EXPECT_TRUE(rs->noMatch());
    ASSERT_FALSE(rs->setIndex(QStringLiteral("Nm")));
    // A and b2 both have this name, and the seek lands on A.
    ASSERT_FALSE(rs->seek({QStringLiteral("가")}));
    EXPECT_EQ(rs->value(QStringLiteral("Code")).toString(), QStringLiteral("A"));
    auto missing = TableRecordset::open(db, QStringLiteral("Nobody"), e);
    EXPECT_FALSE(missing);
    EXPECT_EQ(e.number, kTableNotFound);
}

TEST_P(DbEngineTest, RowsOfOneValueInStoredOrder) {
    {
        Database db = openTest();
        ASSERT_FALSE(db.insertRow(QStringLiteral("People"), {QStringLiteral("Code"), QStringLiteral("Nm")},
                                  {QStringLiteral("0"), QStringLiteral("가")}));  // first by code, last stored
    }
    Database db = openTest(OpenMode::ReadOnly);
    auto codes = [&](const char* field, const QString& value) {
        Query q = db.rowsInStoredOrder(QStringLiteral("People"), QString::fromLatin1(field), value);
        QStringList out;
        while (q.next()) out << q.text(QStringLiteral("Code"));
        EXPECT_FALSE(q.error()) << q.error().description.toStdString();
        return out;
    };
    // By code the order would be 0, A, b2. The row "0" was inserted last and so comes last here.
    EXPECT_EQ(codes("Nm", QStringLiteral("가")), (QStringList{QStringLiteral("A"), QStringLiteral("b2"), QStringLiteral("0")}));
    EXPECT_EQ(codes("Nm", QStringLiteral("라")), QStringList{});
    EXPECT_EQ(codes("code", QStringLiteral("b")), QStringList{QStringLiteral("B")});  // without regard to case, "b2" not
    // A missing table shows up when the query is read: next() gives no row and error() holds the
    // reason.
    Query missing = db.rowsInStoredOrder(QStringLiteral("Nobody"), QStringLiteral("Code"), 1);
    EXPECT_FALSE(missing.next());
    EXPECT_EQ(missing.error().number, kTableNotFound);
}

TEST_P(DbEngineTest, AddEditDeleteThroughTheRecordset) {
    Database db = openTest();
    DbError e;
    auto rs = TableRecordset::open(db, QStringLiteral("People"), e);
    ASSERT_FALSE(rs->setIndex(QStringLiteral("Code")));
    rs->addNew();
    ASSERT_FALSE(rs->setValue(QStringLiteral("code"), QStringLiteral("D")));
    // 41.5 lies halfway between 41 and 42 and goes to the even 42; 40.5 would go to 40.
    ASSERT_FALSE(rs->setValue(QStringLiteral("Age"), 41.5));  // an integer field rounds half to even
    ASSERT_FALSE(rs->setValue(QStringLiteral("Rate"), 0.1));
    ASSERT_FALSE(rs->update());
    // The new record is sought before it is read, so the test doesn't depend on where update()
    // leaves the position after addNew().
    ASSERT_FALSE(rs->seek({QStringLiteral("D")}));
    EXPECT_EQ(rs->value(QStringLiteral("Age")).toInt(), 42);
    EXPECT_FLOAT_EQ(rs->value(QStringLiteral("Rate")).toFloat(), 0.1f);
    EXPECT_TRUE(rs->value(QStringLiteral("Nm")).isNull());

    ASSERT_FALSE(rs->edit());
    ASSERT_FALSE(rs->setValue(QStringLiteral("Nm"), QStringLiteral("라")));
    ASSERT_FALSE(rs->update());
    // After an edit the recordset still stands on the same record, so the new name is read without
    // another seek.
    EXPECT_EQ(rs->value(QStringLiteral("Nm")).toString(), QStringLiteral("라"));
    ASSERT_FALSE(rs->seek({QStringLiteral("A")}));
    ASSERT_FALSE(rs->deleteCurrent());
    EXPECT_EQ(rs->moveNext().number, kNoError);  // the next record is still reachable
    EXPECT_EQ(rs->value(QStringLiteral("Code")).toString(), QStringLiteral("B"));
    EXPECT_EQ(codes(db), (QStringList{QStringLiteral("B"), QStringLiteral("b2"), QStringLiteral("C"), QStringLiteral("D")}));
    // Setting a value needs an addNew() or edit() before it. The update above ended the last edit,
    // so this is refused.
    EXPECT_EQ(rs->setValue(QStringLiteral("Nm"), QStringLiteral("x")).number, kUpdateWithoutEdit);
    rs->addNew();
    EXPECT_EQ(rs->setValue(QStringLiteral("Nothing"), 1).number, kItemNotFound);
}

TEST_P(DbEngineTest, RefusedValuesFailTheWriteWithTheTableAndField) {
    Database db = openTest();
    // The limits are tried on both sides. Three syllables take 3 x 2 = 6 bytes and fit in Nm, and
    // one letter more makes 7. The emoji counts two, so 2 + 2 + 2 fits and a further syllable
    // makes 8. 32767 is the largest 16-bit number, 2147483648 is one above the largest 32-bit one,
    // and 1e39 exceeds a single-precision float, which ends near 3.4e38.
    const struct {
        const char* field;
        QVariant value;
        int number;
    } cases[] = {
        {"Nm", QStringLiteral("홍길동"), kNoError},       // 6 bytes fit
        {"Nm", QStringLiteral("홍길동A"), kFieldTooSmall},
        {"Nm", QStringLiteral("가😀나"), kNoError},       // unencodable counts two
        {"Nm", QStringLiteral("가😀나다"), kFieldTooSmall},
        {"Age", 32767, kNoError},
        {"Age", 32768, kNumericOverflow},
        {"Age", -32769, kNumericOverflow},
        {"Age", QStringLiteral("12"), kNoError},
        {"Age", QStringLiteral("열둘"), kTypeMismatch},
        {"Paid", 2147483648.0, kNumericOverflow},
        {"Rate", 1e39, kNumericOverflow},
    };
    for (const auto& c : cases) {
        const DbError e = db.insertRow(QStringLiteral("People"), {QStringLiteral("Code"), QString::fromLatin1(c.field)},
                                       {QStringLiteral("Z"), c.value});
        EXPECT_EQ(e.number, c.number) << c.field << " " << c.value.toString().toStdString();
        if (c.number == kFieldTooSmall || c.number == kNumericOverflow) {
            EXPECT_TRUE(e.description.contains(QStringLiteral("People"))) << e.description.toStdString();
            EXPECT_TRUE(e.description.contains(QString::fromLatin1(c.field))) << e.description.toStdString();
        }
        // Each case writes the code Z, and Code is unique. Without this delete, the case after a
        // successful one would fail as a duplicate and not for its own value.
        db.execute(QStringLiteral("DELETE FROM People WHERE Code = 'Z'"));
    }
    // a refused value in a recordset write leaves the table as it was
    DbError e;
    auto rs = TableRecordset::open(db, QStringLiteral("People"), e);
    rs->addNew();
    ASSERT_FALSE(rs->setValue(QStringLiteral("Code"), QStringLiteral("E")));
    // Five syllables need 10 bytes. The value is refused when it is set, not at update(), and the
    // begun record is never stored.
    EXPECT_EQ(rs->setValue(QStringLiteral("Nm"), QStringLiteral("일곱바이트")).number, kFieldTooSmall);
    EXPECT_EQ(codes(db).size(), 4);
}

TEST_P(DbEngineTest, DuplicateKeysReadOnlyAndLockedDatabasesAreRefused) {
    {
        Database db = openTest();
        // The unique index disregards case, so "a" collides with the stored A.
        EXPECT_EQ(db.insertRow(QStringLiteral("People"), {QStringLiteral("Code")}, {QStringLiteral("a")}).number, kDuplicateValue);
    }
    {
        Database ro = openTest(OpenMode::ReadOnly);
        EXPECT_EQ(ro.insertRow(QStringLiteral("People"), {QStringLiteral("Code")}, {QStringLiteral("Q")}).number, kReadOnly);
    }
    Database holder = openTest();
    ASSERT_FALSE(holder.beginTransaction());
    ASSERT_FALSE(holder.insertRow(QStringLiteral("People"), {QStringLiteral("Code")}, {QStringLiteral("Q")}));
    Database other = openTest();
    // The short wait keeps the test quick, since holder won't let go while this thread is waiting.
    other.setBusyTimeout(50);
    // The lock is already refused when the transaction begins, not at its first write. Once holder
    // has rolled back, the same call on the same connection succeeds.
    EXPECT_EQ(other.beginTransaction().number, kLocked);
    ASSERT_FALSE(holder.rollback());
    EXPECT_FALSE(other.beginTransaction());
    EXPECT_FALSE(other.rollback());
    EXPECT_EQ(codes(other).size(), 4);
}

TEST_P(DbEngineTest, AWriteIsStoredWholeOrNotAtAll) {
    const QString path = QStringLiteral("C:\\Qel\\db\\test");
    // Gives back a function that inserts one code, in the form writeTransaction() takes as its
    // body.
    const auto add = [](const char* code) {
        return [code](Database& db) { return db.insertRow(QStringLiteral("People"), {QStringLiteral("Code")}, {QString::fromLatin1(code)}); };
    };
    ASSERT_FALSE(writeTransaction(path, add("D")));
    // a failure after a part was written leaves nothing of it
    EXPECT_EQ(writeTransaction(path, [&](Database& db) {
                  // E goes in, then "a" fails as a duplicate of A. The error the body returns
                  // makes writeTransaction() take E back as well.
                  if (DbError e = add("E")(db)) return e;
                  return add("a")(db);
              }).number,
              kDuplicateValue);
    Database holder = openTest();
    ASSERT_FALSE(holder.beginTransaction());
    // The default wait applies beyond this test, so it is kept and put back right after the call,
    // before anything is checked.
    const int wait = lockwait::defaultTimeout();
    Database::setDefaultBusyTimeout(50);
    bool ran = false;
    const DbError locked = writeTransaction(path, [&](Database&) { ran = true; return DbError{}; });
    Database::setDefaultBusyTimeout(wait);
    EXPECT_EQ(locked.number, kLocked);
    ASSERT_FALSE(holder.rollback());
    // Neither a locked nor a missing database may run the body. Both calls share the flag ran,
    // which is checked once after them.
    EXPECT_EQ(writeTransaction(QStringLiteral("C:\\Qel\\db\\absent"), [&](Database&) { ran = true; return DbError{}; }).number,
              kFileNotFound);
    EXPECT_FALSE(ran);
    Database db = openTest();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(codes(db), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b2"), QStringLiteral("C"), QStringLiteral("D")}));
}

TEST_P(DbEngineTest, TablesAreProbedAndDescribed) {
    Database db = openTest();
    bool exists = false;
    // The answer comes in the second argument and the return value is the error, so a failed
    // look-up can't be taken for a missing table.
    ASSERT_FALSE(db.tableExists(QStringLiteral("PEOPLE"), exists));
    EXPECT_TRUE(exists);
    ASSERT_FALSE(db.tableExists(QStringLiteral("Nobody"), exists));
    EXPECT_FALSE(exists);
    DbError e;
    const TableInfo* info = db.tableInfo(QStringLiteral("people"), e);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, QStringLiteral("People"));
    ASSERT_EQ(info->columns.size(), 5u);
    EXPECT_EQ(info->columns[1].type, FieldType::Text);
    EXPECT_EQ(info->columns[1].width, 6);
    EXPECT_EQ(info->columns[2].type, FieldType::Int16);
    ASSERT_TRUE(info->index(QStringLiteral("CODE")));
    EXPECT_TRUE(info->index(QStringLiteral("CODE"))->unique);
    EXPECT_EQ(db.createTable(kPeople).number, kTableExists);
    // a table or field without a name is refused, not made where no name finds it again
    for (const TableDef& nameless : {TableDef{QString(), {{QStringLiteral("A"), FieldType::Text, 3}}, {}},
                                     TableDef{QStringLiteral("Nameless"), {{QString(), FieldType::Text, 3}}, {}}}) {
        EXPECT_EQ(db.createTable(nameless).number, kInvalidName);
        QStringList names;
        ASSERT_FALSE(db.tableNames(names));
        EXPECT_EQ(names, QStringList{QStringLiteral("People")});
    }
    // a table made in a transaction that is rolled back is not described afterwards
    ASSERT_FALSE(db.beginTransaction());
    // Inside its transaction the table must be found and described. After the rollback that
    // description must not be given again, even though the same connection has just made it.
    ASSERT_FALSE(db.createTable({QStringLiteral("Later"), {{QStringLiteral("A"), FieldType::Text, 3}}, {}}));
    ASSERT_TRUE(db.tableInfo(QStringLiteral("Later"), e));
    ASSERT_FALSE(db.rollback());
    EXPECT_FALSE(db.tableInfo(QStringLiteral("Later"), e));
    EXPECT_EQ(e.number, kTableNotFound);
    // The statement has one placeholder and gets no value. As with a missing table, the error is
    // seen when the query is read.
    Query bad = db.query(QStringLiteral("SELECT * FROM People WHERE Code = ?"), {});
    EXPECT_FALSE(bad.next());
    EXPECT_EQ(bad.error().number, kInvalidArgument);
}

// A file's table is described by what its definitions say now, also where another file of the same path, or
// another program, gave it other columns or indexes since it was described.
TEST_F(DbTest, ATableChangedByAnotherConnectionIsDescribedAnew) {
    DbError e;
    {
        Database db = openTest(OpenMode::ReadOnly);
        // Has People described once before it changes, so that an answer kept from this first look
        // would be noticed below.
        const TableInfo* info = db.tableInfo(QStringLiteral("People"), e);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->columns.size(), 5u);
        EXPECT_FALSE(info->index(QStringLiteral("Age")));
    }
    {
        Database other = openTest();
        ASSERT_FALSE(other.execute(QStringLiteral("ALTER TABLE People ADD COLUMN Memo VARCHAR(9) COLLATE NOCASE")));
        // The index is named after table and field, "People.Age", and is found below as "Age". It
        // is created without UNIQUE, so it must be described as not unique.
        ASSERT_FALSE(other.execute(QStringLiteral("CREATE INDEX \"People.Age\" ON People (Age)")));
    }
    Database db = openTest(OpenMode::ReadOnly);
    const TableInfo* info = db.tableInfo(QStringLiteral("people"), e);
    ASSERT_TRUE(info) << e.description.toStdString();
    ASSERT_EQ(info->columns.size(), 6u);
    // The width comes from the declared type: VARCHAR(9) gives 9.
    EXPECT_EQ(info->columns[5].width, 9);
    ASSERT_TRUE(info->index(QStringLiteral("Age")));
    EXPECT_FALSE(info->index(QStringLiteral("Age"))->unique);
    // a file made anew under the same path, with the table as it was first, is described as it is
    db = Database();
    ASSERT_TRUE(QFile::remove(qel::paths::dataRoot() + QStringLiteral("/db/test.db")));
    Database made = Database::create(QStringLiteral("C:\\Qel\\db\\test"), e);
    ASSERT_FALSE(e) << e.description.toStdString();
    ASSERT_FALSE(made.createTable(kPeople));
    made = Database();
    Database fresh = openTest(OpenMode::ReadOnly);
    info = fresh.tableInfo(QStringLiteral("People"), e);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->columns.size(), 5u);
    EXPECT_FALSE(info->index(QStringLiteral("Age")));
}

TEST_P(DbEngineTest, EscapedTextMatchesOnlyItselfInALikePattern) {
    Database db = openTest(OpenMode::ReadOnly);
    // The three characters with a meaning in a pattern, the percent sign, the underscore and the
    // backslash, each get a backslash in front.
    EXPECT_EQ(likeEscaped(QStringLiteral("a%b_c\\")), QStringLiteral("a\\%b\\_c\\\\"));
    // The pairs differ in whether the special character is really there. Unescaped, "0%" would be
    // found in "500" and "_" in "ab", as one stands for any text and the other for any character.
    const struct {
        const char* value;
        const char* typed;
        bool contains;
    } cases[] = {
        {"50%", "0%", true},       {"500", "0%", false},     {"a_b", "_", true},   {"ab", "_", false},
        {"c:\\x", "\\", true},     {"c:x", "\\", false},     {"1%_\\2", "%_\\", true}, {"1%x\\2", "%_\\", false},
        {"\\%", "\\%", true},      {"\\x", "\\%", false},    {"Kim", "kI", true},
    };
    for (const auto& c : cases) {
        // The pattern is tried on bare values without a table, so the result depends on the
        // escaping and LIKE alone.
        Query q = db.query(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"),
                           {QString::fromLatin1(c.value), u'%' + likeEscaped(QString::fromLatin1(c.typed)) + u'%'});
        ASSERT_TRUE(q.next()) << q.error().description.toStdString();
        EXPECT_EQ(q.value(0).toInt() == 1, c.contains) << c.value << " / " << c.typed;
    }
}

TEST_P(DbEngineTest, ASearchOfAColumnFindsEveryRowBeginningSoOrHoldingTheTextWithoutRegardToCase) {
    Database db = openTest();
    // Some second characters lie right beside the ASCII letters: @ comes just before A, [ just
    // after Z and { just after z. A search that mishandles case or the end of a range would gain
    // or lose these rows.
    for (const char* code : {"a@1", "A[x", "Z9", "z_1", "zz", "a%b", "a\\1", "{1", "가1", "A가"})
        ASSERT_FALSE(db.insertRow(QStringLiteral("People"), {QStringLiteral("Code")}, {QString::fromUtf8(code)}));
    const struct {
        const char* typed;
        bool contains;      // else begins with
        const char* found;  // the codes, in index order (ASCII letters as their lower case)
    } cases[] = {
        {"a", false, "A a%b a@1 A[x a\\1 A가"}, {"A@", false, "a@1"}, {"z", false, "Z9 z_1 zz"}, {"Z_", false, "z_1"},
        {"a%", false, "a%b"},    {"A\\", false, "a\\1"}, {"b", false, "B b2"}, {"{", false, "{1"}, {"가", false, "가1"},
        {"A가", false, "A가"},   {"", false, "A a%b a@1 A[x a\\1 A가 B b2 C Z9 z_1 zz {1 가1"},
        // no ASCII letter in the text, and with one
        {"1", true, "a@1 a\\1 z_1 {1 가1"}, {"가", true, "A가 가1"}, {"_", true, "z_1"}, {"b", true, "a%b B b2"},
        {"Z", true, "Z9 z_1 zz"},
    };
    for (const auto& c : cases) {
        // The leading percent sign makes the difference between holding the text and beginning
        // with it. An empty text leaves the pattern "%", which finds all 14 rows.
        Query q = db.query(QStringLiteral("SELECT Code FROM People WHERE Code LIKE ? ESCAPE '\\' ORDER BY Code"),
                           {(c.contains ? QStringLiteral("%") : QString()) + likeEscaped(QString::fromUtf8(c.typed)) + u'%'});
        QStringList found;
        while (q.next()) found << q.text(0);
        EXPECT_FALSE(q.error()) << q.error().description.toStdString();
        EXPECT_EQ(found.join(u' '), QString::fromUtf8(c.found)) << c.typed;
    }
}

TEST_P(DbEngineTest, ColumnsAreFoundByNameWithoutRegardToCase) {
    Database db = openTest(OpenMode::ReadOnly);
    // The columns are counted from 0: Code, Nm, Two Words, LOWER(code), CODE, Straße and Ǆ at 6.
    // An alias replaces the field's own name, so "Rate" isn't found, and CODE is hidden behind the
    // first Code.
    Query q = db.query(QStringLiteral("SELECT Code, Nm, Age AS \"Two Words\", lower(Code) AS \"LOWER(code)\", Rate AS CODE, "
                                      "1 AS Straße, 2 AS Ǆ FROM People ORDER BY 1"));
    const struct {
        const char16_t* name;
        int index;
    } cases[] = {
        {u"Code", 0},       {u"cODE", 0},        // the first of two columns of one name
        {u"nm", 1},         {u"two words", 2},   {u"\"Two Words\"", -1},  // quotes belong to a name given
        {u"lower(code)", 3}, {u"lower(Code) ", -1}, {u"Rate", -1},           {u"", -1},
        {u"STRAẞE", 5},     {u"STRASSE", -1},    {u"ǆ", 6},               {u"ǅ", 6},  // one character folds to one
    };
    ASSERT_TRUE(q.next()) << q.error().description.toStdString();
    for (int round = 0; round < 2; ++round)  // the first look-up makes the table, the second uses it
        for (const auto& c : cases) EXPECT_EQ(q.columnIndex(QString::fromUtf16(c.name)), c.index) << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(q.text(QStringLiteral("code")), QStringLiteral("A"));

    Query moved = std::move(q);  // the statement and its names go along; the old query has none
    EXPECT_EQ(moved.columnIndex(QStringLiteral("NM")), 1);
    EXPECT_EQ(q.columnCount(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(q.columnIndex(QStringLiteral("nm")), -1);
    // The alias hides the field Code, so the rows are sorted by name and the first one is 가. Names
    // remembered from the earlier statement would still find "nm" here.
    moved = db.query(QStringLiteral("SELECT Nm AS Code FROM People ORDER BY Code"));
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.columnIndex(QStringLiteral("nm")), -1);  // a new statement, new names
    EXPECT_EQ(moved.text(QStringLiteral("CODE")), QStringLiteral("가"));
    EXPECT_EQ(Query().columnIndex(QStringLiteral("Code")), -1);
}

namespace {

// A writer that dies in the middle of its transaction, after it wrote into the database file: its journal stays
// behind, and the four people it deleted are only in the journal.
void dieWhileDeletingEveryone() {
    const qel::testing::ChildEnd end = qel::testing::runInChild([] {
        DbError e;
        Database db = Database::open(QStringLiteral("C:\\Qel\\db\\test"), OpenMode::ReadWrite, e);
        // With a cache of one page, SQLite can't hold the changes in memory. The 20 blobs of 50000
        // bytes, a million in all, push changed pages into the file before any commit.
        if (e || db.execute(QStringLiteral("PRAGMA cache_size = 1")) || db.beginTransaction()) return 1;
        if (db.execute(QStringLiteral("DELETE FROM People"))) return 2;
        if (db.execute(QStringLiteral("CREATE TABLE Spill (x)"))) return 3;
        for (int i = 0; i < 20; ++i)
            if (db.execute(QStringLiteral("INSERT INTO Spill VALUES (zeroblob(50000))"))) return 4;
        qel::testing::killSelf();
    });
    ASSERT_TRUE(end.killed) << "the writer ended with " << end.exitCode;
}

}  // namespace

TEST_F(DbTest, AJournalLeftByAKilledWriterIsRolledBackByTheNextReadOnlyOpen) {
    dieWhileDeletingEveryone();
    const QString journal = root() + QStringLiteral("/db/test.db-journal");
    // A fatal failure in the helper returns only from the helper, so the journal it should leave
    // behind is checked here again.
    ASSERT_TRUE(QFile::exists(journal));
    {
        Database db = openTest(OpenMode::ReadOnly);
        ASSERT_TRUE(db.isOpen());
        EXPECT_TRUE(db.readOnly());
        EXPECT_EQ(codes(db), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b2"), QStringLiteral("C")}));
        // Starts as true, so the false expected below has to come from the call.
        bool spill = true;
        ASSERT_FALSE(db.tableExists(QStringLiteral("Spill"), spill));
        EXPECT_FALSE(spill);
    }
    EXPECT_FALSE(QFile::exists(journal));
    // SQLite answers this check with a single row "ok" when it finds no damage.
    Query check = openTest(OpenMode::ReadOnly).query(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.text(0), QStringLiteral("ok"));
}

TEST_F(DbTest, AJournalThatCannotBeRolledBackHereIsToldAsRecoveryNotAsReadOnly) {
    dieWhileDeletingEveryone();
    // the folder and the file readable but not writable by whoever opens them
    const auto readOnlyOpen = [] {
        DbError e;
        Database::open(QStringLiteral("C:\\Qel\\db\\test"), OpenMode::ReadOnly, e);
        return e.number == kNeedsRecovery && e.description.contains(QStringLiteral("복구")) ? 0 : 1;
    };
    // Rolling back writes to the database and removes the journal, which needs write access to the
    // file and the folder. Reading and entering the folder stay allowed, so the open gets as far
    // as finding the journal.
    for (const QString& p : {root(), root() + QStringLiteral("/db")}) ASSERT_EQ(chmod(qPrintable(p), 0555), 0);
    for (const char* f : {"/db/test.db", "/db/test.db-journal"}) ASSERT_EQ(chmod(qPrintable(root() + QString::fromLatin1(f)), 0444), 0);
    int outcome = 0;
    if (geteuid() == 0) {  // the owner of every file: the check runs as another user
        // Permission bits don't stop root, so the check needs another user, and a child process,
        // since the rights can't be taken back. The group is changed first because the right to do
        // so is lost with the user. Exit code 2 means the change itself failed.
        outcome = qel::testing::runInChild([&] { return setgid(65534) == 0 && setuid(65534) == 0 ? readOnlyOpen() : 2; }).exitCode;
    } else {
        outcome = readOnlyOpen();
    }
    // The folders become writable again before the outcome is checked, as the writer that opens
    // the database below has to remove the journal from one of them.
    for (const QString& p : {root(), root() + QStringLiteral("/db")}) chmod(qPrintable(p), 0755);
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/db/test.db-journal")));  // nothing was lost: the next writer rolls it back
    Database db = openTest(OpenMode::ReadWrite);
    EXPECT_EQ(codes(db).size(), 4);
}
