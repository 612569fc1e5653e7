/*
 * Checks the text helpers with tables of inputs and expected results: lengths and conversion in
 * code page 949, numbers read from the start of a text, single precision output, the Korean object
 * particle and the search for control characters. The code page tests also hold the functions
 * against each other: the length computed for a text has to equal the number of bytes its
 * conversion yields, whether or not all of it can be encoded.
 */
#include <gtest/gtest.h>

#include "platform/text/ControlChars.h"
#include "platform/text/Cp949.h"
#include "platform/text/NumberText.h"
#include "platform/text/Particles.h"
#include "platform/text/VbText.h"

using namespace qel::text;

TEST(Cp949, LengthCountsHangulAndUnencodableAsTwo) {
    // ASCII counts one byte and everything else here two, including characters the code page
    // lacks. A surrogate pair counts once, so "a😀b" is 1 + 2 + 1 = 4.
    const struct {
        const char16_t* text;
        int bytes;
    } cases[] = {
        {u"", 0},        {u"A", 1},          {u"가A", 3},        {u"홍길동", 6},
        {u"똠", 2},      {u"ア", 2},         {u"\u1100", 2},     // conjoining jamo: no code in 949
        {u"😀", 2},      {u"a😀b", 4},       {u"\t\n", 2},       {u"①", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(cp949Length(QString::fromUtf16(c.text)), c.bytes) << QString::fromUtf16(c.text).toStdString();
}

TEST(Cp949, PrefixTakesWholeCharactersWithinTheLimit) {
    // A character that does not fit whole is left out: five bytes hold "가나" with four, since the
    // third syllable would need six. Limits of zero or below give an empty text.
    const struct {
        const char16_t* text;
        int maxBytes;
        const char16_t* prefix;
    } cases[] = {
        {u"가나다", 5, u"가나"},  {u"가나다", 6, u"가나다"}, {u"가나다", 99, u"가나다"}, {u"a가b", 2, u"a"},
        {u"a가b", 3, u"a가"},     {u"😀b", 1, u""},         {u"😀b", 2, u"😀"},        // a surrogate pair is one character
        {u"\u1100a", 1, u""},     {u"\u1100a", 3, u"\u1100a"},                       // unencodable: two bytes
        {u"가 b", 1, u""},        {u"abc", 0, u""},         {u"abc", -1, u""},         {u"", 4, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp949Prefix(QString::fromUtf16(c.text), c.maxBytes), QString::fromUtf16(c.prefix))
            << QString::fromUtf16(c.text).toStdString() << "/" << c.maxBytes;
}

TEST(Cp949, ConversionRoundTripsAndMarksWhatItCannotEncode) {
    bool lossless = false;
    const QString korean = QStringLiteral("똠방각하 Kim 홍길동");
    const QByteArray bytes = toCp949(korean, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(bytes.size(), cp949Length(korean));
    EXPECT_EQ(bytes.left(2), QByteArray("\x8c\x63"));  // 똠 is in the extended (UHC) range
    EXPECT_EQ(fromCp949(bytes), korean);

    // Each character that cannot be encoded becomes one full-width question mark. That takes two
    // bytes, so the size still agrees with cp949Length: four characters, eight bytes.
    const QString odd = QStringLiteral("가😀\u1100나");
    const QByteArray marked = toCp949(odd, &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(marked.size(), cp949Length(odd));
    EXPECT_EQ(fromCp949(marked), QStringLiteral("가？？나"));

    // the tag characters, which the system's table drops without a word
    for (char32_t tag = 0xE0000; tag <= 0xE007F; ++tag) {
        // These lie beyond U+FFFF and take a surrogate pair in a QString. If one were dropped, the
        // result would have four bytes where the computed length is six, and lossless would hide
        // the loss.
        const QString tagged = QStringLiteral("가") + QString::fromUcs4(&tag, 1) + QStringLiteral("나");
        const QByteArray b = toCp949(tagged, &lossless);
        EXPECT_FALSE(lossless) << std::hex << static_cast<int>(tag);
        EXPECT_EQ(fromCp949(b), QStringLiteral("가？나"));
        EXPECT_EQ(b.size(), cp949Length(tagged));
    }

    // A byte that cannot be decoded becomes U+FFFD and the text after it is kept. The literal is
    // split because B is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(fromCp949(QByteArray("A\x80" "B")), QStringLiteral("A\uFFFDB"));
}

TEST(Cp949, WidthAgreesWithTheCodePageForEveryEncodableCharacter) {
    int encodable = 0;
    // Ends before the surrogates, which are no characters by themselves.
    for (char16_t c = 1; c < 0xD800; ++c) {
        bool lossless = false;
        const QString s(QChar(static_cast<ushort>(c)));
        const QByteArray b = toCp949(s, &lossless);
        if (!lossless) continue;
        ++encodable;
        ASSERT_EQ(fromCp949(b), s) << "U+" << std::hex << static_cast<int>(c);  // whole means it reads back
        ASSERT_EQ(b.size(), cp949Width(c)) << "U+" << std::hex << static_cast<int>(c);
    }
    // Keeps the test from passing with nothing checked, as it would if every character were
    // skipped as not encodable.
    EXPECT_GT(encodable, 16000);  // 11172 syllables, 4888 hanja, symbols
}

TEST(VbText, TrimsBlanksOnly) {
    // Blanks inside the text stay, and so do tabs and line breaks at its ends.
    EXPECT_EQ(trimBlanks(u"  가 나  "), QStringLiteral("가 나"));
    EXPECT_EQ(trimBlanks(u"\tx\n"), QStringLiteral("\tx\n"));
    EXPECT_EQ(trimBlanks(u"   "), QString());
}

TEST(VbText, LeadingNumber) {
    // Reads as far as the text makes a number and gives 0 if there is none. Blanks between digits
    // are skipped, so " 1 2 3" is 123; an exponent without digits is ignored, so "1e" is 1; a
    // second point ends the number.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"", 0},       {u"abc", 0},     {u"12abc", 12},  {u" 1 2 3", 123}, {u"-3.75", -3.75},
        {u"+4", 4},     {u"1e3", 1000},  {u"1e", 1},      {u"01", 1},       {u"3.2.1", 3.2},
        {u"\t7", 7},    {u"-", 0},       {u".5", 0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    // Fractions are cut towards zero. The fallback -7, which no text here spells out, is returned
    // both when there is no number and when it exceeds the int range, so 2147483647 is read and
    // 2147483648 is not.
    const struct {
        const char16_t* text;
        int value;
    } whole[] = {
        {u"12.9", 12},  {u"-12.9", -12},  {u"0001", 1},   {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
        {u"9e99", -7},  {u"2147483648", -7}, {u"1e999", -7}, {u"-1e10", -7}, {u"abcd", -7}, {u"", -7},
    };
    for (const auto& c : whole) EXPECT_EQ(leadingInt(QString::fromUtf16(c.text), -7), c.value) << QString::fromUtf16(c.text).toStdString();
    // Here the whole text has to be a number, apart from blanks around it; a leading number is not
    // enough.
    EXPECT_TRUE(isNumeric(u" 12 "));
    EXPECT_FALSE(isNumeric(u"12a"));
    EXPECT_FALSE(isNumeric(u""));
}

TEST(NumberText, SingleFieldsShowSevenDigitsOfTheSingleValue) {
    // The value is narrowed to single precision first and then written with up to seven
    // significant digits, without trailing zeros: 1234567.4 gives "1234567".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333"}, {-2.25, "-2.25"}, {100, "100"}, {1234567.4, "1234567"},
        {0.12345675, "0.1234567"},  // rounded to single precision first: 0.1234567463...
    };
    for (const auto& c : cases) EXPECT_EQ(singleText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(Particles, TheObjectParticleFollowsTheLastSyllable) {
    // After a final consonant the particle is 을, after a vowel 를. Where the last character is no
    // complete syllable, as with a digit, a single letter or an empty word, both forms are
    // written. "가" and "힣" are the two ends of the Unicode syllable block and catch a range check
    // that is off by one.
    const struct {
        const char16_t *word, *with;
    } cases[] = {
        {u"생년월일", u"생년월일을"},  // a final consonant
        {u"발행 일자", u"발행 일자를"},  // none
        {u"가", u"가를"},                // the first syllable
        {u"힣", u"힣을"},                // the last
        {u"진단일 2", u"진단일 2을(를)"},  // no syllable at the end
        {u"ㄱ", u"ㄱ을(를)"},            // a letter is no syllable
        {u"", u"을(를)"},
    };
    for (const auto& c : cases) EXPECT_EQ(withObjectParticle(QString::fromUtf16(c.word)), QString::fromUtf16(c.with)) << QString::fromUtf16(c.word).toStdString();
}

TEST(ControlChars, ControlCharactersAndLineSeparatorsAreFound) {
    // The second expectation includes the first: every control character counts in both searches,
    // while U+2028 and U+2029 count only in the wider one.
    struct Case {
        QString text;
        bool control, controlOrSeparator;
    };
    const Case cases[] = {
        {QStringLiteral("00123 가나"), false, false},
        {QStringLiteral("001\n23"), true, true},
        {QStringLiteral("\x1b[31m"), true, true},
        {QString::fromUtf16(u"a\u0085b"), true, true},   // C1
        {QString::fromUtf16(u"a\u007fb"), true, true},   // DEL
        {QString::fromUtf16(u"a\u2028b"), false, true},  // line separator
        {QString::fromUtf16(u"a\u2029b"), false, true},  // paragraph separator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasControlCharacter(c.text), c.control) << c.text.toStdString();
        EXPECT_EQ(hasControlOrLineSeparator(c.text), c.controlOrSeparator) << c.text.toStdString();
    }
}
