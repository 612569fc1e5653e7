// The field-map codec: every conversion both ways with its edge values, the refusals and the field widths.
#include <gtest/gtest.h>

#include <QDate>

#include <functional>

#include "CertificateStore.h"
#include "FieldMap.h"
#include "StoreFixture.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"

using namespace qel;
using namespace qel::cert;

namespace {

// Read once at program start. It has the form the codec must write for Conv::Today and must load
// for a blank field flagged BlankLoadsToday.
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
// The control character U+001F, which does not occur in ordinary typed text. A disease line needs
// it when the code is longer than the padded width: with lo = 6, "I10" is padded to six characters
// and the name follows directly, but "S83.50+" has seven, so a cut at six would split the code.
constexpr char16_t kSep[] = u"\x1f";

using Screen = std::function<void(SheetValues&)>;

// One column of a record. The type of `value` is part of the expectation: a string literal demands
// a text value, a plain number a non-text one.
struct Stored {
    const char* field;
    QVariant value;
};

// One conversion with its screen side and its stored side. A case with `screen` is checked in both
// directions; one without it covers values that the codec reads but that the test does not ask it
// to write. Such a case must give `back`, because with both empty the test would call an empty
// std::function, which throws.
struct CodecCase {
    const char* name;
    FieldMap map;
    Screen screen;               // the values saved (none: a load-only case)
    std::vector<Stored> stored;  // the fields encoded from `screen`, or the row a load-only case reads
    // Needed where saving loses a distinction. An empty Number box is stored as 0 and loads as
    // "0"; a SecondTruth group with nothing chosen is stored as 0 and loads with its first button
    // chosen.
    Screen back = {};            // what the stored row loads as (none: `screen` itself)
};

// GoogleTest finds this overload through the argument's type and prints the case name in failures;
// without it the struct would be shown as raw bytes.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

// Fills the four members that each entry needs and leaves the others, such as lo, hi, ref2 and
// word, at their defaults. The label is the same for all, so a test that checks labels has to set
// its own.
FieldMapEntry entry(const char* field, Ref ref, Conv conv) { return {field, ref, conv, u"칸"}; }

// Takes the entry by value, lets `change` edit that copy and returns it, so a case can set the
// rarer members inside one expression.
template <class F>
FieldMapEntry with(FieldMapEntry e, F&& change) {
    change(e);
    return e;
}

// Makes a screen action that sets the given boxes in list order. Texts are given as typed, blanks
// included: "  HONG GILDONG JR " trims to 15 characters, and Split over 12-byte fields stores
// "HONG GILDONG" and " JR", with the inner blank kept, then one blank in each unused field.
Screen texts(std::vector<std::pair<Ref, QString>> v) {
    // The list is captured by copy because the action runs long after the call that made it has
    // returned.
    return [v](SheetValues& s) {
        for (const auto& [r, t] : v) s.set(r, t);
    };
}
// Position -1 means that no button is chosen. The stored number depends on the conversion:
// position 2 is 9 for OptionIndex with lo = 7 and "3" for OptionCode with lo = 1. No choice is -1
// for OptionIndex when lo is 0, but 0 when lo is 7, since 0 then lies outside the range.
Screen choose(int group, int position) { return [=](SheetValues& s) { s.choose(group, position); }; }
// Sets a check box and, for UnknownOr and Suffix, the text box that shares its field. A tick is
// stored as -1 by CheckTruth, as 1 by Check01 and as the text "1" by CheckText; reading back,
// CheckTruth accepts 2 as ticked, while Check01 takes -1 as unticked.
Screen tick(int check, bool on, std::vector<std::pair<Ref, QString>> v = {}) {
    return [=](SheetValues& s) {
        s.check(check, on);
        texts(v)(s);
    };
}

// Matches fields by name, so the order in which the codec gives them does not matter.
void expectStored(const FieldValues& got, const std::vector<Stored>& want) {
    for (const Stored& w : want) {
        const auto it = std::find_if(got.begin(), got.end(), [&](const FieldValue& v) { return v.field == QLatin1String(w.field); });
        // Fatal, because the lines below dereference `it`.
        ASSERT_NE(it, got.end()) << w.field;
        if (w.value.typeId() == QMetaType::QString) {
            // The type is compared apart from the content, since toString() would make the number
            // 3 and the text "3" look equal.
            EXPECT_EQ(it->value.typeId(), QMetaType::QString) << w.field;
            EXPECT_EQ(it->value.toString().toStdString(), w.value.toString().toStdString()) << w.field;
        } else {
            // Any type but text is accepted and the values are compared as 64-bit integers, so the
            // codec is free in its choice of integer width.
            EXPECT_NE(it->value.typeId(), QMetaType::QString) << w.field;
            EXPECT_EQ(it->value.toLongLong(), w.value.toLongLong()) << w.field;
        }
    }
    // The loop finds only missing or wrong fields; the size catches a field that was written
    // without being expected.
    EXPECT_EQ(got.size(), want.size());
}

const Ref T0 = Ref::text(0), T1 = Ref::text(1), M2 = Ref::mask(2), G0 = Ref::options(0);

// Gives each conversion case the same column definitions and the same setup value, whatever ran
// before it.
class CodecTest : public ::testing::TestWithParam<CodecCase> {
protected:
    void SetUp() override {
        // Comes before DiagnoseColumns is built in the test body; the other tests here keep the
        // same order.
        Reload_DbSpread();
        // The entry with setup = 3 loads this text when its field is blank. Setup_Value is global,
        // so TearDown empties the slot again to keep the value out of later tests.
        Setup_Value[3] = QStringLiteral("12345");
    }
    void TearDown() override { Setup_Value[3].clear(); }
};

}  // namespace

