/*
 * Checks that a code given as text maps to beneficiary, inpatient care and grade, with everything
 * false or 0 for other text.
 */
#include <gtest/gtest.h>

#include "core/person/MedicalAid.h"

using namespace qel;

TEST(MedicalAid, ClassesOfOutpatientAndInpatientCareAndTheirGrades) {
    const struct {
        const char* gb1;
        bool beneficiary, inpatient;
        int grade;
    } cases[] = {
        {"2", true, false, 1},  {"3", true, false, 2},  {"4", true, false, 2}, {"5", true, false, 2},
        {"8", true, true, 1},   {" 9 ", true, true, 2}, {"10", true, true, 2}, {"11", true, true, 2},
        {"0", false, false, 0}, {"1", false, false, 0}, {"6", false, false, 0}, {"7", false, false, 0},
        {"12", false, false, 0}, {"", false, false, 0}, {"8.5", false, false, 0}, {"2종", false, false, 0},
    };
    // Surrounding spaces are ignored, so " 9 " counts as 9, but the whole text must match: "8.5"
    // is not cut to 8, nor "2종" to 2.
    for (const auto& c : cases) {
        const MedicalAidClass m = medicalAidClass(QString::fromUtf8(c.gb1));
        EXPECT_EQ(m.beneficiary, c.beneficiary) << c.gb1;
        EXPECT_EQ(m.inpatient, c.inpatient) << c.gb1;
        EXPECT_EQ(m.grade, c.grade) << c.gb1;
    }
}
