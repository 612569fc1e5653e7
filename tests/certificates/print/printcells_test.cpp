// The value helpers of the print cells, as tables: what each printed form asks of a value.
#include <gtest/gtest.h>

#include <functional>

#include "PrintCells.h"
#include "PrintSheet.h"
#include "core/setup/SetupValues.h"

using namespace qel;
using namespace qel::cert;

namespace {

// One row of a table: a label, the call under test and the text it must give. The call is wrapped,
// so a helper runs only when run() reaches its row and its result is compared next to its label.
struct Case {
    const char* what;
    // A fixed QString result lets lambdas of different expressions, such as a helper's text with a
    // character added, share one table.
    std::function<QString()> got;
    QString want;
};

// Every row fails at this one place in the source, so the label is what tells the rows apart.
// EXPECT, not ASSERT, lets the rows after a failing one still run.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.got(), c.want) << c.what;
}

// Reads up to the terminating zero, so a literal with a zero inside would be cut there.
QString s(const char16_t* t) { return QString::fromUtf16(t); }

}  // namespace

// The two helpers differ in how they treat a value that runs out. shapeText stops at the first
// place it cannot fill but still writes the sign before it: "2026" in "####-####" gives "2026-".
// maskShown always shows the whole mask, filling from the left with "_" for the rest, so "9"
// becomes "9_시 __분" and not "_9시". A value already as long as its mask keeps its positions, and
// its blanks turn into prompts.
TEST(PrintValues, PicturesAndMasksAsTheUserSeesThem) {
    run({
        {"number", [] { return shapeText(s(u"20260001"), s(u"####-####")); }, s(u"2026-0001")},
        {"registration number", [] { return shapeText(s(u"7503201123455"), s(u"&&&&&&-&&&&&&&")); }, s(u"750320-1123455")},
        {"short value: the picture stops where the value does", [] { return shapeText(s(u"2026"), s(u"####-####")); }, s(u"2026-")},
        {"longer value: the rest follows", [] { return shapeText(s(u"1234567890"), s(u"####-####")); }, s(u"1234-567890")},
        {"empty value", [] { return shapeText({}, s(u"####-##-##")); }, QString()},
        {"mask filled", [] { return maskShown(s(u"0930"), s(u"##시 ##분")); }, s(u"09시 30분")},
        {"mask partly typed: prompts where nothing was typed", [] { return maskShown(s(u"9"), s(u"##시 ##분")); }, s(u"9_시 __분")},
        {"mask empty", [] { return maskShown({}, s(u"####년##월##일")); }, s(u"____년__월__일")},
        {"mask given as shown, a gap inside", [] { return maskShown(s(u"2024년  월05일"), s(u"####년##월##일")); }, s(u"2024년__월05일")},
        {"weeks", [] { return maskShown(s(u"38"), s(u"###주")); }, s(u"38_주")},
        {"no mask", [] { return maskShown(s(u"그대로"), {}); }, s(u"그대로")},
    });
}

// The chosen number is compared with the number of each caption, counted from 0 unless a first
// number is given; -1 matches none, so all marks stay open.
TEST(PrintValues, TicksAndOptionLines) {
    run({
        {"ticked box", [] { return mark(true) + s(u"임상적추정"); }, s(u"■임상적추정")},
        {"box not ticked", [] { return mark(false) + s(u"최종  진단"); }, s(u"□최종  진단")},
        {"[V] style", [] { return mark(true, s(u"[V]"), s(u"[ ]")) + mark(false, s(u"[V]"), s(u"[ ]")); }, s(u"[V][ ]")},
        {"first chosen", [] { return optionLine(0, {s(u"1.입원"), s(u"2.외래")}); }, s(u"● 1.입원   ○ 2.외래")},
        {"second chosen", [] { return optionLine(1, {s(u"1.입원"), s(u"2.외래")}); }, s(u"○ 1.입원   ● 2.외래")},
        {"none chosen", [] { return optionLine(-1, {s(u"1.입원"), s(u"2.외래")}); }, s(u"○ 1.입원   ○ 2.외래")},
        {"buttons 7 and 8 of a group, marks right before the captions", [] {
             // Captions are numbered from 7 here, so 8 picks the second one. The arguments after
             // the 7 replace the separator and both marks; the default marks carry a blank behind
             // them, these do not.
             return optionLine(8, {s(u"병사"), s(u"외인사")}, 7, s(u"  "), s(u"●"), s(u"○"));
         },
         s(u"○병사  ●외인사")},
        {"a run of buttons 7 and 8, each mark after two blanks, no separator", [] { return optionRun(8, {s(u"①병사"), s(u"②외인사")}, 7); },
         s(u"  ○①병사  ●②외인사")},
        {"a run, none chosen", [] { return optionRun(-1, {s(u"①주택내")}); }, s(u"  ○①주택내")},
    });
}

