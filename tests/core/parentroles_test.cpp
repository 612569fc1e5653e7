/*
 * Checks who is entered as father, mother and child on a birth and on a stillbirth certificate,
 * given the numbers of the patient and the household head. Each household in the table goes
 * through pickParents twice, once per rule, with one fixed issue date. The results are turned into
 * short texts by shown(), which keeps apart a parent left untouched and one deliberately emptied.
 */
#include <gtest/gtest.h>

#include "core/person/ParentRoles.h"

using namespace qel;

namespace {

// "-" for a parent left as it is, "" for one emptied, else "name id"
QString shown(const std::optional<ParentEntry>& p) {
    if (!p) return QStringLiteral("-");
    // A name without a number keeps its trailing space, as in "환자 ", so it differs from an emptied
    // parent.
    return p->name.isEmpty() && p->id.isEmpty() ? QString() : p->name + u' ' + p->id;
}
QString shown(const std::optional<ParentRoles::Child>& c) { return c ? c->name + u' ' + c->sex : QStringLiteral("-"); }

}  // namespace

// One household, both certificates: the patient is 환자, the household head 세대주, the issue date 2024-03-15.
TEST(ParentRoles, TheBirthAndTheStillbirthCertificatesPlaceThePatientAndTheHead) {
    const struct {
        const char* what;
        const char *id, *headId;
        const char16_t *father, *mother, *child;  // the birth certificate
        // A man as patient becomes the father and the mother is emptied, even if the head is a
        // woman. Otherwise the patient is the mother, and the head becomes the father unless the
        // head is a woman or the patient.
        const char16_t *stillFather, *stillMother;  // the stillbirth certificate (never a child)
    } cases[] = {
        {"a woman, head a man", "9001012345678", "8805051234567",
         u"세대주 8805051234567", u"환자 9001012345678", u"-", u"세대주 8805051234567", u"환자 9001012345678"},
        {"a man, head a woman", "8505051234567", "8701012345678",
         u"환자 8505051234567", u"세대주 8701012345678", u"-", u"환자 8505051234567", u""},
        {"a woman, head a woman", "9001012345678", "6001012345678",
         u"-", u"환자 9001012345678", u"-", u"", u"환자 9001012345678"},
        {"a man, head a man", "8505051234567", "5505051234567",
         u"환자 8505051234567", u"-", u"-", u"환자 8505051234567", u""},
        {"head is the patient", "9001012345678", "9001012345678",
         u"-", u"환자 9001012345678", u"-", u"", u"환자 9001012345678"},
        {"no head's number", "9001012345678", "",
         u"-", u"환자 9001012345678", u"-", u"세대주 ", u"환자 9001012345678"},
        {"a head's number too short to show a sex", "9001012345678", "880505",
         u"-", u"환자 9001012345678", u"-", u"세대주 ", u"환자 9001012345678"},
        {"no number at all", "", "",
         u"-", u"-", u"-", u"세대주 ", u"환자 "},
        {"the head's short number is the patient's", "900101", "900101",
         u"-", u"-", u"-", u"", u"환자 "},
        {"a boy of this century under a year", "2306013456789", "8805051234567",
         u"세대주 8805051234567", u"-", u"환자 남", u"환자 2306013456789", u""},
        {"a girl of this century under a year", "2306014456789", "9001012345678",
         u"-", u"세대주 9001012345678", u"환자 여", u"", u"환자 2306014456789"},
        {"born on the issue date", "2403153456789", "",
         u"-", u"-", u"환자 남", u"환자 2403153456789", u""},
        {"the same digits in the last century: a woman of 100", "2306012456789", "",
         u"-", u"환자 2306012456789", u"-", u"세대주 ", u"환자 2306012456789"},
        {"both born in this century", "0202024456789", "0101013456789",
         u"세대주 0101013456789", u"환자 0202024456789", u"-", u"세대주 0101013456789", u"환자 0202024456789"},
        {"the patient's number tells no sex", "900101", "8805051234567",
         u"세대주 8805051234567", u"-", u"-", u"세대주 8805051234567", u"환자 "},
        {"the patient born after the issue date", "2501013456789", "8805051234567",
         u"세대주 8805051234567", u"-", u"-", u"환자 2501013456789", u""},
        {"the head born after the issue date", "9001012345678", "2501013456789",
         u"-", u"환자 9001012345678", u"-", u"세대주 2501013456789", u"환자 9001012345678"},
        {"the head's number gives no date", "9001012345678", "8813451234567",
         u"-", u"환자 9001012345678", u"-", u"세대주 8813451234567", u"환자 9001012345678"},
        {"numbers cut short: no date of birth on the stillbirth", "9001012", "880505123",
         u"세대주 880505123", u"환자 9001012", u"-", u"세대주 ", u"환자 "},
    };
    // Ages count to this day. 230601 with 3 as seventh digit is 2023-06-01, under a year and so
    // the child; with 2 it is 1923-06-01, a woman of 100 and so the mother.
    const QDate issued(2024, 3, 15);
    for (const auto& c : cases) {
        // Equal numbers mean that the head is the patient, even when short (900101), but two empty
        // numbers do not: the stillbirth then still names the head as father.
        const Household h{QString::fromLatin1(c.id), QStringLiteral("환자"), QString::fromLatin1(c.headId), QStringLiteral("세대주")};
        // Seven digits are enough here to show the sex, so 9001012 is entered as it stands. A
        // person whose date is impossible, such as month 13, or after the issue date is not
        // placed.
        const ParentRoles birth = pickParents(ParentRule::Birth, h, issued);
        EXPECT_EQ(shown(birth.father), QString::fromUtf16(c.father)) << c.what;
        EXPECT_EQ(shown(birth.mother), QString::fromUtf16(c.mother)) << c.what;
        EXPECT_EQ(shown(birth.child), QString::fromUtf16(c.child)) << c.what;
        // This rule still enters a full number with such a date, but drops one cut short and keeps
        // the name alone.
        const ParentRoles still = pickParents(ParentRule::Stillbirth, h, issued);
        EXPECT_EQ(shown(still.father), QString::fromUtf16(c.stillFather)) << c.what;
        EXPECT_EQ(shown(still.mother), QString::fromUtf16(c.stillMother)) << c.what;
        EXPECT_FALSE(still.child) << c.what;
    }
}
