// Numbers the chart program's other parts (or another program) stored beyond the range of int read as none,
// never as an undefined conversion: the department of a disease, the class of a union, the classes of a fee.
#include <gtest/gtest.h>

#include "DemoFolderTest.h"
#include "core/setup/SetupValues.h"
#include "data/DiseaseDictionary.h"
#include "data/FeeRecord.h"
#include "data/Unions.h"
#include "platform/db/Database.h"

using namespace qel;

class StoredNumbersTest : public qel::testing::DemoFolderTest {
protected:
    void store(const QString& database, const QString& sql) {
        db::DbError e;
        db::Database d = db::Database::open(database, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e) << e.description.toStdString();
        qint64 changed = 0;
        ASSERT_FALSE(d.execute(sql, {}, &changed));
        ASSERT_EQ(changed, 1);
    }
};

TEST_F(StoredNumbersTest, NumbersBeyondIntReadAsNone) {
    store(Dis_Db_Path, QStringLiteral("UPDATE Dis SET Kwa = 5000000000 WHERE Code = 'J00'"));
    store(Johap_Db_Path, QStringLiteral("UPDATE Johap SET Gb = -5000000000 WHERE Code = '11'"));
    store(Medi_Db_Path, QStringLiteral("UPDATE Medi SET Br1 = 9e99 WHERE Code = 'AA154'"));

    pickers::DiseaseRecord disease;
    ASSERT_TRUE(pickers::readDisease(QStringLiteral("J00"), disease).found);
    EXPECT_EQ(disease.department, 0);
    pickers::UnionRecord insurer;
    ASSERT_TRUE(pickers::readUnion(QStringLiteral("11"), insurer).found);
    EXPECT_EQ(insurer.unionClass, 0);
    pickers::FeeRecord fee;
    ASSERT_TRUE(pickers::readFee(QStringLiteral("AA154"), fee).found);
    EXPECT_EQ(fee.classes[0], 0);
}
