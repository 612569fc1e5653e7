/*
 * Checks two age calculations against tables of reference date, birth number and expected text.
 * Both answer in completed years and months joined by a point, or 계산불능 when no age can be given.
 * Nai_Calc_T pads the months to two digits and also writes to the date and sex passed to it, while
 * Age_Calc_T only has its returned text checked here.
 */
#include <gtest/gtest.h>

#include "core/text/Age.h"
#include "core/text/QelFun.h"

using namespace qel;

// The seventh digit gives both century and sex, odd for 남 and even for 여, and the sex is filled in
// even when the age is 계산불능.
TEST(Age, NaiCalcYearsAndTwoDigitMonths) {
    const struct {
        const char* date;
        const char* number;
        const char* age;
        const char* sex;
    } cases[] = {
        {"20050314", "9001151234567", "15.02", "남"},
        {"20050314", "9003201234567", "14.11", "남"},
        {"20050314", "9013011234567", "계산불능", "남"},   // a thirteenth month
        {"20050314", "9001150234567", "115.02", "여"},     // 0: 18xx
        {"20050314", "9001159234567", "115.02", "남"},     // 9: 18xx
        {"20260314", "1501154234567", "11.02", "여"},      // 4: 20xx
        {"20260314", "1501157234567", "11.02", "남"},      // 7: a foreigner of the 2000s
        {"20260314", "9001156234567", "36.02", "여"},      // 6: a foreigner of the 1900s
        {"20260314", "300101", "96.02", ""},               // no seventh digit: 2030 lies ahead, so 1930
        {"20260314", "2601013234567", "0.02", "남"},
        {"20260314", "2701013234567", "계산불능", "남"},   // born after the date
    };
    for (const auto& c : cases) {
        QString date = QString::fromLatin1(c.date);
        // A marker no case expects, so the row without a seventh digit proves that the sex is
        // cleared, not just left alone.
        QString sex = QStringLiteral("?");
        EXPECT_EQ(Fun_Obj.Nai_Calc_T(date, QString::fromLatin1(c.number), sex), QString::fromUtf8(c.age)) << c.number;
        EXPECT_EQ(sex, QString::fromUtf8(c.sex)) << c.number;
    }
}

TEST(Age, NaiCalcRewritesTheDateInPlace) {
    QString date = QStringLiteral("2005-03-14");
    QString sex;
    EXPECT_EQ(Fun_Obj.Nai_Calc_T(date, QStringLiteral("9001151234567"), sex), QStringLiteral("15.02"));
    EXPECT_EQ(date, QStringLiteral("20050314"));
    QString empty;
    // The returned age depends on the day of the run, so only the date filled in is checked.
    Fun_Obj.Nai_Calc_T(empty, QStringLiteral("9001151234567"), sex);
    EXPECT_EQ(empty, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

// Months are not padded here: 2005-01-01 to 2005-03-14 gives 0.2. A month counts once its day is
// reached, so 1975-03-20 gives 29.11, not 30.0.
TEST(Age, AgeCalcYearsAndMonthsAcrossCenturies) {
    const struct {
        const char* date;
        const char* id;
        const char* age;
    } cases[] = {
        {"2005-03-14", "750320", "29.11"},
        {"2005-03-14", "7503201234567", "29.11"},
        {"2005-03-14", "050101", "0.2"},           // six digits: 2005, not after the date
        {"2005-03-14", "050315", "99.11"},         // six digits: 2005 would be after the date, so 1905
        {"2026-03-14", "1501153", "11.1"},         // born from 2010 on: the seventh digit gives 20xx
        {"2026-03-14", "1501151", "111.1"},        // ... and 1 gives 1915
        {"2026-03-14", "9912319", "126.2"},        // 9: 1899
        {"2005-03-14", "75032", "계산불능"},
        {"2005-03-14", "751320", "계산불능"},
        {"", "750320", "계산불능"},
        {"2005-13-01", "750320", "계산불능"},
        {"20050314", " 750320 ", "29.11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Age_Calc_T(QString::fromLatin1(c.date), QString::fromLatin1(c.id)), QString::fromUtf8(c.age))
            << c.date << " " << c.id;
}
