// The screen's values as plain data: a snapshot holds every control, and applying it gives the sheet back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "DemoFolderTest.h"
#include "FrmDiagnose2.h"
#include "core/startup/Startup.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

// Moves a sheet's contents between the screen and a SheetValues in both directions. The fixture
// enters chart number 00127 before each test, so the tests start from a sheet already filled with
// that patient's data. One test takes a snapshot, empties the screen with New_Sheet and applies
// the snapshot; the other builds its values by hand and applies them over the filled sheet, where
// what they don't name must survive.
class FrameValuesTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        form = std::make_unique<FrmDiagnose2>();
        form->setControlText(Ref::mask(0), QStringLiteral("00127"));
        form->DiagMask_Enter(0);
    }
    void TearDown() override {
        // The screen goes before the base takes down what it was built on, the reverse of SetUp.
        form.reset();
        DemoFolderTest::TearDown();
    }
    std::unique_ptr<FrmDiagnose2> form;
};

TEST_F(FrameValuesTest, ASnapshotAppliedToAFreshSheetGivesItBack) {
    form->optionGroup(0)->choose(1);
    form->setControlText(Ref::text(5), QStringLiteral("  비고 앞뒤 빈칸  "));
    form->DiagSpread(1).setText(1, 15, QStringLiteral("마지막 줄"));
    const SheetValues taken = form->snapshot();
    EXPECT_EQ(taken.text(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(taken.text(Ref::text(5)), QStringLiteral("  비고 앞뒤 빈칸  "));  // as typed: a store trims
    EXPECT_EQ(taken.text(Ref::mask(4)), QStringLiteral("19480930"));         // a mask's value, no literals
    EXPECT_EQ(taken.text(Ref::cell(0, 1, 1)), QStringLiteral("I10"));
    EXPECT_EQ(taken.rows(1), 15);
    EXPECT_EQ(taken.chosen(0), 1);
    EXPECT_EQ(taken.chosen(1), 0);
    EXPECT_TRUE(taken.text(Ref::label(0)).startsWith(QStringLiteral("의 료  기 관 : ")));

    form->New_Sheet();
    // Proves the sheet was emptied, so that the values checked below can come from apply alone.
    ASSERT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    form->apply(taken);
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(form->DiagText(5)->text(), QStringLiteral("  비고 앞뒤 빈칸  "));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("19480930"));
    EXPECT_EQ(form->DiagSpread(0).text(1, 6), QStringLiteral("R51"));
    EXPECT_EQ(form->DiagSpread(1).text(1, 15), QStringLiteral("마지막 줄"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), 1);
}

TEST_F(FrameValuesTest, ApplyingSetsOnlyWhatWasTouchedAndAGridGivenWholeComesWhole) {
    form->setControlText(Ref::text(4), QStringLiteral("02-000-0000"));
    form->DiagSpread(1).setText(1, 2, QStringLiteral("소견"));
    SheetValues loaded;
    loaded.set(Ref::text(0), QStringLiteral("이름"));
    loaded.set(Ref::text(1), QString());  // named with nothing: emptied
    loaded.choose(0, -1);
    loaded.setRows(0, 8);                 // the disease grid given whole: the chart's rows are gone
    // A Ref names grid, row, column, while a sheet's text takes column, row: cell(0, 7, 1) is read
    // back below as text(1, 7). Row 7 lies within the 8 rows set above.
    loaded.set(Ref::cell(0, 7, 1), QStringLiteral("J06.9"));
    // Gives the -1 in the loaded values a chosen button to clear.
    form->optionGroup(0)->choose(0);
    form->apply(loaded);
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("이름"));
    EXPECT_TRUE(form->controlText(Ref::text(1)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("02-000-0000"));  // not named: kept
    EXPECT_EQ(form->optionGroup(0)->chosen(), -1);
    EXPECT_EQ(form->DiagSpread(0).maxRows(), 8);
    EXPECT_TRUE(form->DiagSpread(0).text(1, 1).isEmpty());
    EXPECT_EQ(form->DiagSpread(0).text(1, 7), QStringLiteral("J06.9"));
    EXPECT_EQ(form->DiagSpread(1).text(1, 2), QStringLiteral("소견"));  // the other grid is not named: untouched
}
