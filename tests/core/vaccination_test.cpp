/*
 * Checks how a patient's vaccinations are read and shown. The tests store vaccines in Vac_setup
 * and dose records in Vac_List, in the database that setup code 44 names, and
 * readVaccinationHistory returns both, with each record pointing to its vaccine by position.
 * dosesByVaccineKey then pairs records and vaccines a second way, by the vkey stored in the
 * record. English names come from another database, the one of setup code 23, and are looked up by
 * medicine code. The last test covers the two date formats and needs no database.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/vaccination/VaccinationHistory.h"
#include "platform/db/Database.h"

using namespace qel;

namespace {

const QStringList kSetupFields{QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")};

// The order must match the values that record() puts together, because fields and values are
// paired by position. The field `code` takes the chart number here, not a vaccine's code.
QStringList doseFields() {
    QStringList f{QStringLiteral("key"), QStringLiteral("code"), QStringLiteral("vkey"), QStringLiteral("vcode")};
    for (int n = 1; n <= kDosesPerVaccine; ++n) f << QStringLiteral("ymd%1").arg(n);
    return f;
}

// A dose record of chart under vaccine key vkey, with the doses given from dose 1 on (an empty text: not given).
QVariantList record(const QString& chart, const QString& vkey, const QString& vcode, const QStringList& doses) {
    // The key joins chart and vaccine key, as in 00125^21.
    QVariantList r{chart + u'^' + vkey, chart, vkey, vcode};
    // value(n) gives an empty text past the end of the list, so a short list leaves the remaining
    // doses null, and doses[n] is reached only for an n that exists.
    for (int n = 0; n < kDosesPerVaccine; ++n) r << (doses.value(n).isEmpty() ? QVariant() : QVariant(doses[n]));
    return r;
}

}  // namespace

class VaccinationTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        makeDatabase(23);
        makeSetup();
        makeDatabase(44);
        messages.clear();
    }
    // Read anew at each call, so the rows go to whatever database the setting names at that
    // moment.
    QString vaccinations() const { return Setup_Value[44]; }
    void vaccines(const std::vector<QVariantList>& rows) {
        ASSERT_FALSE(demo::insertRows(vaccinations(), QStringLiteral("Vac_setup"), kSetupFields, rows));
    }
    void records(const std::vector<QVariantList>& rows) {
        ASSERT_FALSE(demo::insertRows(vaccinations(), QStringLiteral("Vac_List"), doseFields(), rows));
    }
    VaccinationHistory historyOf(const QString& chart) {
        VaccinationHistory h;
        const db::DbError e = readVaccinationHistory(chart, h);
        EXPECT_FALSE(e) << e.description.toStdString();
        return h;
    }
};

TEST_F(VaccinationTest, VaccinesInStoredOrderAndEachRecordUnderTheVaccineOfItsKey) {
    // stored in an order that is neither the keys' nor the codes'; two vaccines share one medicine code
    vaccines({{QStringLiteral("30"), QStringLiteral("VBCG"), QStringLiteral("BCG(결핵)")},
              {QStringLiteral("10"), QStringLiteral("VDT"), QStringLiteral("DTaP 1차  ")},
              {QStringLiteral(" 20 "), QStringLiteral("VHEPB"), QStringLiteral("B형간염")},
              {QStringLiteral("21"), QStringLiteral("VDT"), QStringLiteral("DTaP 추가")}});
    // The records are stored in the reverse of their vaccines' order, and one belongs to another
    // chart, so both sorting and selection are put to the test. The first has doses 1, 3 and 9.
    records({record(QStringLiteral("00125"), QStringLiteral("21"), QStringLiteral("VDT"),
                    {QStringLiteral("20161020"), {}, QStringLiteral("20170301"), {}, {}, {}, {}, {}, QStringLiteral("20200101")}),
             record(QStringLiteral("00125"), QStringLiteral("20"), QStringLiteral("VHEPB"), {QStringLiteral(" 20120714 ")}),
             record(QStringLiteral("00999"), QStringLiteral("30"), QStringLiteral("VBCG"), {QStringLiteral("20120801")})});

    // Blanks around the chart number must not keep its records from being found.
    const VaccinationHistory h = historyOf(QStringLiteral(" 00125 "));
    ASSERT_EQ(h.vaccines.size(), 4u);
    const QStringList keys{h.vaccines[0].key, h.vaccines[1].key, h.vaccines[2].key, h.vaccines[3].key};
    // The stored key with blanks around it comes back as 20, which is also what lets the record
    // 00125^20 find its vaccine.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")}));
    EXPECT_EQ(h.vaccines[1].name, QStringLiteral("DTaP 1차  "));  // the name as stored
    EXPECT_EQ(h.vaccines[1].code, QStringLiteral("VDT"));

    // the vaccines' order, not the records': HepB (third) before the DTaP booster (fourth), which shares its code
    // with the second vaccine and still belongs to the fourth only
    ASSERT_EQ(h.doses.size(), 2u);
    // A position in h.vaccines counted from 0, not a key: 2 is the third vaccine.
    EXPECT_EQ(h.doses[0].vaccine, 2);
    EXPECT_EQ(h.doses[0].doses[0], QStringLiteral("20120714"));
    EXPECT_EQ(h.doses[1].vaccine, 3);
    EXPECT_EQ(h.doses[1].doses[0], QStringLiteral("20161020"));
    EXPECT_TRUE(h.doses[1].doses[1].isEmpty());  // a dose not given between two that were
    EXPECT_EQ(h.doses[1].doses[2], QStringLiteral("20170301"));
    EXPECT_EQ(h.doses[1].doses[8], QStringLiteral("20200101"));  // doses past the seventh are read too

    EXPECT_TRUE(historyOf(QStringLiteral("00124")).doses.empty());  // no records
    EXPECT_TRUE(historyOf(QString()).doses.empty());                // keys "^" & vaccine: none
    EXPECT_EQ(historyOf(QString()).vaccines.size(), 4u);
}

TEST_F(VaccinationTest, EachRecordIsNamedByTheVaccineOfItsVkey) {
    vaccines({{QStringLiteral("30"), QStringLiteral("VBCG"), QStringLiteral("BCG(결핵)")},
              {QStringLiteral("hb"), QStringLiteral("VHEPB"), QStringLiteral("B형간염")},
              {QStringLiteral("10"), QStringLiteral("VDT"), QStringLiteral("DTaP")}});
    // The helper gives this record the key 00125^30, and only its vkey is changed afterwards, so
    // the two name different vaccines.
    QVariantList underBcg = record(QStringLiteral("00125"), QStringLiteral("30"), QStringLiteral("VBCG"), {QStringLiteral("20120801")});
    underBcg[2] = QStringLiteral(" HB ");  // kept under BCG's key, its vaccine HepB's key in another case
    QVariantList ofNone = record(QStringLiteral("00125"), QStringLiteral("hb"), QStringLiteral("VDT"), {QStringLiteral("20161020")});
    ofNone[2] = QStringLiteral("99");  // a key no vaccine has
    records({underBcg, ofNone, record(QStringLiteral("00125"), QStringLiteral("10"), QStringLiteral("VDT"), {QStringLiteral("20170301")})});

    const VaccinationHistory h = historyOf(QStringLiteral("00125"));
    // The history still has all three, because it goes by the record's key; the vkey plays no part
    // until dosesByVaccineKey.
    ASSERT_EQ(h.doses.size(), 3u);
    // The blanks are removed, but the case stays as stored.
    EXPECT_EQ(h.doses[0].vkey, QStringLiteral("HB"));
    const std::vector<NamedDoses> named = dosesByVaccineKey(h);
    // The record with vkey 99 matches no vaccine and is left out.
    ASSERT_EQ(named.size(), 2u);
    // The records keep the history's order: sorted by vkey, 10 would come before HB.
    EXPECT_EQ(named[0].vaccine->name, QStringLiteral("B형간염"));
    EXPECT_EQ(named[0].record->doses[0], QStringLiteral("20120801"));
    EXPECT_EQ(named[1].vaccine->name, QStringLiteral("DTaP"));
    EXPECT_EQ(named[1].record->doses[0], QStringLiteral("20170301"));

    // a key two vaccines share names the record once for each, in the order of their keys
    VaccinationHistory twice;
    twice.vaccines = {{QStringLiteral("B"), {}, QStringLiteral("second"), {}}, {QStringLiteral("a"), {}, QStringLiteral("first"), {}},
                      {QStringLiteral("A"), {}, QStringLiteral("also first"), {}}};
    // The position 0 points to the vaccine with key B, yet the pairing follows the vkey. It
    // matches both a and A, and as these are equal without regard to case, the one listed first
    // comes first.
    twice.doses = {{0, {}, QStringLiteral("a"), {}}};
    const std::vector<NamedDoses> both = dosesByVaccineKey(twice);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].vaccine->name, QStringLiteral("first"));
    EXPECT_EQ(both[1].vaccine->name, QStringLiteral("also first"));
}

TEST_F(VaccinationTest, EveryRecordComesBackHoweverManyAGridShows) {
    std::vector<QVariantList> setup, given;
    for (int i = 1; i <= 31; ++i) {
        const QString key = QStringLiteral("K%1").arg(i, 2, 10, QChar(u'0'));
        setup.push_back({key, QStringLiteral("C%1").arg(i), QStringLiteral("백신 %1").arg(i)});
        // Adding 100 makes month and day out of the counter: 1 gives 20200101 and 31 gives
        // 20200131.
        given.push_back(record(QStringLiteral("00125"), key, {}, {QStringLiteral("2020%1").arg(i + 100, 4, 10, QChar(u'0'))}));
    }
    vaccines(setup);
    records(given);
    const VaccinationHistory h = historyOf(QStringLiteral("00125"));
    ASSERT_EQ(h.doses.size(), 31u);
    // Position 30 for the 31st record shows that none was dropped or shifted.
    EXPECT_EQ(h.doses[30].vaccine, 30);
    EXPECT_EQ(h.vaccines[h.doses[30].vaccine].name, QStringLiteral("백신 31"));
}

TEST_F(VaccinationTest, AVaccinationDatabaseThatCannotBeReadIsAnError) {
    vaccines({{QStringLiteral("1"), QStringLiteral("VBCG"), QStringLiteral("BCG")}});
    // Filled beforehand so that a failed read can be seen to leave the caller's data alone.
    VaccinationHistory kept;
    kept.vaccines.push_back({QStringLiteral("old"), {}, {}, {}});
    std::vector<Vaccine> keptVaccines = kept.vaccines;

    // This database has the vaccines but no Vac_List, so reading the history fails halfway.
    const QString without = QStringLiteral("C:\\Qel\\db\\OnlySetup");
    ASSERT_FALSE(demo::createDatabase(without, {{table_col::VacSetup, {}}}));
    ASSERT_FALSE(demo::insertRows(without, QStringLiteral("Vac_setup"), kSetupFields, {{QStringLiteral("1"), {}, QStringLiteral("BCG")}}));
    const struct {
        QString setting;
        int history, vaccines;
    } cases[] = {
        {QString(), db::kInvalidPath, db::kInvalidPath},  // setup code 44 names nothing
        {QStringLiteral("C:\\Qel\\db\\Nowhere"), db::kFileNotFound, db::kFileNotFound},
        {QStringLiteral("D:\\elsewhere\\Vaccine"), db::kInvalidPath, db::kInvalidPath},
        {without, db::kTableNotFound, db::kNoError},  // the vaccines read, the patients' records not
    };
    for (const auto& c : cases) {
        Setup_Value[44] = c.setting;
        EXPECT_EQ(readVaccinationHistory(QStringLiteral("00125"), kept).number, c.history) << c.setting.toStdString();
        // This holds for the last case too, where the vaccines could be read: the result is handed
        // over only when both tables were.
        ASSERT_EQ(kept.vaccines.size(), 1u);
        EXPECT_EQ(kept.vaccines[0].key, QStringLiteral("old"));
        EXPECT_EQ(readVaccines(keptVaccines).number, c.vaccines) << c.setting.toStdString();
    }
}

TEST_F(VaccinationTest, EnglishNamesFromTheFeeDictionary) {
    ASSERT_FALSE(demo::insertRows(Medi_Db_Path, QStringLiteral("Medi"), {QStringLiteral("Code"), QStringLiteral("Nme5")},
                                  {{QStringLiteral("VBCG"), QStringLiteral(" BCG vaccine ")},
                                   {QStringLiteral("VFLU"), QVariant()}}));
    // The fourth has no code but brings a name along, to show that a successful read empties what
    // it cannot look up.
    std::vector<Vaccine> v{{QStringLiteral("1"), QStringLiteral("vbcg"), QStringLiteral("BCG(결핵)"), {}},
                           {QStringLiteral("2"), QStringLiteral("VFLU"), QStringLiteral("인플루엔자"), {}},
                           {QStringLiteral("3"), QStringLiteral("VNONE"), QStringLiteral("기타"), {}},
                           {QStringLiteral("4"), QString(), QStringLiteral("코드 없음"), QStringLiteral("stale")}};
    ASSERT_FALSE(readEnglishVaccineNames(v));
    EXPECT_EQ(v[0].englishName, QStringLiteral("BCG vaccine"));  // trimmed; the codes compare without regard to case
    EXPECT_EQ(v[1].englishName, QString());                      // a medicine without an English name
    EXPECT_EQ(v[2].englishName, QString());                      // no such medicine
    EXPECT_EQ(v[3].englishName, QString());

    // the dictionary's path as the settings name it at the call, not as held since they were loaded
    const QString dictionary = Medi_Db_Path;
    // Only the values held in memory are changed; the stored setting still names the real
    // dictionary, so the read has to succeed.
    Medi_Db_Path = QStringLiteral("C:\\Qel\\db\\Nowhere");
    Setup_Value[23] = Medi_Db_Path;
    // Emptied so that the name checked below can only come from this read.
    v[0].englishName.clear();
    ASSERT_FALSE(readEnglishVaccineNames(v));
    EXPECT_EQ(v[0].englishName, QStringLiteral("BCG vaccine"));

    v[0].englishName = QStringLiteral("kept");
    Medi_Db_Path = dictionary;
    Setup_Value[23] = dictionary;
    // Now the reverse: the held values are right and the stored setting is wrong, and the call
    // must fail.
    setSetupCode(23, QStringLiteral("C:\\Qel\\db\\Nowhere"));
    EXPECT_EQ(readEnglishVaccineNames(v).number, db::kFileNotFound);
    EXPECT_EQ(v[0].englishName, QStringLiteral("kept"));
}

// The length decides. 20040315 is cut into 2004, 03 and 15; seven or ten characters come back
// unchanged, so doseDateDmy does not turn 2004-03-15 round either.
TEST(DoseDate, EightCharactersAreADateAnythingElseShowsAsStored) {
    const struct {
        const char* stored;
        const char* iso;
        const char* dmy;
    } cases[] = {
        {"20040315", "2004-03-15", "15-03-2004"},
        {"2004315", "2004315", "2004315"},
        {"2004-03-15", "2004-03-15", "2004-03-15"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doseDateIso(QString::fromLatin1(c.stored)), QString::fromLatin1(c.iso)) << c.stored;
        EXPECT_EQ(doseDateDmy(QString::fromLatin1(c.stored)), QString::fromLatin1(c.dmy)) << c.stored;
    }
}
