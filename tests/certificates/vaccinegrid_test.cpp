// The vaccination history filled into a vaccine grid without a window: in both layouts of the screens that show it,
// a patient's doses replace the previous patient's, and a history that cannot be read is told once and leaves no
// dose of the previous patient behind.
#include <gtest/gtest.h>

#include <QFile>

#include "DataFolderTest.h"
#include "VaccineGrid.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"

using namespace qel;
using namespace qel::cert;

namespace {

QStringList doseFields() {
    QStringList f{QStringLiteral("key"), QStringLiteral("vkey"), QStringLiteral("vcode")};
    for (int n = 1; n <= kDosesPerVaccine; ++n) f << QStringLiteral("ymd%1").arg(n);
    return f;
}

// A dose record kept under the vaccine `vkey`, of the medicine `vcode`, with its doses from the first.
QVariantList record(const QString& chart, const QString& vkey, const QString& vcode, const QStringList& doses) {
    QVariantList r{chart + u'^' + vkey, vkey, vcode};
    for (int n = 0; n < kDosesPerVaccine; ++n) r << (n < doses.size() ? QVariant(doses[n]) : QVariant());
    return r;
}

}  // namespace

class VaccineGridTest : public qel::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        makeSetup();
        makeDatabase(44);
        ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_setup"), {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")},
                                      {{QStringLiteral("10"), QStringLiteral("VBCG"), QStringLiteral("BCG")},
                                       {QStringLiteral("20"), QStringLiteral("VHEPB"), QStringLiteral("HepB")}}));
        ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"), doseFields(),
                                      {record(QStringLiteral("00125"), QStringLiteral("20"), QStringLiteral("VHEPB"),
                                              {QStringLiteral("20120714"), QStringLiteral("20120814")})}));
        messages.clear();
    }
};

TEST_F(VaccineGridTest, ThePatientsDosesReplaceThePreviousOnesAndAFailedReadIsToldAndLeavesNoneBehind) {
    const struct {
        const char* layout;
        int firstCol;
        PutHistory put;
        DoseDate shown;
        int row;              // where the HepB record goes
        const char* name;     // what column 1 holds there once the doses are in
        const char* kept;     // what column 1 keeps there when the next history has nothing
        const char* secondDose;
    } layouts[] = {
        {"one row per record, under its vaccine's name", 1, putDoseRecords, doseDateIso, 3, "HepB", "", "2012-08-14"},
        {"one row per vaccine, names already in place", 2, putDosesByVaccine, doseDateDmy, 4, "HepB (named)", "HepB (named)", "14-08-2012"},
    };
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.layout);
        sheet::Sheet grid(9, 4);
        grid.setText(1, 1, QStringLiteral("Vaccines"));
        grid.setText(2, 2, QStringLiteral("1st"));
        if (c.firstCol == 2) {
            grid.setText(1, 3, QStringLiteral("BCG (named)"));
            grid.setText(1, 4, QStringLiteral("HepB (named)"));
        }
        grid.setText(8, 3, QStringLiteral("left by the previous patient"));

        ASSERT_TRUE(fillVaccinationHistory(grid, QStringLiteral("00125"), c.firstCol, c.put, c.shown));
        EXPECT_EQ(grid.text(1, c.row), QString::fromUtf8(c.name));
        EXPECT_EQ(grid.text(3, c.row), QString::fromUtf8(c.secondDose));
        EXPECT_TRUE(grid.text(8, 3).isEmpty());

        // a patient without records: every dose of the one before goes
        ASSERT_TRUE(fillVaccinationHistory(grid, QStringLiteral("00124"), c.firstCol, c.put, c.shown));
        EXPECT_EQ(grid.text(1, c.row), QString::fromUtf8(c.kept));
        EXPECT_TRUE(grid.text(3, c.row).isEmpty());

        // the vaccination database gone: told once, the previous patient's doses gone too, the headings kept
        ASSERT_TRUE(fillVaccinationHistory(grid, QStringLiteral("00125"), c.firstCol, c.put, c.shown));
        ASSERT_TRUE(QFile::rename(db::databaseFile(Setup_Value[44]).path, root() + QStringLiteral("/away.db")));
        messages.clear();
        EXPECT_FALSE(fillVaccinationHistory(grid, QStringLiteral("00124"), c.firstCol, c.put, c.shown));
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(grid.text(1, c.row), QString::fromUtf8(c.kept));
        EXPECT_TRUE(grid.text(2, c.row).isEmpty());
        EXPECT_TRUE(grid.text(3, c.row).isEmpty());
        EXPECT_EQ(grid.text(1, 1), QStringLiteral("Vaccines"));
        EXPECT_EQ(grid.text(2, 2), QStringLiteral("1st"));
        ASSERT_TRUE(QFile::rename(root() + QStringLiteral("/away.db"), db::databaseFile(Setup_Value[44]).path));
    }
}

TEST_F(VaccineGridTest, OnePerRecordEachRecordUnderTheVaccineItsVkeyNames) {
    QVariantList underBcg = record(QStringLiteral("00127"), QStringLiteral("10"), QStringLiteral("VHEPB"), {QStringLiteral("20200101")});
    underBcg[1] = QStringLiteral("20");  // kept under BCG's key, of HepB
    QVariantList ofNone = record(QStringLiteral("00127"), QStringLiteral("20"), QStringLiteral("VX"), {QStringLiteral("20210101")});
    ofNone[1] = QStringLiteral("77");  // of a vaccine the clinic does not have
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"), doseFields(), {underBcg, ofNone}));
    sheet::Sheet grid(8, 5);
    ASSERT_TRUE(fillVaccinationHistory(grid, QStringLiteral("00127"), 1, putDoseRecords, doseDateIso));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("HepB"));
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("2020-01-01"));
    EXPECT_TRUE(grid.text(1, 4).isEmpty());  // no row for the record of no vaccine
    EXPECT_TRUE(grid.text(2, 4).isEmpty());
}

TEST_F(VaccineGridTest, OnePerVaccineEveryDoseGoesToEachVaccineOfTheRecordsMedicine) {
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_setup"), {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")},
                                  {{QStringLiteral("30"), QStringLiteral("VHEPB"), QStringLiteral("HepB 2")}}));
    QStringList fifteen;
    for (int n = 1; n <= kDosesPerVaccine; ++n) fifteen << QStringLiteral("201201%1").arg(n, 2, 10, QChar(u'0'));
    // kept under BCG's key, but of HepB's medicine
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"), doseFields(),
                                  {record(QStringLiteral("00126"), QStringLiteral("10"), QStringLiteral(" VHEPB "), fifteen)}));
    sheet::Sheet grid(8, 5);
    ASSERT_TRUE(fillVaccinationHistory(grid, QStringLiteral("00126"), 2, putDosesByVaccine, doseDateDmy));
    EXPECT_TRUE(grid.text(2, 3).isEmpty());  // BCG's row
    for (int row : {4, 5}) {                 // both vaccines of that medicine, all fifteen doses
        EXPECT_EQ(grid.text(2, row), QStringLiteral("01-01-2012")) << row;
        EXPECT_EQ(grid.text(8, row), QStringLiteral("07-01-2012")) << row;
        EXPECT_EQ(grid.text(16, row), QStringLiteral("15-01-2012")) << row;
    }
}
