/*
 * Checks Load_Setup_Value, which reads the settings table into Setup_Value by code, sets the
 * database paths from it and then tries the fee database. The tests change the table or the files,
 * load again and look at the globals and messages, which outlive a single load. What matters most
 * is what a failed or partial load leaves behind: values are emptied at once, but paths are
 * replaced only when the table could be read.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"

using namespace qel;

class SetupTest : public qel::testing::DataFolderTest {
protected:
    // Deletes first, so an existing code is replaced. A null value stops after the delete and
    // thereby removes the code from the table; an empty string that isn't null would be stored.
    void setCode(int code, const QString& value) {
        db::DbError e;
        db::Database d = db::Database::open(kSetupDbName, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e);
        ASSERT_FALSE(d.execute(QStringLiteral("DELETE FROM setup WHERE Code = ?"), {code}));
        if (!value.isNull()) {
            ASSERT_FALSE(d.insertRow(QStringLiteral("setup"), {QStringLiteral("Code"), QStringLiteral("Nm")}, {code, value}));
        }
    }
};

TEST_F(SetupTest, LoadsCodesUpTo500TrimmedWithTheirPaths) {
    // The fee database has to exist, or the load would report it and the check for no messages
    // would fail.
    makeDatabase(23);
    makeSetup({{26, QStringLiteral("  C:\\Qel\\db\\Person  ")}, {500, QStringLiteral("last")}, {100, QStringLiteral("yes")},
               {197, QStringLiteral(" YES ")}, {139, QStringLiteral("10")}});
    setCode(600, QStringLiteral("too far"));
    setCode(0, QStringLiteral("zero"));
    {  // a code another program wrote outside the field's range: it names no setting (its low bits would say 499)
        db::DbError e;
        db::Database d = db::Database::open(kSetupDbName, db::OpenMode::ReadWrite, e);
        // -4294966797 + 4294967296 = 499, which is why entry 499 is checked below. Codes 600 and 0
        // test the two ends of the range in the same way.
        ASSERT_FALSE(d.execute(QStringLiteral("INSERT INTO setup (Code, Nm) VALUES (-4294966797, 'wrapped')")));
    }
    Load_Setup_Value();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Setup_Value[26], QStringLiteral("C:\\Qel\\db\\Person"));
    EXPECT_EQ(Person_Db_Path, QStringLiteral("C:\\Qel\\db\\Person"));
    EXPECT_EQ(Diagnose_Db_Path, QStringLiteral("C:\\Qel\\db\\Diagnose"));
    EXPECT_EQ(List_Db_Path, QStringLiteral("C:\\Qel\\db\\List"));
    EXPECT_EQ(Chart_Db_Path, QStringLiteral("C:\\Qel\\db\\Chart"));
    EXPECT_EQ(Setup_Value[500], QStringLiteral("last"));
    EXPECT_EQ(Setup_Value[0], QString());
    EXPECT_EQ(Setup_Value[499], QString());
    EXPECT_EQ(Setup_Value[6], QStringLiteral("한빛의원"));
    // Values are trimmed but their case counts: "yes" is not a yes, " YES " is.
    EXPECT_FALSE(setupIsYes(100));
    EXPECT_TRUE(setupIsYes(197));
    EXPECT_EQ(setupNumber(139, 2), 10);
    EXPECT_EQ(setupNumber(13, 2), 4);

    // The code is gone from the table, so the reload has to empty its entry and not keep the old
    // name.
    setCode(11, QString());
    Load_Setup_Value();
    EXPECT_EQ(Setup_Value[11], QString());
    EXPECT_EQ(Setup_Value[6], QStringLiteral("한빛의원"));
}

TEST_F(SetupTest, AReloadReplacesThePathsAsAWhole) {
    makeDatabase(23);
    makeSetup();
    ASSERT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    // Makes sure there was a path to lose; otherwise the empty one below would prove nothing.
    ASSERT_FALSE(Medi_Db_Path.isEmpty());
    // codes that have left the table: their paths are empty, and the fee check opens what this load names
    setCode(26, QString());
    setCode(23, QString());
    Load_Setup_Value();
    EXPECT_EQ(Person_Db_Path, QString());
    EXPECT_EQ(Medi_Db_Path, QString());
    EXPECT_EQ(Diagnose_Db_Path, QStringLiteral("C:\\Qel\\db\\Diagnose"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'수가자료'를 확인 하세요.")});
}

TEST_F(SetupTest, MissingSettingsAreReportedAndThePathsKept) {
    Person_Db_Path = QStringLiteral("kept");
    Setup_Value[6] = QStringLiteral("old");
    // There is no settings file yet. The old value is emptied, the path stays, and the fee
    // database isn't reported as well.
    Load_Setup_Value();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'C:\\QEL\\SETUP.MDB'를 확인 하세요.")});
    EXPECT_EQ(Setup_Value[6], QString());
    EXPECT_EQ(Person_Db_Path, QStringLiteral("kept"));

    QFile junk(root() + QStringLiteral("/Setup.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database, not a database, not a database, not a database, not a database");
    // Closed before the load so that the text is on disk and the file is free to be opened.
    junk.close();
    messages.clear();
    Load_Setup_Value();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'C:\\QEL\\SETUP.MDB'를 확인 하세요.")});
    EXPECT_EQ(Person_Db_Path, QStringLiteral("kept"));  // a settings file whose table cannot be read
}

TEST_F(SetupTest, MissingFeeDatabaseIsReportedAndTheSettingsStay) {
    makeSetup();
    // Making the settings also loads them, so the message is already there. The settings
    // themselves stay usable without the fee database.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'수가자료'를 확인 하세요.")});
    EXPECT_EQ(Setup_Value[11], QStringLiteral("김민준"));

    // a fee database without its table
    ASSERT_FALSE(demo::createDatabase(Setup_Value[23], {{table_col::Post, {}}}));
    messages.clear();
    Load_Setup_Value();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'수가자료'를 확인 하세요.")});
}
