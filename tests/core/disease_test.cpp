/*
 * Checks the disease dictionary look-ups against a small table of standard codes, names and own
 * codes. Dis_Name_T turns a code with an optional side sign into a Korean name, Dis_Code_T turns
 * typed text into the code to store, and Nme_check builds the English line for a certificate. An
 * unknown code is no error in any of them, whereas a missing database is reported through the
 * error argument. The tests steer the functions through shared settings and the shared dictionary
 * path, so these must be set before each call.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/disease/DiseaseNames.h"
#include "core/disease/EnglishDiseaseName.h"
#include "core/setup/SetupValues.h"

using namespace qel;

class DiseaseTest : public qel::testing::DataFolderTest {
protected:
    // The dictionary database has to exist before rows can go into it, so the insert comes last.
    // insertRows gives back an error that tests as false on success. The log is cleared at the end
    // so that a test sees only its own messages.
    void SetUp() override {
        DataFolderTest::SetUp();
        makeDatabase(23);
        makeSetup();
        makeDatabase(22);
        ASSERT_FALSE(demo::insertRows(Dis_Db_Path, QStringLiteral("Dis"),
                                      {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("MyCode")},
                                      {{QStringLiteral("S934"), QStringLiteral("발목의 염좌"), QStringLiteral("ANK")},
                                       {QStringLiteral("I10"), QStringLiteral("고혈압"), QVariant()},
                                       {QStringLiteral("M545"), QStringLiteral("요통"), QStringLiteral("LB+")}}));
        messages.clear();
    }
    // Dis_Name_T changes the code it is given, so it works on a local copy, which the caller can
    // get back through trimmed. A look-up that finds nothing must still leave the error unset.
    QString name(const char* code, QString* trimmed = nullptr) {
        QString c = QString::fromLatin1(code);
        db::DbError e;
        const QString n = Dis_Name_T(c, &e);
        EXPECT_FALSE(e) << e.description.toStdString();
        if (trimmed) *trimmed = c;
        return n;
    }
};

TEST_F(DiseaseTest, NamesWithSideCaptions) {
    // The sign is taken off before the look-up and becomes the caption: "ank-" is sought as ANK,
    // which is the own code of S934, and gives the left-side name. Letter case does not matter.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"S934", "발목의 염좌"},        {"S934+", "(우측)발목의 염좌"}, {"S934-", "(좌측)발목의 염좌"},
        {"S934*", "(양측)발목의 염좌"}, {"s934", "발목의 염좌"},        {"ank-", "(좌측)발목의 염좌"},
        {"LB+", "요통"},                // "LB" is no code: the whole text is an own code, without a caption
        {"X999", ""},                   {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(name(c.code), QString::fromUtf8(c.name)) << c.code;
    QString t;
    EXPECT_EQ(name("  x999  ", &t), QString());
    // The blanks are gone from the caller's string, but its letters keep their case.
    EXPECT_EQ(t, QStringLiteral("x999"));
}

TEST_F(DiseaseTest, CodeModes) {
    // Setup value 132 holds the mode and 286 says whether own codes are stored. With YES the
    // look-up runs even in mode 1 and works both ways: S934 gives ANK, and ANK gives S934. Text
    // that matches nothing comes back in upper case, as zz1 does.
    const struct {
        const char* mode;
        const char* yes286;
        const char* in;
        const char* out;
    } cases[] = {
        {"01", "", " s934 ", "S934"},  // mode 1: as typed, no look-up
        {"01", "", "nothing", "NOTHING"},
        {"02", "", "ANK", "S934"},      // an own code becomes the standard code
        {"02", "", "S934", "S934"},
        {"02", "", "zz1", "ZZ1"},
        {"01", "YES", "S934", "ANK"},   // own codes are stored
        {"01", "YES", "I10", ""},       // no own code: nothing to store
        {"01", "YES", "ANK", "S934"},
        {"02", "", "", ""},
    };
    for (const auto& c : cases) {
        Setup_Value[132] = QString::fromLatin1(c.mode);
        Setup_Value[286] = QString::fromLatin1(c.yes286);
        EXPECT_EQ(Dis_Code_T(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.mode << c.yes286 << c.in;
    }
    Setup_Value[132] = QStringLiteral("01");
    Setup_Value[286] = QString();
    // With a missing database, mode 1 succeeds because it does not open one. Mode 2 does try,
    // reports the failure through the error argument and still returns the typed code in upper
    // case, so the user's input is not lost.
    Dis_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    EXPECT_EQ(Dis_Code_T(QStringLiteral("i10")), QStringLiteral("I10"));  // no look-up in mode 1
    Setup_Value[132] = QStringLiteral("02");
    db::DbError e;
    EXPECT_EQ(Dis_Code_T(QStringLiteral("i10"), &e), QStringLiteral("I10"));
    EXPECT_EQ(e.number, db::kFileNotFound);
}

TEST_F(DiseaseTest, EnglishDiagnosisTexts) {
    // Y1 is both a standard code and the own code of X1, which shows which of the two is sought
    // first. The English name of J00 has blanks around it that must not reach the text.
    ASSERT_FALSE(demo::insertRows(Dis_Db_Path, QStringLiteral("Dis"),
                                  {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("Nme"), QStringLiteral("MyCode")},
                                  {{QStringLiteral("J00"), QStringLiteral("감기"), QStringLiteral(" Acute nasopharyngitis "), QStringLiteral("GAM")},
                                   {QStringLiteral("X1"), QStringLiteral("엑스"), QStringLiteral("Own code wins"), QStringLiteral("Y1")},
                                   {QStringLiteral("Y1"), QStringLiteral("와이"), QStringLiteral("Standard code"), QVariant()}}));
    // With a side sign the text starts with the code exactly as passed in, so GAM+ stays GAM+.
    // Without one it starts with the standard code from the table, so gam becomes J00.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"J00", "J00:Acute nasopharyngitis"},
        {"J00+", "J00+:(RightSide)Acute nasopharyngitis"},
        {"j00-", "j00-:(LeftSide)Acute nasopharyngitis"},  // the code as passed in before the side
        {"J00*", "J00*:(BothSide)Acute nasopharyngitis"},
        {"gam", "J00:Acute nasopharyngitis"},  // an own code shows the standard code
        {"GAM+", "GAM+:(RightSide)Acute nasopharyngitis"},
        {"Y1", "X1:Own code wins"},            // the own codes are sought first
        {" J00 ", "J00:Acute nasopharyngitis"},
        {"J99", ""},
        {"J00:Acute nasopharyngitis", ""},  // a line already written is no code
        {"+", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        db::DbError e;
        EXPECT_EQ(Nme_check(QString::fromLatin1(c.code), e), QString::fromLatin1(c.text)) << c.code;
        EXPECT_FALSE(e) << c.code;
    }
    // the dictionary's path as the settings name it at the call, not as held since they were loaded
    const QString dictionary = Dis_Db_Path;
    Dis_Db_Path = QStringLiteral("C:\\Qel\\db\\Missing");
    Setup_Value[22] = Dis_Db_Path;
    db::DbError e;
    EXPECT_EQ(Nme_check(QStringLiteral("J00"), e), QStringLiteral("J00:Acute nasopharyngitis"));
    EXPECT_FALSE(e);
    // Both held copies are put back first, so that only the stored setting changed next can cause
    // the failure below.
    Dis_Db_Path = dictionary;
    Setup_Value[22] = dictionary;
    setSetupCode(22, QStringLiteral("C:\\Qel\\db\\Missing"));
    EXPECT_EQ(Nme_check(QStringLiteral("J00"), e), QString());
    EXPECT_EQ(e.number, db::kFileNotFound);
}
