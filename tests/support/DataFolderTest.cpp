#include "DataFolderTest.h"

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"

namespace qel::testing {

void resetSetupGlobals() {
    for (QString& v : Setup_Value) v.clear();
    for (QString* g : {&Diagnose_Db_Path, &Person_Db_Path, &Dis_Db_Path, &Medi_Db_Path, &Johap_Db_Path, &Holiday_Db_Path,
                       &Select_Db_Path, &Reserve_Db_Path, &PicData_Db_Path, &List_Db_Path, &Chart_Db_Path})
        g->clear();
}

void DataFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    paths::setDataRoot(dir_.path());
    db::Database::setDefaultBusyTimeout(200);  // a locked database fails fast
    resetSetupGlobals();
    Reload_DbSpread();
}

void DataFolderTest::TearDown() { paths::setDataRoot({}); }

void DataFolderTest::makeSetup(const std::map<int, QString>& overrides) {
    std::map<int, QString> values = demo::demoSetupValues(QDate::currentDate());
    for (const auto& [code, value] : overrides) values[code] = value;
    ASSERT_FALSE(demo::createSetupDatabase(values)) << "settings database";
    Load_Setup_Value();
}

void DataFolderTest::makeCertificateFolder() {
    makeDatabase(23);
    makeSetup();
    makeDatabase(49);
    messages.clear();
}

void DataFolderTest::makeDatabase(int code, const QDate& month) {
    const db::DbError e = demo::createDatabaseOf(code, month);
    ASSERT_FALSE(e) << e.description.toStdString();
}

}  // namespace qel::testing
