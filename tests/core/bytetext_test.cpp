/*
 * Checks the text helpers that count length in bytes, two for a Hangul syllable and one for an
 * ASCII letter, and the clearing of a block of sheet cells. Results are compared exactly because
 * the helpers differ in small ways: in what they do with half a syllable, with outer blanks and
 * with empty input.
 */
#include <gtest/gtest.h>

#include "core/sheet/SpreadBlockAction.h"
#include "core/text/ByteText.h"
#include "core/text/QelFun.h"

using namespace qel;

namespace {
const QString kThree = QStringLiteral("가나다");  // three syllables, six bytes
}  // namespace

TEST(ByteText, Lengths) {
    EXPECT_EQ(Fun_Obj.HLen_I(QStringLiteral("가A")), 3);
    EXPECT_EQ(Byte_Len_I(QStringLiteral("가A")), 3);
    EXPECT_EQ(Byte_Len_I(QString()), 0);
}

TEST(ByteText, StringOverCheck) {
    // With a limit of 5, kThree gives 가나: four bytes fit and the fifth would be half of 다. Null or
    // blank input comes back as one space, not as empty text.
    const struct {
        QString in;
        long max;
        QString out;
    } cases[] = {
        {kThree, 5, QStringLiteral("가나")},
        {kThree, 6, kThree},
        {QString(), 5, QStringLiteral(" ")},
        {QStringLiteral("   "), 5, QStringLiteral(" ")},
        {QStringLiteral("ab") + QChar(u'\0'), 8, QStringLiteral("ab")},
        {QStringLiteral(" ab "), 8, QStringLiteral("ab")},
        {QStringLiteral("a 가나"), 3, QStringLiteral("a ")},  // byte 3 would split 가: cut before it, as cut
        {QStringLiteral("a 가나"), 4, QStringLiteral("a 가")},
        {QStringLiteral("ab 가"), 3, QStringLiteral("ab")},   // a cut between whole characters is trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(Fun_Obj.StringOverCheck(c.in, c.max, 0), c.out) << c.in.toStdString() << "/" << c.max;
}

TEST(ByteText, Chr0ToNull) {
    // With a null character at the end, the inner one goes too; the next case has only an inner
    // one and stays unchanged.
    EXPECT_EQ(Fun_Obj.Chr0_To_Null_T(QStringLiteral(" a") + QChar(u'\0') + QStringLiteral("b") + QChar(u'\0')), QStringLiteral("ab"));
    const QString inner = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_EQ(Fun_Obj.Chr0_To_Null_T(inner), inner);
}

TEST(ByteText, HalfCharactersAreNeverReturned) {
    const QString t = QStringLiteral("A가B나");  // bytes: A=1, 가=2-3, B=4, 나=5-6
    // A range that touches half a syllable drops it. M 3,2 covers bytes 3 and 4, the second half
    // of 가 and B, so only B is left. A length of 0 in M means up to the end.
    const struct {
        const char* op;
        int a, b;
        QString out;
    } cases[] = {
        {"L", 1, 0, QStringLiteral("A")},     {"L", 2, 0, QStringLiteral("A")},   {"L", 3, 0, QStringLiteral("A가")},
        {"L", 9, 0, t},                       {"L", 0, 0, QString()},             {"R", 1, 0, QString()},
        {"R", 2, 0, QStringLiteral("나")},    {"R", 3, 0, QStringLiteral("B나")}, {"R", 5, 0, QStringLiteral("가B나")},
        {"R", 6, 0, t},                       {"M", 2, 2, QStringLiteral("가")},  {"M", 3, 2, QStringLiteral("B")},
        {"M", 2, 0, QStringLiteral("가B나")}, {"M", 4, 1, QStringLiteral("B")},   {"M", 0, 2, QString()},
    };
    for (const auto& c : cases) {
        const QString got = c.op[0] == 'L'   ? Fun_Obj.HLeft_T(t, c.a)
                            : c.op[0] == 'R' ? Fun_Obj.HRight_T(t, c.a)
                                             : Fun_Obj.HMid_T(t, c.a, c.b);
        EXPECT_EQ(got, c.out) << c.op << c.a << "," << c.b;
    }
}

TEST(ByteText, ByteLeftAndMid) {
    // Here a cut syllable becomes one space. A length past the end also adds one space, not
    // padding up to ten bytes.
    EXPECT_EQ(Byte_Left_T(kThree, 5), QStringLiteral("가나 "));
    EXPECT_EQ(Byte_Left_T(kThree, 6), kThree);
    EXPECT_EQ(Byte_Left_T(kThree, 10), kThree + u' ');
    EXPECT_EQ(Byte_Left_T(QString(), 3), QStringLiteral(" "));
    const QString mixed = QStringLiteral("A가B");
    EXPECT_EQ(Byte_Mid_T(mixed, 2, 2), QStringLiteral("가"));
    // Starting on the second byte of 가 still returns it whole, where HMid_T drops it.
    EXPECT_EQ(Byte_Mid_T(mixed, 3, 0), QStringLiteral("가B"));
    EXPECT_EQ(Byte_Mid_T(mixed, 2, 1), QString());
    EXPECT_EQ(Byte_Mid_T(mixed, 0, 3), QString());
}

TEST(ByteText, NullToSpace) {
    EXPECT_EQ(Null_To_Space_T(QVariant()), QStringLiteral(" "));
    EXPECT_EQ(Null_To_Space_T(QString()), QStringLiteral(" "));
    EXPECT_EQ(Null_To_Space_T(QStringLiteral("   ")), QStringLiteral(" "));
    EXPECT_EQ(Null_To_Space_T(QStringLiteral(" 홍 길동 ")), QStringLiteral("홍 길동"));
    EXPECT_EQ(Null_To_Space_T(QVariant(12)), QStringLiteral("12"));
}

TEST(ByteText, ReplaceAll) {
    // An empty replacement is applied until no match is left: aabb becomes ab, then nothing.
    // Replacing - with -- has to stop after one pass, or the text would grow without end.
    const struct {
        QString text, find, repl, out;
    } cases[] = {
        {QStringLiteral("1975-03-20"), QStringLiteral("-"), QString(), QStringLiteral("19750320")},
        {QStringLiteral("aabb"), QStringLiteral("ab"), QString(), QString()},  // joined occurrences go too
        {QStringLiteral("a-b"), QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("a--b")},  // one pass
        {QStringLiteral("xx"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("xx")},
        {QStringLiteral("abc"), QString(), QStringLiteral("z"), QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        QString t = c.text;
        EXPECT_EQ(Replace_All_T(t, c.find, c.repl), c.out) << c.text.toStdString();
        // The argument itself is changed, not only the returned text.
        EXPECT_EQ(t, c.out);
    }
}

TEST(ByteText, SpreadBlockAction) {
    sheet::Sheet sp(3, 10);
    for (int r = 1; r <= 10; ++r) sp.setText(1, r, QStringLiteral("x"));
    sp.setText(1, 0, QStringLiteral("제목"));
    // Row 0 lies outside the cleared block, so the heading must survive while the sheet shrinks to
    // four rows.
    Spread_Block_Action(sp, 1, 1, 3, 10, sheet::Sheet::ActionClearText, 4, 1, 1);
    EXPECT_EQ(sp.maxRows(), 4);
    EXPECT_EQ(sp.text(1, 1), QString());
    EXPECT_EQ(sp.text(1, 0), QStringLiteral("제목"));
    EXPECT_EQ(sp.activeCol(), 1);
    EXPECT_EQ(sp.activeRow(), 1);
}