// Checks saving and loading as two separate halves joined by `stored`: the screen must encode to
// it, and it must decode to the expected screen.
TEST_P(CodecTest, SavesAndLoadsBack) {
    const CodecCase& c = GetParam();
    const DiagnoseColumns columns;
    SheetValues screen;
    if (c.screen) {
        c.screen(screen);
        FieldValues got;
        const Refusal r = encodeFields(c.map, screen, columns, got);
        // A Refusal that tests true carries the error. The assertion is fatal because the fields
        // of a refused save are not worth comparing.
        ASSERT_FALSE(r) << r.error.description.toStdString();
        expectStored(got, c.stored);
    }
    // The row is built from the expected fields and not from `got`, so an error in encoding cannot
    // be cancelled out by a matching error in decoding, and load-only cases take the same path.
    FieldRow row;
    for (const Stored& s : c.stored) row.set(QString::fromLatin1(s.field), s.value);
    SheetValues loaded;
    decodeFields(c.map, row, loaded);
    // Runs `back` if the case has one, otherwise `screen`. The typed " 홍길동 " needs no `back`
    // although it loads without its outer blanks, because expectHolds compares texts trimmed.
    SheetValues expected;
    (c.back ? c.back : c.screen)(expected);
    qel::testing::expectHolds(loaded, expected);
    // expectHolds does not see additional values in `loaded`; this does. The SaveOnly case depends
    // on it: its `back` sets nothing, so a decoder that filled the box would pass without this
    // line.
    EXPECT_EQ(loaded.touched(), expected.touched());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Conversions, CodecTest, ::testing::Values(
    CodecCase{"text_trimmed", {entry("tt1", T0, Conv::Text)}, texts({{T0, QStringLiteral(" 홍길동 ")}}), {{"tt1", QStringLiteral("홍길동")}}},
    CodecCase{"text_empty_is_one_blank", {entry("tt1", T0, Conv::Text)}, texts({{T0, QString()}}), {{"tt1", QStringLiteral(" ")}}},
    CodecCase{"text_blank_loads_setup_default", {with(entry("tt49", T0, Conv::Text), [](auto& e) { e.setup = 3; })}, nullptr,
              {{"tt49", QStringLiteral(" ")}}, texts({{T0, QStringLiteral("12345")}})},
    CodecCase{"text_blank_loads_today", {with(entry("tt3", Ref::date(2), Conv::Text), [](auto& e) { e.flags = BlankLoadsToday; })}, nullptr,
              {{"tt3", QStringLiteral(" ")}}, texts({{Ref::date(2), kToday}})},
    CodecCase{"text_save_only_is_not_loaded", {with(entry("tt1", T0, Conv::Text), [](auto& e) { e.flags = SaveOnly; })},
              texts({{T0, QStringLiteral("이름")}}), {{"tt1", QStringLiteral("이름")}}, [](SheetValues&) {}},
    CodecCase{"keep_empty", {entry("tt23", T0, Conv::TextKeepEmpty)}, texts({{T0, QStringLiteral("  ")}}), {{"tt23", QString()}}},
    CodecCase{"birth_date_shaped", {entry("tt44", Ref::mask(4), Conv::BirthDate)}, texts({{Ref::mask(4), QStringLiteral("19850107")}}),
              {{"tt44", QStringLiteral("1985-01-07")}}},
    CodecCase{"birth_date_partial_as_typed", {entry("tt44", Ref::mask(4), Conv::BirthDate)}, texts({{Ref::mask(4), QStringLiteral("1985")}}),
              {{"tt44", QStringLiteral("1985")}}},
    CodecCase{"number", {entry("tn9", Ref::mask(3), Conv::Number)}, texts({{Ref::mask(3), QStringLiteral("42")}}), {{"tn9", 42}}},
    CodecCase{"number_empty_box_is_0", {entry("tn9", Ref::mask(3), Conv::Number)}, texts({{Ref::mask(3), QString()}}), {{"tn9", 0}},
              texts({{Ref::mask(3), QStringLiteral("0")}})},
    CodecCase{"pair_first", {entry("tn1", G0, Conv::Pair)}, choose(0, 0), {{"tn1", 1}}},
    CodecCase{"pair_second", {entry("tn1", G0, Conv::Pair)}, choose(0, 1), {{"tn1", 2}}},
    CodecCase{"pair_none", {entry("tn1", G0, Conv::Pair)}, choose(0, -1), {{"tn1", 0}}},
    CodecCase{"pair_other_value_clears", {entry("tn1", G0, Conv::Pair)}, nullptr, {{"tn1", 3}}, choose(0, -1)},
    CodecCase{"second_truth_chosen", {entry("tn10", G0, Conv::SecondTruth)}, choose(0, 1), {{"tn10", -1}}},
    CodecCase{"second_truth_first", {entry("tn10", G0, Conv::SecondTruth)}, choose(0, 0), {{"tn10", 0}}},
    CodecCase{"second_truth_none_saves_first", {entry("tn10", G0, Conv::SecondTruth)}, choose(0, -1), {{"tn10", 0}}, choose(0, 0)},
    CodecCase{"second_truth_any_nonzero", {entry("tn10", G0, Conv::SecondTruth)}, nullptr, {{"tn10", 1}}, choose(0, 1)},
    CodecCase{"index_from_0_button_0", {with(entry("tn1", G0, Conv::OptionIndex), [](auto& e) { e.hi = 6; })}, choose(0, 0), {{"tn1", 0}}},
    CodecCase{"index_from_0_last", {with(entry("tn1", G0, Conv::OptionIndex), [](auto& e) { e.hi = 6; })}, choose(0, 6), {{"tn1", 6}}},
    CodecCase{"index_from_0_none_is_minus_1", {with(entry("tn1", G0, Conv::OptionIndex), [](auto& e) { e.hi = 6; })}, choose(0, -1),
              {{"tn1", -1}}},
    CodecCase{"index_out_of_range_clears", {with(entry("tn1", G0, Conv::OptionIndex), [](auto& e) { e.hi = 6; })}, nullptr, {{"tn1", 7}},
              choose(0, -1)},
    CodecCase{"index_from_7", {with(entry("tn2", G0, Conv::OptionIndex), [](auto& e) { e.lo = 7; e.hi = 9; })}, choose(0, 2), {{"tn2", 9}}},
    CodecCase{"index_from_7_none_is_0", {with(entry("tn2", G0, Conv::OptionIndex), [](auto& e) { e.lo = 7; e.hi = 9; })}, choose(0, -1),
              {{"tn2", 0}}},
    CodecCase{"index_from_7_reads_6_as_none", {with(entry("tn2", G0, Conv::OptionIndex), [](auto& e) { e.lo = 7; e.hi = 9; })}, nullptr,
              {{"tn2", 6}}, choose(0, -1)},
    CodecCase{"flags_second", {entry("tn1", G0, Conv::OptionFlag), with(entry("tn2", G0, Conv::OptionFlag), [](auto& e) { e.lo = 1; })},
              choose(0, 1), {{"tn1", 0}, {"tn2", 1}}},
    CodecCase{"flags_none_leave_the_group", {entry("tn1", G0, Conv::OptionFlag), with(entry("tn2", G0, Conv::OptionFlag), [](auto& e) { e.lo = 1; })},
              choose(0, -1), {{"tn1", 0}, {"tn2", 0}}, [](SheetValues&) {}},
    CodecCase{"flags_both_set_the_later_wins", {entry("tn1", G0, Conv::OptionFlag), with(entry("tn2", G0, Conv::OptionFlag), [](auto& e) { e.lo = 1; })},
              nullptr, {{"tn1", 1}, {"tn2", 1}}, choose(0, 1)},
    CodecCase{"code", {with(entry("tt18", G0, Conv::OptionCode), [](auto& e) { e.lo = 1; e.hi = 3; })}, choose(0, 2), {{"tt18", QStringLiteral("3")}}},
    CodecCase{"code_none_is_blank", {with(entry("tt18", G0, Conv::OptionCode), [](auto& e) { e.lo = 1; e.hi = 3; })}, choose(0, -1),
              {{"tt18", QStringLiteral(" ")}}},
    CodecCase{"code_unknown_clears", {with(entry("tt18", G0, Conv::OptionCode), [](auto& e) { e.lo = 1; e.hi = 3; })}, nullptr,
              {{"tt18", QStringLiteral("4")}}, choose(0, -1)},
    CodecCase{"code_other_with_its_text", {with(entry("tt17", G0, Conv::OptionCode), [](auto& e) { e.lo = 1; e.hi = 6; e.ref2 = T1; }),
                                           entry("tt29", T1, Conv::Text)},
              [](SheetValues& s) { s.choose(0, 5); s.set(T1, QStringLiteral("낙상")); }, {{"tt17", QStringLiteral("6")}, {"tt29", QStringLiteral("낙상")}}},
    CodecCase{"code_older_free_text", {with(entry("tt17", G0, Conv::OptionCode), [](auto& e) { e.lo = 1; e.hi = 6; e.ref2 = T1; }),
                                       entry("tt29", T1, Conv::Text)},
              nullptr, {{"tt17", QStringLiteral("벌에 쏘임")}, {"tt29", QStringLiteral(" ")}},
              [](SheetValues& s) { s.set(T1, QStringLiteral("벌에 쏘임")); s.choose(0, 5); }},
    CodecCase{"combo_last", {with(entry("tn3", Ref::combo(0), Conv::ComboIndex), [](auto& e) { e.hi = 24; })},
              [](SheetValues& s) { s.setPosition(0, 24); }, {{"tn3", 24}}},
    CodecCase{"combo_none", {with(entry("tn3", Ref::combo(0), Conv::ComboIndex), [](auto& e) { e.hi = 24; })},
              [](SheetValues& s) { s.setPosition(0, -1); }, {{"tn3", -1}}},
    CodecCase{"combo_outside_clears", {with(entry("tn3", Ref::combo(0), Conv::ComboIndex), [](auto& e) { e.hi = 24; })}, nullptr,
              {{"tn3", 25}}, [](SheetValues& s) { s.setPosition(0, -1); }},
    CodecCase{"tick_truth", {entry("tn1", Ref::check(0), Conv::CheckTruth)}, tick(0, true), {{"tn1", -1}}},
    CodecCase{"tick_truth_off", {entry("tn1", Ref::check(0), Conv::CheckTruth)}, tick(0, false), {{"tn1", 0}}},
    CodecCase{"tick_truth_reads_any_nonzero", {entry("tn1", Ref::check(0), Conv::CheckTruth)}, nullptr, {{"tn1", 2}}, tick(0, true)},
    CodecCase{"tick_01", {entry("tn1", Ref::check(0), Conv::Check01)}, tick(0, true), {{"tn1", 1}}},
    CodecCase{"tick_01_reads_minus_1_unticked", {entry("tn1", Ref::check(0), Conv::Check01)}, nullptr, {{"tn1", -1}}, tick(0, false)},
    CodecCase{"tick_text", {entry("tt1", Ref::check(1), Conv::CheckText)}, tick(1, true), {{"tt1", QStringLiteral("1")}}},
    CodecCase{"tick_text_off", {entry("tt1", Ref::check(1), Conv::CheckText)}, tick(1, false), {{"tt1", QStringLiteral("0")}}},
    CodecCase{"unknown_ticked", {with(entry("tt3", Ref::check(2), Conv::UnknownOr), [](auto& e) { e.ref2 = Ref::mask(3); e.word = u"미상"; e.lo = 8; })},
              tick(2, true, {{Ref::mask(3), QString()}}), {{"tt3", QStringLiteral("미상")}}},
    CodecCase{"unknown_digits", {with(entry("tt3", Ref::check(2), Conv::UnknownOr), [](auto& e) { e.ref2 = Ref::mask(3); e.word = u"미상"; e.lo = 8; })},
              tick(2, false, {{Ref::mask(3), QStringLiteral("20240101")}}), {{"tt3", QStringLiteral("20240101")}}},
    CodecCase{"unknown_ticked_empties_the_box", {with(entry("tt3", Ref::check(2), Conv::UnknownOr), [](auto& e) { e.ref2 = Ref::mask(3); e.word = u"미상"; e.lo = 8; })},
              nullptr, {{"tt3", QStringLiteral("미상")}}, tick(2, true, {{Ref::mask(3), QString()}})},
    CodecCase{"unknown_box_takes_its_part", {with(entry("tt3", Ref::check(2), Conv::UnknownOr), [](auto& e) { e.ref2 = Ref::mask(3); e.word = u"미상"; e.lo = 8; })},
              nullptr, {{"tt3", QStringLiteral("2024010199")}}, tick(2, false, {{Ref::mask(3), QStringLiteral("20240101")}})},
    CodecCase{"suffix_ticked", {with(entry("tt38", Ref::check(4), Conv::Suffix), [](auto& e) { e.ref2 = Ref::mask(4); e.word = u"추정"; })},
              tick(4, true, {{Ref::mask(4), QStringLiteral("202401011230")}}), {{"tt38", QStringLiteral("202401011230추정")}}},
    CodecCase{"suffix_not_ticked", {with(entry("tt38", Ref::check(4), Conv::Suffix), [](auto& e) { e.ref2 = Ref::mask(4); e.word = u"추정"; })},
              tick(4, false, {{Ref::mask(4), QStringLiteral("202401011230")}}), {{"tt38", QStringLiteral("202401011230")}}},
    CodecCase{"joined", {with(entry("tt33", Ref::text(5), Conv::Joined), [](auto& e) { e.ref2 = Ref::text(6); e.word = u"^"; })},
              texts({{Ref::text(5), QStringLiteral("시력 1.0")}, {Ref::text(6), QStringLiteral("청력 정상")}}), {{"tt33", QStringLiteral("시력 1.0^청력 정상")}}},
    CodecCase{"joined_both_empty", {with(entry("tt33", Ref::text(5), Conv::Joined), [](auto& e) { e.ref2 = Ref::text(6); e.word = u"^"; })},
              texts({{Ref::text(5), QString()}, {Ref::text(6), QString()}}), {{"tt33", QStringLiteral("^")}}},
    CodecCase{"joined_without_separator_is_empty", {with(entry("tt33", Ref::text(5), Conv::Joined), [](auto& e) { e.ref2 = Ref::text(6); e.word = u"^"; })},
              nullptr, {{"tt33", QStringLiteral("옛 자료")}}, texts({{Ref::text(5), QString()}, {Ref::text(6), QString()}})},
    CodecCase{"split_inner_blanks_kept", {with(entry("tt1", T0, Conv::Split), [](auto& e) { e.more = "tt6 tt7 tt8 tt9"; })},
              texts({{T0, QStringLiteral("  HONG GILDONG JR ")}}),
              {{"tt1", QStringLiteral("HONG GILDONG")}, {"tt6", QStringLiteral(" JR")}, {"tt7", QStringLiteral(" ")}, {"tt8", QStringLiteral(" ")},
               {"tt9", QStringLiteral(" ")}},
              texts({{T0, QStringLiteral("HONG GILDONG JR")}})},
    CodecCase{"split_never_halves_a_character", {with(entry("tt11", T0, Conv::Split), [](auto& e) { e.more = "tt21"; })},
              texts({{T0, QStringLiteral("A") + QString(30, u'가')}}),
              {{"tt11", QStringLiteral("A") + QString(29, u'가')}, {"tt21", QStringLiteral("가")}}},
    CodecCase{"disease_line_code_of_six", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              texts({{Ref::cell(0, 1, 1), QStringLiteral("S8350+")}, {Ref::cell(0, 1, 2), QStringLiteral("무릎 염좌")}}),
              {{"tt11", QStringLiteral("S8350+무릎 염좌")}}},
    CodecCase{"disease_line_short_code_padded", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              texts({{Ref::cell(0, 1, 1), QStringLiteral(" I10 ")}, {Ref::cell(0, 1, 2), QStringLiteral(" 본태성 고혈압 ")}}),
              {{"tt11", QStringLiteral("I10   본태성 고혈압")}},
              texts({{Ref::cell(0, 1, 1), QStringLiteral("I10")}, {Ref::cell(0, 1, 2), QStringLiteral("본태성 고혈압")}})},
    CodecCase{"disease_line_longer_code_kept_whole", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              texts({{Ref::cell(0, 1, 1), QStringLiteral("S83.50+")}, {Ref::cell(0, 1, 2), QStringLiteral("무릎 염좌")}}),
              {{"tt11", QStringLiteral("S83.50+") + QString::fromUtf16(kSep) + QStringLiteral("무릎 염좌")}}},
    CodecCase{"disease_line_empty", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              texts({{Ref::cell(0, 1, 1), QString()}, {Ref::cell(0, 1, 2), QString()}}), {{"tt11", QStringLiteral("      ")}}},
    CodecCase{"disease_line_short_code_with_the_separator", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              nullptr, {{"tt11", QStringLiteral("I10") + QString::fromUtf16(kSep) + QStringLiteral("본태성 고혈압")}},
              texts({{Ref::cell(0, 1, 1), QStringLiteral("I10")}, {Ref::cell(0, 1, 2), QStringLiteral("본태성 고혈압")}})},
    CodecCase{"disease_line_older_fixed_width", {with(entry("tt11", Ref::cell(0, 1, 1), Conv::DiseaseLine), [](auto& e) { e.ref2 = Ref::cell(0, 1, 2); e.word = kSep; e.lo = 6; })},
              nullptr, {{"tt11", QStringLiteral("J069  급성 상기도 감염")}},
              texts({{Ref::cell(0, 1, 1), QStringLiteral("J069")}, {Ref::cell(0, 1, 2), QStringLiteral("급성 상기도 감염")}})},
    CodecCase{"short_copy_beside_the_whole", {entry("tt31", Ref::text(4), Conv::Text), with(entry("tt2", Ref::text(4), Conv::ShortCopy), [](auto& e) { e.more = "tt31"; })},
              texts({{Ref::text(4), QStringLiteral("서울대학교병원 본원")}}),
              {{"tt31", QStringLiteral("서울대학교병원 본원")}, {"tt2", QStringLiteral("서울대학교병")}}},
    CodecCase{"short_copy_read_from_an_older_record", {entry("tt31", Ref::text(4), Conv::Text), with(entry("tt2", Ref::text(4), Conv::ShortCopy), [](auto& e) { e.more = "tt31"; })},
              nullptr, {{"tt31", QStringLiteral(" ")}, {"tt2", QStringLiteral("서울대학교병")}}, texts({{Ref::text(4), QStringLiteral("서울대학교병")}})},
    CodecCase{"constant_and_today", {with(entry("tn5", T0, Conv::Constant), [](auto& e) { e.word = u"0"; }), entry("tt43", T0, Conv::Today)},
              [](SheetValues&) {}, {{"tn5", 0}, {"tt43", kToday}}},
    CodecCase{"custom", {with(entry("tt32", T0, Conv::Custom), [](auto& e) {
                  // The two functions must undo each other: saving puts "^^" before the text, so
                  // "3" becomes "^^3", and loading drops the first two characters again.
                  e.custom = {[](const SheetValues& v) { return QStringLiteral("^^") + v.text(T0); },
                              [](const QString& s, SheetValues& v) { v.set(T0, s.mid(2)); }};
              })},
              texts({{T0, QStringLiteral("3")}}), {{"tt32", QStringLiteral("^^3")}}}
), qel::testing::caseName<CodecCase>);
// clang-format on