// Year, month and day are taken from the digits by position, with or without dashes. A part
// without digits leaves its word standing, so "197503" ends in " 일", but a wholly empty value
// gives nothing at all rather than the bare words.
TEST(PrintValues, DatesInWords) {
    run({
        {"date box", [] { return dateWords(s(u"2026-03-05"), s(u"YYYY년 MM월 DD일")); }, s(u"2026년 03월 05일")},
        {"eight digits", [] { return dateWords(s(u"20260305"), s(u" YYYY년 MM월 DD일")); }, s(u" 2026년 03월 05일")},
        {"the picture's own words stay", [] { return dateWords(s(u"2006-03-01"), s(u"YYYY년 MM월 DD일부터")); }, s(u"2006년 03월 01일부터")},
        {"day first", [] { return dateWords(s(u"2026-03-05"), s(u"DD-MM-YYYY")); }, s(u"05-03-2026")},
        {"a partial date prints partially", [] { return dateWords(s(u"197503"), s(u"YYYY년 MM월 DD일")); }, s(u"1975년 03월 일")},
        {"empty", [] { return dateWords({}, s(u"YYYY년 MM월 DD일")); }, QString()},
    });
    // The calendar is checked, not just the shape: 29 February passes in 2024, a leap year, and
    // fails in 2023. Empty text is no date here, although dateWords accepts it.
    EXPECT_TRUE(isDateText(s(u"2024-02-29")));
    EXPECT_TRUE(isDateText(s(u"20240229")));
    EXPECT_FALSE(isDateText(s(u"2023-02-29")));
    EXPECT_FALSE(isDateText(s(u"2024-13-01")));
    EXPECT_FALSE(isDateText({}));
}

// Odd means male and even female, with 0 counted as even. The dash is skipped before counting,
// otherwise "750320-2123455" would have the dash in seventh place. Without a digit there the
// fallback is returned, "남.여" unless the caller passes another.
TEST(PrintValues, SexFromTheSeventhDigit) {
    run({
        {"1", [] { return sexOnPrint(s(u"7503201123455")); }, s(u"남")},
        {"2", [] { return sexOnPrint(s(u"7503202123455")); }, s(u"여")},
        {"3 (born 2000s)", [] { return sexOnPrint(s(u"0503203123455")); }, s(u"남")},
        {"4", [] { return sexOnPrint(s(u"0503204123455")); }, s(u"여")},
        {"9 (born 1800s)", [] { return sexOnPrint(s(u"9503209123455")); }, s(u"남")},
        {"0", [] { return sexOnPrint(s(u"9503200123455")); }, s(u"여")},
        {"with its dash", [] { return sexOnPrint(s(u"750320-2123455")); }, s(u"여")},
        {"no seventh digit: the form's word", [] { return sexOnPrint(s(u"750320")); }, s(u"남.여")},
        {"a letter in its place", [] { return sexOnPrint(s(u"750320X123455")); }, s(u"남.여")},
        {"empty, another fallback", [] { return sexOnPrint({}, QString()); }, QString()},
    });
}

