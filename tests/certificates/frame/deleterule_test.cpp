// What the boxes name for a delete, by each delete rule the kinds use.
#include <gtest/gtest.h>

#include "KindFlows.h"

namespace qel::cert {
namespace {

// Calls `deleteTarget` with plain values, so neither a window nor a database is needed. The same
// boxes can give different answers under different rules, which is why each case names its rule.
TEST(DeleteRuleTest, TheBoxesNameWhatTheRuleSays) {
    using R = DeleteRule;
    using T = DeleteTarget;
    // A whole number is eight characters, year and serial. The case of blanks is eight long too,
    // yet counts as empty.
    const QString chart = QStringLiteral("00123"), whole = QStringLiteral("20260001");
    // `numbered` and `chartBox` say which boxes the kind has. An empty chart number stops
    // `BothBoxes` only where there is a chart box to fill.
    struct Case {
        const char* name;
        R rule;
        QString chart, number;
        bool numbered, chartBox;
        T target;
    } cases[] = {
        {"both boxes filled", R::BothBoxes, chart, whole, true, true, T::Certificate},
        {"the chart box empty", R::BothBoxes, {}, whole, true, true, T::None},
        {"a kind without a chart box", R::BothBoxes, {}, whole, true, false, T::Certificate},
        {"the number empty", R::BothBoxes, chart, {}, true, true, T::None},
        {"a number of blanks", R::BothBoxes, chart, QStringLiteral("        "), true, true, T::None},
        {"a short number", R::BothBoxes, chart, QStringLiteral("123"), true, true, T::NeverStored},
        {"a kind kept by chart number", R::BothBoxes, chart, {}, false, true, T::Certificate},
        {"a kind kept by chart number, the box empty", R::BothBoxes, {}, {}, false, true, T::None},
        {"a short number told first", R::WholeNumber, {}, QStringLiteral("123"), true, true, T::ShortNumber},
        {"no number told first", R::WholeNumber, chart, {}, true, true, T::ShortNumber},
        {"a whole number, the chart box empty", R::WholeNumber, {}, whole, true, true, T::None},
        {"a whole number and the chart", R::WholeNumber, chart, whole, true, true, T::Certificate},
        {"the number alone", R::NumberAlone, {}, whole, true, true, T::Certificate},
        {"the chart number alone", R::NumberAlone, chart, {}, true, true, T::NeverStored},
        {"both empty", R::NumberAlone, {}, {}, true, true, T::None},
    };
    // The kind "02" is the same throughout; the case's name tells which row failed, and the
    // remaining rows still run.
    for (const Case& c : cases)
        EXPECT_EQ(deleteTarget(c.rule, CertKey{c.chart, c.number, QStringLiteral("02")}, c.numbered, c.chartBox), c.target) << c.name;
}

}  // namespace
}  // namespace qel::cert
