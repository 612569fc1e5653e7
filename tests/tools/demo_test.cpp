/*
 * Makes a fresh demo clinic for each test and checks that the program's own reading functions find
 * in it what they need. The fixture creates the folder for today's date and then loads the
 * settings, from which the tests take the database paths. Expected months and years are derived
 * from that same date, so the tests hold on whatever day they run. Some tests count rows by direct
 * SQL, others go through the record store, whose reads leave a record in a buffer that is then
 * asked for its fields.
 */
#include <gtest/gtest.h>

#include <set>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"
#include "core/disease/EnglishDiseaseName.h"
#include "core/person/MedicalAid.h"
#include "core/setup/SetupValues.h"
#include "core/printer/PrinterSwitch.h"
#include "core/store/RecordStore.h"
#include "core/text/Age.h"
#include "core/text/ByteText.h"
#include "core/vaccination/VaccinationHistory.h"
#include "core/visits/VisitDates.h"
#include "core/upgrade/DbCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;

namespace {

// Checks the length and the last digit of a 13-digit number. The first twelve digits are weighted
// and summed: a sum of 124 leaves 3 when divided by 11, and 11 - 3 = 8 must be the last digit. The
// final % 10 brings the two-digit results back to one digit: a remainder of 0 gives 11 and so 1, a
// remainder of 1 gives 10 and so 0.
bool validNumber(const QString& n) {
    if (n.size() != 13) return false;
    const int w[] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += n[i].digitValue() * w[i];
    return (11 - sum % 11) % 10 == n[12].digitValue();
}

// The number of rows in `table`, or -1 when the database does not open or the query yields no row.
// Since an empty table gives 0, a test for >= 0 asks only whether the table is there.
int rowsIn(const QString& setting, const QString& table) {
    db::DbError e;
    db::Database d = db::Database::open(setting, db::OpenMode::ReadOnly, e);
    if (e) return -1;
    db::Query q = d.query(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteName(table)));
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class DemoFolderTest : public qel::testing::DataFolderTest {
protected:
    // The folder must exist before Load_Setup_Value reads from it. When making it fails, the
    // assertion leaves SetUp at once and googletest does not run the test's body.
    void SetUp() override {
        DataFolderTest::SetUp();
        demo::DemoOptions options;
        options.today = today;
        const QString failure = demo::createDemoFolder(options);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        Load_Setup_Value();
    }
    // Taken once for each test, so the folder's data and the expected dates agree even when
    // midnight passes during the test.
    const QDate today = QDate::currentDate();
};

TEST_F(DemoFolderTest, TheProgramStartsOnItWithoutComplaint) {
    Class_Qel_DB_Check().Database_Checking();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    // Code 286 may be empty; each other code listed must have a value.
    for (int code : {2, 3, 6, 8, 9, 10, 11, 355, 13, 19, 132, 136, 137, 286, 460, 462})
        EXPECT_TRUE(Setup_Value[code].size() > 0 || code == 286) << code;
    EXPECT_EQ(Setup_Value[19].size(), 10);
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/ss_tab/diagsel.ss2")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/RPT/DiagCrPrint3.rpt")));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/db/ini")).isDir());
}

