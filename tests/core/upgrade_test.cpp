/*
 * Checks the start-up upgrade of the certificate database, the deletion of one certificate's
 * per-control rows, the supporting indexes and the conversion of rows from one kind code to
 * another. The database is the one Diagnose_Db_Path names when a helper or the tested code runs,
 * so a test redirects both by assigning that global. What the user would be shown gathers in
 * `messages`, which a test clears between runs so that a check sees one run only. The fixtures for
 * deletion and conversion run the upgrade first, because their rows or steps need its tables and
 * indexes. The tests are parameterized and run once for each of the two backends.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/setup/SetupValues.h"
#include "core/text/QelFun.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/KindConversion.h"
#include "core/upgrade/PerControlTables.h"
#include "core/upgrade/SupportingIndexes.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;

// The helpers open a Database of their own and let it go on return. They therefore read what other
// connections have committed, and no fixture connection stays behind to get in the way of the
// locks that some tests take.
class UpgradeFixture : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this test the folder would be made after the base had already given up.
        if (IsSkipped() || HasFatalFailure()) return;
        makeCertificateFolder();
    }
    // EXPECT is used because ASSERT needs a function returning void. A failed open is thus
    // recorded as a failure, and the caller still gets the Database and goes on.
    db::Database open() {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        EXPECT_FALSE(e) << e.description.toStdString();
        return d;
    }
    QStringList tables() {
        db::Database d = open();
        QStringList out;
        EXPECT_FALSE(d.tableNames(out));
        // The order in which a backend lists its tables must not matter. The sort compares
        // character codes, so capitals come before small letters: DiagText stands before Diagnose,
        // and db_update after both.
        out.sort();
        return out;
    }
    // The indexes of a table, or of the tables, whose names begin with `prefix`.
    int indexes(const QStringList& tables, const QString& prefix = {}) {
        db::Database d = open();
        int n = 0;
        for (const QString& t : tables) {
            db::DbError e;
            const db::TableInfo* info = d.tableInfo(t, e);
            // A table that is not found adds nothing and raises no failure, so a result of 0 can
            // mean no such table as well as no such index.
            if (!info) continue;
            // The default prefix matches any name, so all indexes of the table are counted.
            for (const db::IndexDef& i : info->indexes) n += i.name.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }
    // The prefix keeps the tables' other indexes out of the sum. It comes to 6 once both tables
    // have their supporting indexes, and to 4 when DiagHead is gone.
    int supportingIndexes() { return indexes({QStringLiteral("Diagnose"), QStringLiteral("DiagHead")}, QStringLiteral("qel_")); }
    // A SELECT count(*) that runs gives exactly one row, so -1 means that the query gave none and
    // cannot be taken for an empty table, which gives 0.
    int count(const QString& sql, const QVariantList& params = {}) {
        db::Database d = open();
        db::Query q = d.query(sql, params);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Builds the announcement that is expected before a table is made. The name is read as UTF-8
    // because the version table is announced with a Korean word and not as db_update.
    static QString created(const char* what) {
        return QStringLiteral("새로운 데이타베이스 %1 Database를 작성합니다.").arg(QString::fromUtf8(what));
    }
};

class UpgradeTest : public qel::testing::OnBothBackends<UpgradeFixture> {};
QEL_ON_BOTH_BACKENDS(UpgradeTest);

TEST_P(UpgradeTest, CreatesTheSixTablesAndTheVersionOnceAndThenNothing) {
    Class_Qel_DB_Check check;
    check.Database_Checking();
    // The order of the texts is the order of the steps: the version table first, then the six
    // per-control tables. Later tests rely on it to tell how far a run came.
    EXPECT_EQ(messages.texts(), (QStringList{created("업데이트"), created("DiagHead"), created("DiagCheck"), created("DiagMask"),
                                             created("DiagOption"), created("DiagSpread"), created("DiagText")}));
    // Diagnose and sel are in the database too, though no message announces them.
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("DiagCheck"), QStringLiteral("DiagHead"), QStringLiteral("DiagMask"),
                                     QStringLiteral("DiagOption"), QStringLiteral("DiagSpread"), QStringLiteral("DiagText"),
                                     QStringLiteral("Diagnose"), QStringLiteral("db_update"), QStringLiteral("sel")}));
    // The date in Ymd_T is fixed and marks the version; the note carries the day of the run, so it
    // is put together from today's date.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = '20060124' AND Value_T = ?"),
                    {QStringLiteral("마지막 업데이트 일자 : ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}),
              1);
    EXPECT_EQ(indexes({QStringLiteral("DiagHead")}), 3);

    messages.clear();
    check.Database_Checking();  // the same run: nothing
    // A new object brings no memory of the first run, so its silence must come from what the
    // database holds.
    Class_Qel_DB_Check next;
    next.Database_Checking();   // the next start: the version row is there
    EXPECT_TRUE(messages.shown().empty());
    // Counted without a condition, so a second row would be noticed whatever its date.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update")), 1);
}

TEST_P(UpgradeTest, OnlyWhatIsMissingIsAnnounced) {
    {
        // The block ends this connection before the check opens the database itself.
        db::Database d = open();
        // A DbError tests true when it holds an error, so ASSERT_FALSE around a database call
        // means that the call succeeded.
        ASSERT_FALSE(d.createTable(updateTableDef()));
        for (const db::TableDef& t : perControlTableDefs()) {
            // DiagSpread has a table before it and one after it in the order of the steps, so the
            // run has to pass over tables already there on both sides of the one it makes.
            if (t.name != u"DiagSpread") {
                ASSERT_FALSE(d.createTable(t));
            }
        }
    }
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_EQ(messages.texts(), QStringList{created("DiagSpread")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = '20060124'")), 1);

    // with all six tables and no version row: no message, the row is added
    ASSERT_FALSE(open().execute(QStringLiteral("DELETE FROM db_update")));
    messages.clear();
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = '20060124'")), 1);

    // with the version row, a missing table is not looked for
    ASSERT_FALSE(open().execute(QStringLiteral("DROP TABLE DiagText")));
    // The version row alone decides whether the tables are examined. A table dropped later
    // therefore stays missing on every start until that row is gone.
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(tables().contains(QStringLiteral("DiagText")));
}

TEST_P(UpgradeTest, AMissingDatabaseIsAnnouncedThenToldAndNotMade) {
    // The data folder maps this path to db/Missing.db below root(), which is where the last check
    // looks for a file.
    Diagnose_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    Class_Qel_DB_Check().Database_Checking();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().first(), created("업데이트"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("Missing"))) << messages.texts().last().toStdString();
    // Opening the missing database to make the version table must fail and not leave an empty file
    // behind.
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/db/Missing.db")));
}

TEST_P(UpgradeTest, ALockedDatabaseStopsAtTheFirstStepAndMakesNothing) {
    {
        // locked as a whole while it is examined: the version cannot be read, its table is announced, its creation
        // fails on the lock and is told
        const auto held = holdLocked(Diagnose_Db_Path);
        Class_Qel_DB_Check().Database_Checking();
        // The texts are joined into the failure output, since the count alone would not tell which
        // step ran too far.
        ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.texts().first(), created("업데이트"));
        // Only the part of the Korean text that speaks of a lock is compared, so the cause is
        // checked and not the full wording.
        EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("잠겨")));
    }
    // Read after the block, because the lock has to be released before the table names can be
    // listed.
    EXPECT_FALSE(tables().contains(QStringLiteral("db_update")));

    // locked only for writing after the version table was made: DiagHead is announced, its failure told, and no
    // further step runs
    ASSERT_FALSE(open().createTable(updateTableDef()));
    messages.clear();
    // The holder keeps an uncommitted table open. Other connections can still read, so the empty
    // version table is found and the run gets as far as DiagHead, but they cannot write.
    db::Database holder = open();
    ASSERT_FALSE(holder.beginTransaction());
    ASSERT_FALSE(holder.createTable({QStringLiteral("lock_me"), {{QStringLiteral("x"), db::FieldType::Text, 5}}, {}}));
    Class_Qel_DB_Check().Database_Checking();
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts().first(), created("DiagHead"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("잠겨")));
    // The rollback takes lock_me back and frees the database for the checks that follow.
    ASSERT_FALSE(holder.rollback());
    holder.close();
    EXPECT_FALSE(tables().contains(QStringLiteral("DiagHead")));
    // The version row is written only after the six tables, so a stopped run leaves none and the
    // next start looks again.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update")), 0);
}

TEST_P(UpgradeTest, TablesMadeBeforeAFailureStayWholeAndTheNextStartGoesOn) {
    // DiagMask cannot be made (a table of that name's index is in the way): DiagHead and DiagCheck are made with
    // their indexes, DiagMask's failure is told, the three after it are not looked at, and no version row
    {
        db::Database d = open();
        ASSERT_FALSE(d.createTable(updateTableDef()));
        // The view below needs something to select from; this table has no other part in the test.
        ASSERT_FALSE(d.createTable({QStringLiteral("blocker"), {{QStringLiteral("x"), db::FieldType::Text, 5}},
                                    {db::IndexDef{QStringLiteral("x"), {QStringLiteral("x")}, false}}}));
        // The view takes the name DiagMask without being a table. The check finds no such table
        // and announces it, and then cannot make it because the name is in use.
        ASSERT_FALSE(d.execute(QStringLiteral("CREATE VIEW DiagMask AS SELECT x FROM blocker")));
    }
    Class_Qel_DB_Check().Database_Checking();
    // Three announcements and, last, the text of the failure, which mid(0, 3) leaves out of the
    // comparison below.
    ASSERT_EQ(messages.texts().size(), 4) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts().mid(0, 3), (QStringList{created("DiagHead"), created("DiagCheck"), created("DiagMask")}));
    EXPECT_TRUE(tables().contains(QStringLiteral("DiagHead")));
    EXPECT_TRUE(tables().contains(QStringLiteral("DiagCheck")));
    EXPECT_FALSE(tables().contains(QStringLiteral("DiagOption")));
    // The counts show that a table and its indexes arrive together: a run that stops later does
    // not leave DiagHead or DiagCheck without them.
    EXPECT_EQ(indexes({QStringLiteral("DiagHead")}), 3);
    EXPECT_EQ(indexes({QStringLiteral("DiagCheck")}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update")), 0);

    // the next start finds the two made and goes on from DiagMask
    ASSERT_FALSE(open().execute(QStringLiteral("DROP VIEW DiagMask")));
    messages.clear();
    Class_Qel_DB_Check().Database_Checking();
    // DiagHead and DiagCheck are not announced again, and the order goes on where the earlier run
    // stopped.
    EXPECT_EQ(messages.texts(), (QStringList{created("DiagMask"), created("DiagOption"), created("DiagSpread"), created("DiagText")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update WHERE Ymd_T = '20060124'")), 1);
}

TEST_P(UpgradeTest, AVersionRowThatCannotBeWrittenLeavesTheTablesAndNoMessage) {
    // a version table of another program without its note field: the six tables are made all the same, and the
    // next start, finding them, says nothing
    ASSERT_FALSE(open().createTable({QStringLiteral("db_update"), {{QStringLiteral("Ymd_T"), db::FieldType::Text, 8}}, {}}));
    // The version table exists here, so it is not announced. It has no Value_T field, so the row
    // with the note cannot be stored, and the run ends without telling it.
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_EQ(messages.texts(), (QStringList{created("DiagHead"), created("DiagCheck"), created("DiagMask"), created("DiagOption"),
                                             created("DiagSpread"), created("DiagText")}));
    for (const db::TableDef& t : perControlTableDefs()) EXPECT_TRUE(tables().contains(t.name)) << t.name.toStdString();
    // With no row written, later starts examine the tables again instead of stopping at the
    // version.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM db_update")), 0);
    messages.clear();
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

// Puts two certificates into each per-control table. They agree in index 25, year 2026 and number
// 0001 and differ only in the chart number, so a deletion that overlooked the chart would take
// both.
class DeleteDiagFixture : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The upgrade makes the tables that are filled below; its announcements are cleared so
        // that the tests can check that deleting shows nothing.
        Class_Qel_DB_Check().Database_Checking();
        messages.clear();
        db::Database d = open();
        for (const db::TableDef& t : perControlTableDefs())
            for (const char* chart : {"00123", "00124"}) {
                QStringList f{QStringLiteral("DiagIndex_I"), QStringLiteral("ChartNo_T"), QStringLiteral("YYYY_T"), QStringLiteral("No_T")};
                ASSERT_FALSE(d.insertRow(t.name, f, {25, QString::fromLatin1(chart), QStringLiteral("2026"), QStringLiteral("0001")}));
            }
    }
    // The table name is put into the text because SQL cannot bind a name as a parameter; the chart
    // number is bound.
    int rowsOf(const QString& table, const char* chart) {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE ChartNo_T = ?").arg(table), {QString::fromLatin1(chart)});
    }
};
class DeleteDiagTest : public qel::testing::OnBothBackends<DeleteDiagFixture> {};
QEL_ON_BOTH_BACKENDS(DeleteDiagTest);

TEST_P(DeleteDiagTest, DeletesOneCertificateFromEveryTable) {
    // The last argument chooses the tables: 0 clears all six, 2 further down clears DiagText and
    // leaves DiagMask, and 7 is refused with false.
    EXPECT_TRUE(Fun_Obj.Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00123"), QStringLiteral("2026"), QStringLiteral("0001"), 25, 0));
    for (const db::TableDef& t : perControlTableDefs()) {
        EXPECT_EQ(rowsOf(t.name, "00123"), 0) << t.name.toStdString();
        EXPECT_EQ(rowsOf(t.name, "00124"), 1) << t.name.toStdString();
    }
    // The rows are gone already. Deleting nothing still counts as success.
    EXPECT_TRUE(Fun_Obj.Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00123"), QStringLiteral("2026"), QStringLiteral("0001"), 25, 0));
    EXPECT_TRUE(Fun_Obj.Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00124"), QStringLiteral("2026"), QStringLiteral("0001"), 25, 2));
    EXPECT_EQ(rowsOf(QStringLiteral("DiagText"), "00124"), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("DiagMask"), "00124"), 1);
    EXPECT_FALSE(Fun_Obj.Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00124"), QStringLiteral("2026"), QStringLiteral("0001"), 25, 7));
    EXPECT_FALSE(Fun_Obj.Delete_Diag_B(QStringLiteral("C:\\Qel\\db\\Missing"), QStringLiteral("00124"), QStringLiteral("2026"),
                                       QStringLiteral("0001"), 25, 0));
    // The two refused calls above are reported by their return value alone, without a message.
    EXPECT_TRUE(messages.shown().empty());
}

// The deletion is all or nothing. DiagHead and DiagMask are made before DiagSpread and DiagText
// after it, so rows lost on either side of the failing table would show.
TEST_P(DeleteDiagTest, AFailingTableLeavesEveryRowInPlace) {
    ASSERT_FALSE(open().execute(QStringLiteral("DROP TABLE DiagSpread")));
    EXPECT_FALSE(Fun_Obj.Delete_Diag_B(Diagnose_Db_Path, QStringLiteral("00123"), QStringLiteral("2026"), QStringLiteral("0001"), 25, 0));
    EXPECT_EQ(rowsOf(QStringLiteral("DiagMask"), "00123"), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("DiagText"), "00123"), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("DiagHead"), "00123"), 1);
}

TEST_P(UpgradeTest, SupportingIndexesMissingAreMadeAndPresentOnesCostNoWrite) {
    Class_Qel_DB_Check().Database_Checking();
    ASSERT_FALSE(open().execute(QStringLiteral("DROP TABLE DiagHead")));
    ASSERT_FALSE(Ensure_Supporting_Indexes());  // a table the database lacks is passed over
    {
        db::Database d = open();
        db::DbError e;
        // The name is given in small letters on purpose: looking up a table disregards case.
        const db::TableInfo* info = d.tableInfo(QStringLiteral("diagnose"), e);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->index(QStringLiteral("qel_kind_year")));
        EXPECT_TRUE(info->index(QStringLiteral("qel_kind_chart")));
        // In the database an index carries its table's name and a dot in front, while
        // TableInfo::index is asked for the part after the dot.
        ASSERT_FALSE(d.execute(QStringLiteral("DROP INDEX \"Diagnose.qel_kind_chart\"")));
    }
    ASSERT_FALSE(Ensure_Supporting_Indexes());  // only the one missing is made again
    // These are the four of Diagnose alone, since DiagHead was dropped above.
    EXPECT_EQ(supportingIndexes(), 4);

    db::Database other = open();  // another workstation writing
    // The open transaction is enough to keep other writers out, as the failing call further down
    // shows.
    ASSERT_FALSE(other.beginTransaction());
    EXPECT_FALSE(Ensure_Supporting_Indexes());  // all there: nothing to write, nothing to wait for
    ASSERT_FALSE(other.rollback());
    // Dropped outside a transaction, so the loss is committed and visible to the next call before
    // the lock is taken again.
    ASSERT_FALSE(other.execute(QStringLiteral("DROP INDEX \"Diagnose.qel_kind_year\"")));
    ASSERT_FALSE(other.beginTransaction());
    EXPECT_EQ(Ensure_Supporting_Indexes().number, db::kLocked);  // one missing: the write waits and fails
    ASSERT_FALSE(other.rollback());
}

TEST_P(UpgradeTest, SupportingIndexesAreMadeOnceAndAgainWithoutHarm) {
    Class_Qel_DB_Check().Database_Checking();
    ASSERT_FALSE(Ensure_Supporting_Indexes());
    ASSERT_FALSE(Ensure_Supporting_Indexes());
    // Still six after the second call, so nothing was made twice.
    EXPECT_EQ(supportingIndexes(), 6);
    Diagnose_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    // A missing database is an error, unlike a missing table, which is passed over.
    EXPECT_EQ(Ensure_Supporting_Indexes().number, db::kFileNotFound);
}

TEST_P(UpgradeTest, ASupportingIndexOfAnEarlierDefinitionIsMadeAgain) {
    Class_Qel_DB_Check().Database_Checking();
    // Has the right name but only the first three of the six fields. An index must therefore be
    // compared by its fields; by name alone it would pass as present.
    ASSERT_FALSE(open().execute(QStringLiteral("CREATE INDEX \"Diagnose.qel_kind_chart\" ON Diagnose (Sw, tt10, tt43)")));
    ASSERT_FALSE(Ensure_Supporting_Indexes());
    db::Database d = open();
    db::DbError e;
    const db::TableInfo* info = d.tableInfo(QStringLiteral("Diagnose"), e);
    ASSERT_TRUE(info);
    const db::IndexDef* chart = info->index(QStringLiteral("qel_kind_chart"));
    ASSERT_TRUE(chart);
    // The lists are compared in order, since the order of its fields decides which searches an
    // index can serve.
    EXPECT_EQ(chart->fields, (QStringList{QStringLiteral("Sw"), QStringLiteral("tt10"), QStringLiteral("tt43"), QStringLiteral("tt2"),
                                          QStringLiteral("Yy"), QStringLiteral("No")}));
}

// Gives the conversion tests rows in Diagnose and a way to find them again. tt1 serves as a label,
// because the conversion may change Key, Sw and No.
class KindConversionFixture : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Class_Qel_DB_Check().Database_Checking();
        messages.clear();
    }
    void rows(const std::vector<std::array<const char*, 5>>& rows) {  // Key, Yy, No, Sw, tt1
        db::Database d = open();
        for (const auto& r : rows) {
            QVariantList values;
            for (const char* v : r) values << QString::fromLatin1(v);
            const db::DbError e = d.insertRow(QStringLiteral("Diagnose"),
                                              {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt1")},
                                              values);
            // ASSERT leaves only this helper, not the test that called it; the failure is recorded
            // all the same.
            ASSERT_FALSE(e) << e.description.toStdString();
        }
    }
    // "Key Sw No" of the row whose tt1 is `name`.
    QString row(const char* name) {
        db::Database d = open();
        db::Query q = d.query(QStringLiteral("SELECT \"Key\", Sw, \"No\" FROM Diagnose WHERE tt1 = ?"), {QString::fromLatin1(name)});
        return q.next() ? q.text(0) + u' ' + q.text(1) + u' ' + q.text(2) : QStringLiteral("<none>");
    }
};
class KindConversionTest : public qel::testing::OnBothBackends<KindConversionFixture> {};
QEL_ON_BOTH_BACKENDS(KindConversionTest);

TEST_P(KindConversionTest, FormerRowsTakeTheCurrentKindAndAnumberTakenGetsTheNextFreeOne) {
    // as in a database whose key index is not unique: two rows may share a key
    ASSERT_FALSE(open().execute(QStringLiteral("DROP INDEX \"Diagnose.Key\"")));
    // Made again without UNIQUE, since A and A2 below could not both be stored otherwise.
    ASSERT_FALSE(open().execute(QStringLiteral("CREATE INDEX \"Diagnose.Key\" ON Diagnose (\"Key\")")));
    // A key is normally year, number and kind run together: 2024, 0003 and 15 give 2024000315. The
    // rows to convert are chosen by Sw, so the last three, whose kind is another, stay as they are
    // even where the key ends in 15.
    rows({
        {"2024000315", "2024", "0003", "15", "A"},   // converted as it is
        {"2024000315", "2024", "0003", "15", "A2"},  // the same key twice: the second takes the next number
        {"2024000515", "2024", "0005", "15", "B"},   // its number is the current kind's already
        {"2024000598", "2024", "0005", "98", "C"},
        {"20240008", "2024", "0008", "15", "G"},     // a key not ending in the former code keeps it
        {"202400012115", "2024", "0001", "21", "claim 15"},
        {"2024000410^15", "2024", "0004", "10", "page15"},
        {"2023000198", "2023", "0001", "98", "other year"},
    });
    const KindConversion c = Convert_Diag_Kind(QStringLiteral("15"), QStringLiteral("98"));
    ASSERT_FALSE(c.error) << c.error.description.toStdString();
    // A, A2, B and G; C had the current kind from the start.
    EXPECT_EQ(c.converted, 4);
    EXPECT_EQ(row("A"), QStringLiteral("2024000398 98 0003"));
    // The new number follows the highest of the year and does not fill a gap: 0004 is free under
    // kind 98, but G holds 0008, so A2 gets 0009 and B then 0010.
    EXPECT_EQ(row("A2"), QStringLiteral("2024000998 98 0009"));
    EXPECT_EQ(row("B"), QStringLiteral("2024001098 98 0010"));
    EXPECT_EQ(row("C"), QStringLiteral("2024000598 98 0005"));
    // Only Sw changes here. The number 0008 was free, so G is not among the renumbered.
    EXPECT_EQ(row("G"), QStringLiteral("20240008 98 0008"));
    EXPECT_EQ(row("claim 15"), QStringLiteral("202400012115 21 0001"));
    EXPECT_EQ(row("page15"), QStringLiteral("2024000410^15 10 0004"));
    // Lists just the rows whose number changed, A2 and B, in the order they were converted.
    ASSERT_EQ(c.renumbered.size(), 2u);
    EXPECT_EQ(c.renumbered[0].serial + u'>' + c.renumbered[0].newSerial, QStringLiteral("0003>0009"));
    EXPECT_EQ(c.renumbered[1].serial + u'>' + c.renumbered[1].newSerial, QStringLiteral("0005>0010"));

    const KindConversion again = Convert_Diag_Kind(QStringLiteral("15"), QStringLiteral("98"));  // nothing left
    EXPECT_FALSE(again.error);
    EXPECT_EQ(again.converted, 0);
}

TEST_P(KindConversionTest, AFailureRewritesNothing) {
    rows({
        {"2022000215", "2022", "0002", "15", "first"},   // rewritten first, then given back
        {"2023000115", "2023", "0001", "15", "second"},  // its number is taken, and no number is left that year
        {"2023000198", "2023", "0001", "98", "taken"},
        {"2023999998", "2023", "9999", "98", "last"},
    });
    // The second row needs a new number because 2023-0001 is taken under 98. The highest of that
    // year is 9999, and its successor would not fit four digits, so the call fails even though
    // lower numbers are free.
    const KindConversion c = Convert_Diag_Kind(QStringLiteral("15"), QStringLiteral("98"));
    EXPECT_EQ(c.error.number, db::kNumericOverflow);
    EXPECT_TRUE(c.error.description.contains(QStringLiteral("2023-0001"))) << c.error.description.toStdString();
    // The count goes back to 0 along with the rows, so it never reports work that was undone.
    EXPECT_EQ(c.converted, 0);
    EXPECT_EQ(row("first"), QStringLiteral("2022000215 15 0002"));
    EXPECT_EQ(row("second"), QStringLiteral("2023000115 15 0001"));
}