// centredIn counts bytes, two for a Hangul syllable, and puts blanks only in front: half of what
// is left of the width, with halves rounded to the even number. "가" in 12 leaves 10, so five
// blanks; seven syllables are 14 bytes and get none. The "|" in the first row makes the trailing
// blanks of padTo visible in a failure.
TEST(PrintValues, PaddingAlignmentAndSpacing) {
    run({
        {"a code padded to 8", [] { return padTo(s(u"S72.0"), 8) + u'|'; }, s(u"S72.0   |")},
        {"a longer code cut to 8", [] { return padTo(s(u"S72.00123X"), 8); }, s(u"S72.0012")},
        {"right-aligned in 3", [] { return rightAligned(s(u"5"), 3); }, s(u"  5")},
        {"right-aligned, longer: its last characters", [] { return rightAligned(s(u"12345"), 4); }, s(u"2345")},
        {"right-aligned whole in 3", [] { return rightAlignedWhole(s(u"5"), 3); }, s(u"  5")},
        {"right-aligned whole, longer: never cut", [] { return rightAlignedWhole(s(u"12345"), 4); }, s(u"12345")},
        {"indented by two", [] { return indented(s(u"의료급여"), 2); }, s(u"  의료급여")},
        {"centred: one byte after six blanks (5.5 to the even 6)", [] { return centredIn(s(u"A"), 12); }, s(u"      A")},
        {"centred: two bytes after five", [] { return centredIn(s(u"가"), 12); }, s(u"     가")},
        {"centred: three bytes after four (4.5 to the even 4)", [] { return centredIn(s(u"ABC"), 12); }, s(u"    ABC")},
        {"centred: eleven bytes after none (0.5 to 0)", [] { return centredIn(s(u"ABCDEFGHIJK"), 12); }, s(u"ABCDEFGHIJK")},
        {"centred: too wide", [] { return centredIn(s(u"가나다라마바사"), 12); }, s(u"가나다라마바사")},
        {"spaced out", [] { return spacedOut(s(u"한빛의원")); }, s(u"한 빛 의 원 ")},
        {"chart number of six: the dash at the end", [] { return dashAfter(s(u"000123"), 6); }, s(u"000123-")},
        {"longer chart number", [] { return dashAfter(s(u"12345678"), 6); }, s(u"123456-78")},
    });
}

