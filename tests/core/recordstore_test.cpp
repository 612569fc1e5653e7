/*
 * Checks how records travel between the DbSpread sheet and the databases. A test puts values into
 * a table's buffer column, saves them with Save_Record_I, Save_Record or Save_Vac_Diag_I, and
 * reads the result with plain SQL or back into the buffer with Read_Record_B. The buffer is shared
 * and keeps its values between calls, so tests clear it before they fill it or before a read has
 * to prove itself. A row that isn't there and a database that can't be used are kept apart
 * throughout: the first is found == false, the second an error number.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/upgrade/DbCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;

namespace {

constexpr int D = table_col::Diagnose;

// The definitions of a table stand in column t and its values in t + 1, with field n in row 6 + n.
// For Diagnose, defined in column 77, field 55 (tn1) is the cell at column 78, row 61.
QString cell(int t, int field) { return DbSpread().text(t + 1, 6 + field); }
void setCell(int t, int field, const QString& v) { DbSpread().setText(t + 1, 6 + field, v); }

}  // namespace

class RecordStoreTest : public qel::testing::OnBothBackends<qel::testing::DataFolderTest> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The databases are made before the settings, because loading the settings reports a fee
        // database (code 23) that isn't there. The messages are then cleared so that each test
        // counts only its own.
        for (int code : {23, 26, 22, 49}) makeDatabase(code);
        makeSetup();
        messages.clear();
    }
    // the stored values of one Diagnose row, by field name
    QVariant stored(const QString& key, const QString& field) {
        // Opens the database anew and never looks at the buffer, so it shows what a save really
        // wrote.
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        // A column name can't be bound as a parameter, so it goes into the SQL text; the key is
        // bound.
        db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE Key = ?").arg(field), {key});
        // The marker text keeps a missing row apart from a row whose field is NULL, which gives a
        // null QVariant.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    int rows(const QString& setting, const QString& table) {
        db::DbError e;
        db::Database d = db::Database::open(setting, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        // -1 stands for a count that couldn't be read, so a failure isn't taken for an empty
        // table.
        return q.next() ? q.value(0).toInt() : -1;
    }
};
QEL_ON_BOTH_BACKENDS(RecordStoreTest);


TEST_P(RecordStoreTest, DiagnoseRoundTripStoresBlanksForEmptyTextAndEditsOnSecondSave) {
    QString key = QStringLiteral("2026000102");
    // Nothing is stored yet. The read succeeds with found == false and resets the buffer: Key
    // becomes 15 blanks, its width, and numbers become "0".
    ReadResult r = Read_Record_B(D, key, Diagnose_Db_Path, 1, 0);
    EXPECT_FALSE(r.failed());
    EXPECT_FALSE(r.found);
    EXPECT_EQ(cell(D, 1), QString(15, u' '));
    EXPECT_EQ(cell(D, 55), QStringLiteral("0"));

    Clear_Record_Buffer(D);
    setCell(D, 1, key);
    setCell(D, 6, QStringLiteral(" 홍길동 "));  // tt2
    setCell(D, 55, QStringLiteral("3.9"));      // tn1: the integer part
    setCell(D, 56, QStringLiteral("-1.5"));     // tn2: rounded down
    ASSERT_EQ(Save_Record_I(D, key, Diagnose_Db_Path, 1), 0);
    EXPECT_EQ(stored(key, QStringLiteral("tt2")).toString(), QStringLiteral("홍길동"));
    // tt3 was left as the cleared buffer had it, blanks of the full width, and is stored as a
    // single blank, neither empty nor NULL.
    EXPECT_EQ(stored(key, QStringLiteral("tt3")).toString(), QStringLiteral(" "));
    EXPECT_EQ(stored(key, QStringLiteral("tn1")).toInt(), 3);
    EXPECT_EQ(stored(key, QStringLiteral("tn2")).toInt(), -2);

    // The key now exists, so the same call updates the row; the count below shows that no second
    // one was added.
    setCell(D, 6, QStringLiteral("김영희"));
    ASSERT_EQ(Save_Record_I(D, key, Diagnose_Db_Path, 1), 0);
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), 1);

    // Without this the expected values could simply be what setCell left in the buffer.
    Clear_All_Buffers();
    r = Read_Record_B(D, key, Diagnose_Db_Path, 1, 0);
    ASSERT_TRUE(r.found);
    // The blanks are added to the value and don't fill it up to the width: 3 characters and 12
    // blanks make 15. Readers of the buffer therefore have to trim.
    EXPECT_EQ(cell(D, 6), QStringLiteral("김영희") + QString(12, u' '));  // the value and blanks of the width
    EXPECT_EQ(cell(D, 7), QStringLiteral(" ") + QString(12, u' '));
    EXPECT_EQ(cell(D, 55), QStringLiteral("3"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(RecordStoreTest, NumberConversionsOfTheBuffer) {
    makeDatabase(28, QDate(2026, 1, 1));
    // These records are kept in one database per year, whose path is the setting with the year
    // added.
    const QString path = Setup_Value[28] + QStringLiteral("2026");
    constexpr int L = table_col::List;
    const struct {
        const char* in;
        qlonglong tn1;    // int: rounded down
        // 2.5 gives 2 under both rules, so 3.5 (3 against 4) and -2.5 (-3 against -2) are what
        // tell them apart. Text without a number counts as 0, and " 12원" counts by its leading
        // number.
        qlonglong price;  // lng: half to even
    } cases[] = {{"2.5", 2, 2}, {"3.5", 3, 4}, {"-2.5", -3, -2}, {"abc", 0, 0}, {" 12원", 12, 12}};
    for (const auto& c : cases) {
        Clear_Record_Buffer(L);
        setCell(L, 1, QStringLiteral("k"));
        setCell(L, 25, QString::fromUtf8(c.in));
        setCell(L, 13, QString::fromUtf8(c.in));
        // The key is the same in each round: the first inserts the row and the later ones update
        // it.
        ASSERT_EQ(Save_Record_I(L, QStringLiteral("k"), path, 1), 0);
        // Read_Record_B may rewrite the key it is given, so it needs a variable, not a literal.
        QString key = QStringLiteral("k");
        ASSERT_TRUE(Read_Record_B(L, key, path, 1, 0).found);
        EXPECT_EQ(cell(L, 25), QString::number(c.tn1)) << c.in;
        EXPECT_EQ(cell(L, 13), QString::number(c.price)) << c.in;
    }
}

TEST_P(RecordStoreTest, PersonAndDiseaseByClinicCodeOrStandardCode) {
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                                  {{QStringLiteral("00123"), QStringLiteral("홍길동"), QStringLiteral("7503201123455")}}));
    ASSERT_FALSE(demo::insertRows(Dis_Db_Path, QStringLiteral("Dis"),
                                  {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("MyCode")},
                                  {{QStringLiteral("J069"), QStringLiteral("급성 상기도감염"), QStringLiteral("URI")},
                                   {QStringLiteral("I10"), QStringLiteral("고혈압"), QVariant()}}));
    QString chart = QStringLiteral("00123");
    ASSERT_TRUE(Read_Record_B(table_col::Person, chart, Person_Db_Path, 1, 0).found);
    EXPECT_EQ(bufferText(table_col::Person, QStringLiteral("Nm")).trimmed(), QStringLiteral("홍길동"));

    // Index 4 of this table is MyCode, where URI is found in either case. J069 isn't a clinic code
    // and is found by a second look at the standard code. The record is the same each time.
    for (const char* code : {"URI", "uri", "J069"}) {
        QString k = QString::fromLatin1(code);
        const ReadResult r = Read_Record_B(table_col::Dis, k, Dis_Db_Path, 4, 0);
        ASSERT_TRUE(r.found) << code;
        EXPECT_EQ(bufferText(table_col::Dis, QStringLiteral("Code")).trimmed(), QStringLiteral("J069"));
    }
    QString none = QStringLiteral("Z999");
    // After a miss the buffer is blank, so the disease read before can't be taken for the answer.
    EXPECT_FALSE(Read_Record_B(table_col::Dis, none, Dis_Db_Path, 4, 0).found);
    EXPECT_EQ(bufferText(table_col::Dis, QStringLiteral("Code")), QString(10, u' '));
    // the insurers have no index "key" for the second look: not found, no failure
    makeDatabase(21);
    QString insurer = QStringLiteral("99");
    ReadResult r = Read_Record_B(table_col::Johap, insurer, Johap_Db_Path, 1, 0);
    EXPECT_FALSE(r.failed());
    EXPECT_FALSE(r.found);
    // A missing table is an error, unlike a missing insurer in the read above.
    r = Read_Record_B(table_col::Johap, insurer, Dis_Db_Path, 1, 0);  // a database without that table
    EXPECT_EQ(r.error.number, db::kTableNotFound);
}

TEST_P(RecordStoreTest, ChartDiagnosesOfTheLatestDay) {
    const QDate month(2026, 12, 1);
    makeDatabase(30, month);
    const QString chart = Chart_Db_Path + QStringLiteral("2612");
    const QStringList f{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Code1")};
    // The latest day of patient 1234 stands in the middle, so neither the first nor the last row
    // inserted is the right answer. Patient 9999 has a later day still, which must not be picked
    // up.
    ASSERT_FALSE(demo::insertRows(chart, QStringLiteral("disday"), f,
                                  {{QStringLiteral("1234^01^20261203"), QStringLiteral("1234"), QStringLiteral("20261203"), QStringLiteral("J00")},
                                   {QStringLiteral("1234^01^20261211"), QStringLiteral("1234"), QStringLiteral("20261211"), QStringLiteral("I10")},
                                   {QStringLiteral("1234^01^20261207"), QStringLiteral("1234"), QStringLiteral("20261207"), QStringLiteral("K30")},
                                   {QStringLiteral("9999^01^20261230"), QStringLiteral("9999"), QStringLiteral("20261230"), QStringLiteral("R51")}}));
    ASSERT_FALSE(demo::insertRows(chart, QStringLiteral("Dis"), {QStringLiteral("Key"), QStringLiteral("Code1")},
                                  {{QStringLiteral("1234^01"), QStringLiteral("M545")}}));
    constexpr int C = table_col::ChartDis;
    const QString code1 = QStringLiteral("Code1");

    QString key = QStringLiteral("1234^01");
    // With the last argument at 1 the key is taken as the start of a per-day key, and the day
    // found is written back into it: 1234^01 becomes 1234^01^20261211.
    ASSERT_TRUE(Read_Record_B(C, key, chart, 1, 1).found);
    EXPECT_EQ(key, QStringLiteral("1234^01^20261211"));
    EXPECT_EQ(bufferText(C, code1).trimmed(), QStringLiteral("I10"));

    // Set again because the read above has added the day to it.
    key = QStringLiteral("1234^01");
    ASSERT_TRUE(Read_Record_B(C, key, chart, 1, 0).found);  // flag off: the month's record
    EXPECT_EQ(bufferText(C, code1).trimmed(), QStringLiteral("M545"));

    Setup_Value[13] = QStringLiteral("03");  // a class that turns the per-day lookup off
    key = QStringLiteral("1234^01");
    ASSERT_TRUE(Read_Record_B(C, key, chart, 1, 1).found);
    EXPECT_EQ(key, QStringLiteral("1234^01"));
    EXPECT_EQ(bufferText(C, code1).trimmed(), QStringLiteral("M545"));

    Setup_Value[13] = QStringLiteral("01");
    // When no day is found the key still comes back changed, with the separator added and no day
    // after it. A caller that wants the short key has to keep its own copy.
    key = QStringLiteral("5555^01");
    EXPECT_FALSE(Read_Record_B(C, key, chart, 1, 1).found);
    EXPECT_EQ(key, QStringLiteral("5555^01^"));
}

TEST_P(RecordStoreTest, FailuresAreErrorsNotAbsence) {
    QString key = QStringLiteral("2026000102");
    // Three different failures follow, each with its own number: no such file, no such table in a
    // file that exists, and an empty path.
    ReadResult r = Read_Record_B(D, key, QStringLiteral("C:\\Qel\\db\\Missing"), 1, 0);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.error.number, db::kFileNotFound);
    r = Read_Record_B(D, key, Person_Db_Path, 1, 0);  // no Diagnose table there
    EXPECT_EQ(r.error.number, db::kTableNotFound);
    r = Read_Record_B(D, key, QString(), 1, 0);
    EXPECT_EQ(r.error.number, db::kInvalidPath);

    Clear_Record_Buffer(D);
    setCell(D, 1, key);
    const int n = Save_Record_I(D, key, QStringLiteral("C:\\Qel\\db\\Missing"), 1);
    EXPECT_EQ(n, db::kFileNotFound);
    // A failed save tells the user itself, in one message that names the file and ends with the
    // error number.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts().first().endsWith(QString::number(db::kFileNotFound)));
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("Missing.db")));
    // A save into a database that doesn't exist must not create it.
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/db/Missing.db")));
}

TEST_P(RecordStoreTest, OverWidthHangulIsRefusedWithNothingWritten) {
    const QString key = QStringLiteral("2026000102");
    Clear_Record_Buffer(D);
    setCell(D, 1, key);
    // Widths count bytes, two for each Hangul syllable: these seven make 14.
    setCell(D, 5, QStringLiteral("가나다라마바사"));  // tt1: 14 bytes in a field of 12
    const int n = Save_Record_I(D, key, Diagnose_Db_Path, 1);
    EXPECT_EQ(n, db::kFieldTooSmall);
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("tt1")));
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("Diagnose")));

    // the same on an edit: the stored record stays as it was
    setCell(D, 5, QStringLiteral("가나다"));
    ASSERT_EQ(Save_Record_I(D, key, Diagnose_Db_Path, 1), 0);
    // tt2 is valid here and only tt1 is too long. That tt2 stays a blank in the table shows that
    // the record is refused as a whole, not field by field.
    setCell(D, 6, QStringLiteral("새 이름"));
    setCell(D, 5, QStringLiteral("가나다라마바사"));
    EXPECT_EQ(Save_Record_I(D, key, Diagnose_Db_Path, 1), db::kFieldTooSmall);
    EXPECT_EQ(stored(key, QStringLiteral("tt1")).toString(), QStringLiteral("가나다"));
    EXPECT_EQ(stored(key, QStringLiteral("tt2")).toString(), QStringLiteral(" "));
}

TEST_P(RecordStoreTest, InsertOnlyRefusesATakenKey) {
    const QString key = QStringLiteral("2026000102");
    Clear_Record_Buffer(D);
    setCell(D, 1, key);
    setCell(D, 5, QStringLiteral("first"));
    // The false keeps the save from showing messages; the failure then reaches the caller through
    // the return value and the optional DbError.
    ASSERT_EQ(Save_Record(D, key, Diagnose_Db_Path, 1, SaveMode::InsertOnly, false), 0);
    setCell(D, 5, QStringLiteral("second"));
    db::DbError e;
    EXPECT_EQ(Save_Record(D, key, Diagnose_Db_Path, 1, SaveMode::InsertOnly, false, &e), db::kDuplicateValue);
    EXPECT_TRUE(e.description.contains(key));
    EXPECT_EQ(stored(key, QStringLiteral("tt1")).toString(), QStringLiteral("first"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(RecordStoreTest, DeleteByKey) {
    const QString key = QStringLiteral("2026000102");
    // Deleting a key that isn't stored counts as success, so callers needn't look first.
    EXPECT_EQ(Delete_Record_I(D, key, Diagnose_Db_Path, 1), 0);  // not stored
    Clear_Record_Buffer(D);
    setCell(D, 1, key);
    ASSERT_EQ(Save_Record_I(D, key, Diagnose_Db_Path, 1), 0);
    EXPECT_EQ(Delete_Record_I(D, key, Diagnose_Db_Path, 1), 0);
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), 0);
    // An unusable database is returned as an error but, unlike with Save_Record_I, no message is
    // shown.
    EXPECT_EQ(Delete_Record_I(D, key, QStringLiteral("C:\\Qel\\db\\Missing"), 1), db::kFileNotFound);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(RecordStoreTest, VaccinationCertificateOfANewSheetIsRefusedUnderATakenNumber) {
    Class_Qel_DB_Check().Database_Checking();
    const QString key = QStringLiteral("2026000318");
    // Only the name, which is stored in tt1, and the mode differ between the calls. All share one
    // key, so each later call meets the row of the first.
    const auto save = [&](const QString& name, SaveMode mode) {
        return Save_Vac_Diag_I(QStringLiteral("00123"), key, Diagnose_Db_Path, QString(), QString(), QString(), QString(), QString(),
                               name, QString(), QString(), QString(), QStringLiteral("2026-12-16"), QString(), mode);
    };
    ASSERT_EQ(save(QStringLiteral("홍길동"), SaveMode::InsertOnly), 0);
    messages.clear();
    // Refused with one message, and the name stored first stays. The same refusal further down,
    // with messages off and an error object passed, leaves the message count at 1.
    EXPECT_EQ(save(QStringLiteral("김철수"), SaveMode::InsertOnly), db::kDuplicateValue);
    EXPECT_EQ(stored(key, QStringLiteral("tt1")).toString(), QStringLiteral("홍길동"));
    EXPECT_EQ(messages.shown().size(), 1u);
    db::DbError e;  // a caller that tells the failure its own way
    EXPECT_EQ(Save_Vac_Diag_I(QStringLiteral("00123"), key, Diagnose_Db_Path, QString(), QString(), QString(), QString(), QString(),
                              QStringLiteral("김철수"), QString(), QString(), QString(), QString(), QString(), SaveMode::InsertOnly, false, &e),
              db::kDuplicateValue);
    EXPECT_EQ(e.number, db::kDuplicateValue);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(save(QStringLiteral("홍길순"), SaveMode::InsertOrUpdate), 0);  // the loaded certificate saved again
    EXPECT_EQ(stored(key, QStringLiteral("tt1")).toString(), QStringLiteral("홍길순"));
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), 1);
}

TEST_P(RecordStoreTest, VaccinationCertificateWriter) {
    const QString key = QStringLiteral("2026000318");
    // 39 syllables are 78 bytes and the A makes 79, so 나 would take bytes 80 and 81 of a field
    // that ends at 80.
    const QString longLine = QString(39, u'가') + QStringLiteral("A") + QStringLiteral("나다");  // 79 bytes, then 나 splits byte 80
    ASSERT_EQ(Save_Vac_Diag_I(QStringLiteral("00123"), key, Diagnose_Db_Path, QStringLiteral("11"), QString(),
                              QStringLiteral("5123"), QStringLiteral("홍길동"), QString(), QStringLiteral(" 홍길동 "),
                              QString(), QString(), QString(), QStringLiteral("2026-12-16"), QString()),
              0);
    // The key is split by position: 2026000318 gives Yy 2026, No 0003 and Sw 18.
    EXPECT_EQ(stored(key, QStringLiteral("Yy")).toString(), QStringLiteral("2026"));
    EXPECT_EQ(stored(key, QStringLiteral("No")).toString(), QStringLiteral("0003"));
    EXPECT_EQ(stored(key, QStringLiteral("Sw")).toString(), QStringLiteral("18"));
    EXPECT_EQ(stored(key, QStringLiteral("tt1")).toString(), QStringLiteral("홍길동"));
    EXPECT_EQ(stored(key, QStringLiteral("tt37")).toString(), QStringLiteral(" "));
    // An empty last argument is stored in tt31 as two blanks, whereas tt37 gets one. The field
    // tt3, checked next, isn't written by this function at all and stays NULL.
    EXPECT_EQ(stored(key, QStringLiteral("tt31")).toString(), QStringLiteral("  "));
    EXPECT_TRUE(stored(key, QStringLiteral("tt3")).isNull());

    // No mode is given, so the existing row is updated. Empty arguments overwrite what the first
    // call stored: tt2 goes from a name to a blank.
    ASSERT_EQ(Save_Vac_Diag_I(QStringLiteral("00123"), key, Diagnose_Db_Path, QString(), QString(), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString(), QString(), longLine),
              0);
    // The line is cut, not refused. The half of 나 that would fit is replaced by a blank, which
    // again makes 80 bytes.
    EXPECT_EQ(stored(key, QStringLiteral("tt31")).toString(), QString(39, u'가') + QStringLiteral("A "));
    EXPECT_EQ(rows(Diagnose_Db_Path, QStringLiteral("Diagnose")), 1);

    // Eight syllables are 16 bytes for the 12 of tt2. This field is refused where tt31 was cut,
    // and the blank from the second call stays.
    EXPECT_EQ(Save_Vac_Diag_I(QStringLiteral("00123"), key, Diagnose_Db_Path, QString(), QString(), QString(),
                              QStringLiteral("이름이너무길어요"), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString()),
              db::kFieldTooSmall);
    EXPECT_EQ(stored(key, QStringLiteral("tt2")).toString(), QStringLiteral(" "));
    EXPECT_EQ(messages.shown().size(), 1u);
}
