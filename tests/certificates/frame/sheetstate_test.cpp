// What a certificate screen's sheet is, through its transitions: whose it is, whether it holds a stored
// certificate, and the monthly chart's failure told once a sheet.
#include <gtest/gtest.h>

#include "SheetState.h"

namespace qel::cert {
namespace {

StoredState state(const char* digest) { return StoredState{QByteArray(digest)}; }

TEST(SheetStateTest, AnotherPatientIsAChartNumberThatIsNotTheSheets) {
    struct Case {
        const char* name;
        QString patient, chart;
        bool another;
    } cases[] = {
        {"a sheet of nobody", {}, QStringLiteral("00123"), false},
        {"an empty box", QStringLiteral("00123"), {}, false},
        {"the same patient", QStringLiteral("00123"), QStringLiteral("00123"), false},
        {"another patient", QStringLiteral("00123"), QStringLiteral("00456"), true},
    };
    for (const Case& c : cases) {
        SheetState s;
        s.lookedUp(c.patient);
        EXPECT_EQ(s.isAnotherPatient(c.chart), c.another) << c.name;
    }
}

TEST(SheetStateTest, ANewSheetForgetsTheCertificateAndAnotherPatientsAlsoThePatient) {
    SheetState s;
    s.lookedUp(QStringLiteral("00123"));
    s.loaded(QStringLiteral("2026000102"), state("a"), QStringLiteral("00456"));  // the certificate's patient
    EXPECT_TRUE(s.isStored(QStringLiteral("2026000102")));
    EXPECT_FALSE(s.isStored(QStringLiteral("2026000202")));  // another number typed into the box
    EXPECT_EQ(s.patient(), QStringLiteral("00456"));

    s.lookedUp({});  // an empty box leaves the sheet to its patient
    EXPECT_EQ(s.patient(), QStringLiteral("00456"));
    s.startNew(false);
    EXPECT_FALSE(s.isStored(QStringLiteral("2026000102")));
    EXPECT_FALSE(s.storedAs().stored());
    EXPECT_EQ(s.patient(), QStringLiteral("00456"));
    s.startNew(true);
    EXPECT_TRUE(s.patient().isEmpty());
    EXPECT_FALSE(s.isAnotherPatient(QStringLiteral("00123")));
}

TEST(SheetStateTest, ASaveNamesWhatItStoredAndANewMarkKeepsThePatient) {
    SheetState s;
    s.lookedUp(QStringLiteral("00123"));
    s.stored(QStringLiteral("2026000102"), state("b"));
    EXPECT_TRUE(s.isStored(QStringLiteral("2026000102")));
    EXPECT_EQ(s.storedAs(), state("b"));
    s.markNew();  // deleted elsewhere, kept as typed
    EXPECT_FALSE(s.isStored(QStringLiteral("2026000102")));
    EXPECT_EQ(s.patient(), QStringLiteral("00123"));
    EXPECT_FALSE(SheetState().isStored(QString()));  // a sheet never stored is not stored under an empty key
}

TEST(SheetStateTest, TheChartsFailureIsToldOnceASheet) {
    SheetState s;
    EXPECT_TRUE(s.tellsChartFailure(QStringLiteral("disk I/O error")));
    EXPECT_FALSE(s.tellsChartFailure(QStringLiteral("disk I/O error")));
    EXPECT_TRUE(s.tellsChartFailure(QStringLiteral("database is locked")));  // another failure is told
    s.setChartRead(true);
    s.startNew(false);
    EXPECT_FALSE(s.chartRead());
    EXPECT_TRUE(s.tellsChartFailure(QStringLiteral("database is locked")));
}

}  // namespace
}  // namespace qel::cert