TEST_F(DemoFolderTest, EveryNamedDatabaseHoldsItsTables) {
    // The first of the month exists in every month and year, so stepping back from it never has to
    // adjust the day.
    const QDate month(today.year(), today.month(), 1);
    for (const demo::DatabaseSpec& spec : demo::databaseSpecs()) {
        // A database that is neither yearly nor monthly is checked once. The others are checked
        // for the previous period too: in January 2026 a monthly one is looked up for January 2026
        // and December 2025.
        std::vector<QDate> periods{month};
        if (spec.period == demo::Period::Yearly) periods = {month, month.addYears(-1)};
        if (spec.period == demo::Period::Monthly) periods = {month, month.addMonths(-1)};
        for (const QDate& p : periods) {
            const QString setting = demo::databaseSetting(spec, p);
            // Only a database with a setup code has a configured path that its setting must begin
            // with.
            if (spec.setupCode > 0) {
                EXPECT_TRUE(setting.startsWith(Setup_Value[spec.setupCode]));
            }
            for (const demo::TableRef& t : spec.tables) {
                // A table reference without a name of its own gets it from its column set.
                const QString name = t.name.isEmpty() ? tableName(t.col) : t.name;
                EXPECT_GE(rowsIn(setting, name), 0) << setting.toStdString() << " " << name.toStdString();
            }
        }
    }
    EXPECT_GE(rowsIn(Diagnose_Db_Path, QStringLiteral("DiagHead")), 0);
    EXPECT_EQ(rowsIn(Diagnose_Db_Path, QStringLiteral("db_update")), 1);
    EXPECT_GT(rowsIn(Diagnose_Db_Path, QStringLiteral("sel")), 1);
    EXPECT_GT(rowsIn(Dis_Db_Path, QStringLiteral("Dis")), 30);
    EXPECT_GT(rowsIn(Johap_Db_Path, QStringLiteral("Johap")), 2);
    EXPECT_GT(rowsIn(Setup_Value[20], QStringLiteral("Post")), 2);
    // The year is part of this database's name, so this year's and last year's are two databases,
    // and each must hold rows.
    EXPECT_GT(rowsIn(List_Db_Path + QString::number(today.year()), QStringLiteral("List")), 0);
    EXPECT_GT(rowsIn(List_Db_Path + QString::number(today.year() - 1), QStringLiteral("List")), 0);
}

TEST_F(DemoFolderTest, PatientsHaveValidNumbersOfBothCenturiesAndSexes) {
    db::DbError e;
    db::Database d = db::Database::open(Person_Db_Path, db::OpenMode::ReadOnly, e);
    db::Query q = d.query(QStringLiteral("SELECT Code, Nm, Id, Addr1, Jh5, PId FROM Person"));
    // Collects each combination of century and sex once, however many patients share it.
    std::set<QString> kinds;
    int n = 0;
    while (q.next()) {
        ++n;
        const QString id = q.text(2);
        EXPECT_TRUE(validNumber(id)) << id.toStdString();
        EXPECT_TRUE(validNumber(q.text(5))) << q.text(5).toStdString();
        EXPECT_FALSE(q.text(3).isEmpty());
        EXPECT_FALSE(q.text(4).isEmpty());
        kinds.insert(centuryOfNumber(id) + sexOfNumber(id));
    }
    // Without a minimum count, a query that returned nothing would pass all the checks inside the
    // loop.
    EXPECT_GE(n, 6);
    // Comparing the whole set demands all four combinations and also rules out any other value.
    EXPECT_EQ(kinds, (std::set<QString>{QStringLiteral("19남"), QStringLiteral("19여"), QStringLiteral("20남"), QStringLiteral("20여")}));
}

TEST_F(DemoFolderTest, ChartDiagnosesOfThisMonthReadThroughTheStore) {
    Chart_Db_Path = Setup_Value[30] + today.toString(QStringLiteral("yyMM"));
    // The key goes in as a beginning only and comes back as the full key of the record found,
    // which the check on its date part relies on: in March 2026 it must start with
    // 00127^01^202603.
    QString key = QStringLiteral("00127^01");
    const ReadResult r = Read_Record_B(table_col::ChartDis, key, Chart_Db_Path, 1, 1);
    ASSERT_FALSE(r.failed()) << r.error.description.toStdString();
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(key.startsWith(QStringLiteral("00127^01^") + today.toString(QStringLiteral("yyyyMM"))));
    // bufferText reads from what the last Read_Record_B left for that table, so these checks must
    // follow the read.
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(bufferText(table_col::ChartDis, QStringLiteral("Code%1").arg(i)).trimmed().isEmpty()) << i;
    QString chart = QStringLiteral("00123");
    ASSERT_TRUE(Read_Record_B(table_col::Person, chart, Person_Db_Path, 1, 0).found);
    EXPECT_EQ(bufferText(table_col::Person, QStringLiteral("Nm")).trimmed(), QStringLiteral("홍길동"));
}