TEST(PrintValues, CellsReadTheValuesAndTheContextTrimmed) {
    SheetValues v;
    v.set(Ref::mask(1), QStringLiteral("20260007"));
    v.set(Ref::text(0), QStringLiteral("  홍길동 "));
    v.set(Ref::cell(1, 2, 1), QStringLiteral(" 둘째 줄"));
    PrintContext c;
    // A block of a single line, so that index 3 below asks beyond its end.
    c.clinic = {QStringLiteral("의 료  기 관 : 1  한빛의원")};
    v.set(Ref::mask(0), QStringLiteral("000123"));
    v.set(Ref::mask(2), QStringLiteral("7503201123455"));
    // The blanks around these settings are there to be trimmed by the cells that read them.
    Setup_Value[8] = QStringLiteral(" 서울특별시 중구 ");
    Setup_Value[10] = QStringLiteral("02-123-4567 ");
    Setup_Value[355] = QStringLiteral("02-123-4568");
    // Text 9 and mask 3 are never set and stand for absent controls. An indent is added after the
    // trimming in indentedCell, but in front of the untouched text in typedCell: " 둘째 줄" with one
    // blank more starts with two.
    const struct {
        PrintCell cell;
        QString want;
    } cases[] = {
        {textCell(3, 6, Ref::text(0)), QStringLiteral("홍길동")},
        {textCell(3, 17, Ref::cell(1, 2, 1)), QStringLiteral("둘째 줄")},
        {textCell(3, 7, Ref::text(9)), QString()},  // a control the values do not hold prints empty
        {shapedCell(3, 4, Ref::mask(1), QStringLiteral("####-####")), QStringLiteral("2026-0007")},
        {clinicCell(3, 38, 0), QStringLiteral("의 료  기 관 : 1  한빛의원")},
        {clinicCell(3, 44, 3), QString()},  // a block of one line
        {setupCell(3, 45, 8), QStringLiteral("서울특별시 중구")},
        {indentedCell(3, 8, Ref::text(0), 2), QStringLiteral("  홍길동")},
        {indentedCell(3, 8, Ref::text(9), 1), QStringLiteral(" ")},
        {typedCell(3, 9, Ref::text(0)), QStringLiteral("  홍길동 ")},  // as typed, blanks included
        {typedCell(3, 9, Ref::cell(1, 2, 1), 1), QStringLiteral("  둘째 줄")},
        {dashedCell(3, 10, Ref::mask(0), 6), QStringLiteral("000123-")},
        {dashedCell(3, 10, Ref::mask(2), 6, 1), QStringLiteral(" 750320-1123455")},
        {dashedCell(3, 10, Ref::mask(1), 4, 2), QStringLiteral("  2026-0007")},
        {dashedCell(3, 10, Ref::mask(3), 6, 1), QStringLiteral(" -")},  // an empty box: its dash alone
        {{3, 11, [](const SheetValues& w, const PrintContext&) { return inBrackets(w, Ref::text(0)) + inBrackets(w, Ref::text(9)); }},
         QStringLiteral("(홍길동)()")},
        {{3, 12, [](const SheetValues&, const PrintContext& d) { return d.phoneAndFax(); }}, QStringLiteral("02-123-4567, 02-123-4568")},
    };
    // The value function is called directly, without a sheet, so the column and row serve only to
    // name a failing case.
    for (const auto& k : cases) EXPECT_EQ(k.cell.value(v, c), k.want) << k.cell.col << "," << k.cell.row;
    // Setup_Value outlives this test, so the entries are emptied again for the tests that run
    // after it.
    Setup_Value[8].clear();
    Setup_Value[10].clear();
    Setup_Value[355].clear();
}

// A text written at print time takes its look over its run of cells; what the look leaves at its defaults stays as
// designed.
TEST(PrintSheet, TextsWrittenAcrossTheirCellsInTheirLook) {
    sheet::Sheet s(10, 20);
    // Gives the cell a look that differs from a plain one beforehand, so that the checks on it can
    // show what a look of a size alone leaves untouched.
    s.setFont(5, 3, QStringLiteral("굴림체"), 9, 1, 1);
    // The closing 4 is the last column, not a count: columns 2 to 4 make the span of three checked
    // below.
    writeAcross(s, 2, 3, QStringLiteral("Tb Skin Test :"), {QStringLiteral("Arial"), 12, 1, 1, true}, 4);
    // No last column is given, so this call joins no cells.
    lookAcross(s, 5, 3, {.size = 11});
    const sheet::CellFormat* a = s.formatOf(2, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s.text(2, 3), QStringLiteral("Tb Skin Test :"));
    EXPECT_EQ(a->fontName, QStringLiteral("Arial"));
    EXPECT_EQ(a->fontSize, 12);
    EXPECT_EQ(a->bold, 1);
    EXPECT_EQ(a->italic, 1);
    EXPECT_EQ(a->hAlign, sheet::HAlign::Left);
    // Asked at column 3, inside the run, the sheet answers with the span that begins at column 2.
    const sheet::Span* span = s.spanAt(3, 3);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->col, 2);
    EXPECT_EQ(span->cols, 3);
    // a look of a size alone keeps the cell's typeface, weight and slant, and spans nothing
    const sheet::CellFormat* b = s.formatOf(5, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->fontName, QStringLiteral("굴림체"));
    EXPECT_EQ(b->fontSize, 11);
    EXPECT_EQ(b->bold, 1);
    EXPECT_EQ(b->italic, 1);
    EXPECT_NE(b->hAlign, sheet::HAlign::Left);
    EXPECT_EQ(s.spanAt(5, 3), nullptr);
}