struct RefusalCase {
    // One input that the codec must turn down, with the error number it must give. Lengths count
    // bytes, two for a Hangul syllable: "가나다라마바A" is 6 * 2 + 1 = 13 for the 12 bytes of tt1, and
    // 25 letters are one too many for tt1 and tt6 together.
    const char* name;
    // Its label is replaced in the test, so the cases need not set one.
    FieldMapEntry entry;
    Screen screen;
    int error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Needs no fixture state: the refusal cases do not read Setup_Value.
class CodecRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Follows a refusal from the codec to the message for the user: the error number and the label
// must be right, and the message must open with that label.
TEST_P(CodecRefusalTest, RefusesNamingTheValueAndGivesNothing) {
    Reload_DbSpread();
    const RefusalCase& c = GetParam();
    SheetValues v;
    c.screen(v);
    FieldValues got;
    FieldMapEntry named = c.entry;
    // Differs from the label that entry() gives the other field, so the check below can tell which
    // of the two was blamed.
    named.label = u"수진자 성명";
    // An acceptable field stands first: its box is empty, which Text allows. The refusal therefore
    // has to come from the second entry and carry that entry's label, not simply the first one in
    // the map.
    const Refusal r = encodeFields({entry("tt10", Ref::mask(0), Conv::Text), named}, v, DiagnoseColumns(), got);
    EXPECT_EQ(r.error.number, c.error);
    EXPECT_EQ(r.label, QStringLiteral("수진자 성명"));
    // Carries the error and the label over by hand, so that refusalMessage is tested without a
    // database or a store.
    SaveResult result;
    result.error = r.error;
    result.refused = r.label;
    EXPECT_TRUE(refusalMessage(result).startsWith(QStringLiteral("수진자 성명"))) << refusalMessage(result).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, CodecRefusalTest, ::testing::Values(
    RefusalCase{"text_one_byte_too_long", entry("tt1", T0, Conv::Text), texts({{T0, QStringLiteral("가나다라마바A")}}), db::kFieldTooSmall},
    RefusalCase{"number_out_of_range", entry("tn9", T0, Conv::Number), texts({{T0, QStringLiteral("40000")}}), db::kNumericOverflow},
    RefusalCase{"split_over_all_pieces", with(entry("tt1", T0, Conv::Split), [](auto& e) { e.more = "tt6"; }),
                texts({{T0, QString(25, u'A')}}), db::kFieldTooSmall},
    RefusalCase{"separator_typed", with(entry("tt33", T0, Conv::Joined), [](auto& e) { e.ref2 = T1; e.word = u"^"; }),
                texts({{T0, QStringLiteral("a^b")}}), db::kInvalidArgument},
    RefusalCase{"separator_typed_into_a_custom_entrys_box", with(entry("tt32", Ref::options(0), Conv::Custom), [](auto& e) {
                    // ref2 and word tell the codec which box to search for the separator. It
                    // cannot judge by the saved text, which has carets of its own: "2^년" would
                    // give "^^4^2^년", where the typed caret looks like one more separator.
                    e.ref2 = T1;
                    e.word = u"^";
                    // Only the saving half is set, because this test never decodes.
                    e.custom.save = [](const SheetValues& v) { return QStringLiteral("^^4^") + v.text(T1); };
                }),
                texts({{T1, QStringLiteral("2^년")}}), db::kInvalidArgument},
    RefusalCase{"disease_line_over_its_field", with(entry("tt11", T0, Conv::DiseaseLine), [](auto& e) { e.ref2 = T1; e.word = kSep; }),
                texts({{T0, QStringLiteral("S8350+")}, {T1, QString(27, u'가')}}), db::kFieldTooSmall},
    RefusalCase{"disease_line_padded_over_its_field", with(entry("tt11", T0, Conv::DiseaseLine), [](auto& e) { e.ref2 = T1; e.word = kSep; e.lo = 6; }),
                texts({{T0, QStringLiteral("I10")}, {T1, QString(28, u'가')}}), db::kFieldTooSmall}
), qel::testing::caseName<RefusalCase>);
// clang-format on

TEST(CodecLimits, EachControlHoldsWhatItsFieldHolds) {
    Reload_DbSpread();
    // Covers the ways in which a limit differs from the plain width of one field: several fields
    // behind one box, a limit set by the entry, characters taken up by a separator, a suffix or a
    // code, and two entries for the same box.
    const FieldMap map{
        entry("tt1", T0, Conv::Text),
        with(entry("tt6", T1, Conv::Split), [](auto& e) { e.more = "tt7 tt9"; }),
        with(entry("tt11", Ref::text(2), Conv::Split), [](auto& e) { e.more = "tt21"; e.hi = 80; }),  // the box's own limit
        with(entry("tt33", Ref::text(5), Conv::Joined), [](auto& e) { e.ref2 = Ref::text(6); e.word = u"^"; }),
        with(entry("tt38", Ref::check(4), Conv::Suffix), [](auto& e) { e.ref2 = Ref::mask(4); e.word = u"추정"; }),
        entry("tt31", Ref::text(4), Conv::Text),
        with(entry("tt2", Ref::text(4), Conv::ShortCopy), [](auto& e) { e.more = "tt31"; }),
        entry("tn1", G0, Conv::Pair),
        with(entry("tt32", G0, Conv::Custom), [](auto& e) { e.ref2 = Ref::text(7); e.lo = 15; }),  // 15 bytes of code around it
    };
    // Limits are in bytes. Split adds up its fields, so tt6, tt7 and tt9 give 3 * 12 = 36, unless
    // hi sets 80. Joined leaves each box 80 - 1 = 79 for the caret, Suffix leaves 20 - 4 = 16
    // beside the two syllables of its word, and the Custom entry leaves 80 - 15 = 65.
    const std::map<Ref, int> limits = fieldWidths(map, DiagnoseColumns());
    // The whole map is compared, so a superfluous limit fails too: the option group must not
    // appear. Text 4 keeps the 80 of tt31, because the ShortCopy in tt2 is cut to fit and must not
    // narrow the box.
    EXPECT_EQ(limits, (std::map<Ref, int>{{T0, 12}, {T1, 36}, {Ref::text(2), 80}, {Ref::text(5), 79}, {Ref::text(6), 79}, {Ref::mask(4), 16}, {Ref::text(4), 80},
                                          {Ref::text(7), 65}}));
}