TEST_F(DemoFolderTest, TheDirectKindsFindTheirData) {
    // the vaccination history of a child: every record under a vaccine of the clinic, English names for all vaccines
    // but one, whose medicine has none
    VaccinationHistory h;
    // The reading functions return an error, which counts as false when all went well; hence
    // ASSERT_FALSE for success.
    ASSERT_FALSE(readVaccinationHistory(QStringLiteral("00125"), h));
    EXPECT_EQ(h.vaccines.size(), 13u);
    EXPECT_EQ(h.doses.size(), 12u);
    // A dose record names its vaccine by position in h.vaccines, so the order of that list must
    // not change between reading and use.
    EXPECT_EQ(h.vaccines[h.doses[2].vaccine].key, QStringLiteral("03"));
    EXPECT_EQ(h.doses[2].doses[4], QStringLiteral("20161020"));  // the fifth DTaP dose
    ASSERT_FALSE(readEnglishVaccineNames(h.vaccines));
    int english = 0;
    for (const Vaccine& v : h.vaccines) english += v.englishName.isEmpty() ? 0 : 1;
    // Twelve of the 13 vaccines counted above, the one without an English name left out.
    EXPECT_EQ(english, 12);

    // medical-aid patients of outpatient and of inpatient care, the inpatient one with a chart record of inpatient
    // care this month and a visit of an inpatient class this year; the agency name fits the certificate's field
    db::DbError e;
    db::Database persons = db::Database::open(Person_Db_Path, db::OpenMode::ReadOnly, e);
    db::Query q = persons.query(QStringLiteral("SELECT Code, Gb1, Jh5 FROM Person"));
    QString inpatient, outpatient, agency;
    while (q.next()) {
        const MedicalAidClass c = medicalAidClass(q.text(1));
        // The comma joins both assignments under the one condition, so the agency is always that
        // of the chosen inpatient. With several matches the last one stays.
        if (c.beneficiary && c.inpatient) inpatient = q.text(0), agency = q.text(2);
        if (c.beneficiary && !c.inpatient) outpatient = q.text(0);
    }
    // Fatal, unlike the outpatient check, because the reads below build their keys from this
    // patient.
    ASSERT_FALSE(inpatient.isEmpty());
    EXPECT_FALSE(outpatient.isEmpty());
    QString key = inpatient + QStringLiteral("^02");
    EXPECT_TRUE(Read_Record_B(table_col::ChartDis, key, Setup_Value[30] + today.toString(QStringLiteral("yyMM")), 1, 0).found);
    QString day;
    // The search covers the whole year, yet the latest day must fall in this month.
    ASSERT_FALSE(latestVisitDay(inpatient, today.year(), {6, 7, 8, 9}, day));
    EXPECT_TRUE(day.startsWith(today.toString(QStringLiteral("yyyyMM"))));
    ASSERT_TRUE(Read_Record_B(table_col::Johap, agency, Johap_Db_Path, 1, 0).found);
    EXPECT_LE(Byte_Len_I(bufferText(table_col::Johap, QStringLiteral("Nm")).trimmed()), 20);

    // last month's completed visits as the treatment confirmations fetch them
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    QString text;
    ASSERT_FALSE(Visit_Dates_Text(QStringLiteral("00123"), lastMonth, today, text));
    // Run in January 2026, the text must start with 2025-12:14,21, the month first and then its
    // days.
    EXPECT_TRUE(text.startsWith(lastMonth.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(":14,21"))) << text.toStdString();

    // English diagnosis texts from the disease dictionary
    EXPECT_EQ(Nme_check(QStringLiteral("J00+"), e), QStringLiteral("J00+:(RightSide)Acute nasopharyngitis [common cold]"));
    // The dictionary also answers to a short name in place of a code, and the result then carries
    // the code it stands for.
    EXPECT_EQ(Nme_check(QStringLiteral("htn"), e), QStringLiteral("I10:Essential (primary) hypertension"));
}
