/*
 * Checks which messages a failed database write shows for each way of telling it, and which are
 * held back when the same lock fails again. ScriptedMessages collects what tellWriteFailure()
 * shows, so the texts and icons can be compared.
 */
#include <gtest/gtest.h>

#include "core/store/WriteFailure.h"
#include "platform/db/LockWait.h"
#include "platform/widgets/Messages.h"

using namespace qel;

namespace {

const QString kCheck = QStringLiteral("C:\\Qel\\db\\Diagnose 데이타베이스 확인");

struct Case {
    FailureTelling how;
    QStringList first;  // what a failure shows
    QStringList again;  // what the same locked database shows once the action told it
};

TEST(WriteFailure, EachPlaceTellsItsOwnWayAndALockedDatabaseOncePerAction) {
    const QString locked = QStringLiteral("잠겨 있습니다.");
    // The ways ending in Once are silent the second time. StoreThenCheck drops only the
    // description and repeats the check line; Check repeats its single line.
    const Case cases[] = {
        {FailureTelling::StoreAndCheckOnce, {locked + QStringLiteral("3260"), kCheck}, {}},
        {FailureTelling::DescriptionOnce, {locked}, {}},
        {FailureTelling::CheckOnce, {kCheck}, {}},
        {FailureTelling::StoreThenCheck, {locked + QStringLiteral("3260"), kCheck}, {kCheck}},
        {FailureTelling::Check, {kCheck}, {kCheck}},
    };
    const db::DbError e = db::DbError::make(db::kLocked, locked);
    for (const Case& c : cases) {
        ui::ScriptedMessages messages;
        // Not used by name: its lifetime marks one user action. Both calls must fall within it,
        // and a new one per case keeps an earlier telling from silencing the next.
        const db::LockWaitAction action;
        tellWriteFailure(e, c.how, kCheck);
        EXPECT_EQ(messages.texts(), c.first) << static_cast<int>(c.how);
        messages.clear();
        tellWriteFailure(e, c.how, kCheck);
        EXPECT_EQ(messages.texts(), c.again) << static_cast<int>(c.how);
    }
}

TEST(WriteFailure, OnlyTheDescriptionIsAWarningAndAFailureWithoutOneShowsTheCheckLineAlone) {
    ui::ScriptedMessages messages;
    tellWriteFailure(db::DbError::make(db::kDuplicateValue, QStringLiteral("중복")), FailureTelling::DescriptionOnce, kCheck);
    tellWriteFailure(db::DbError::make(db::kDuplicateValue, QStringLiteral("중복")), FailureTelling::StoreAndCheckOnce, kCheck);
    // One message from DescriptionOnce and two from StoreAndCheckOnce.
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[1].icon, ui::MsgIcon::None);
    messages.clear();
    tellWriteFailure(db::DbError(), FailureTelling::StoreThenCheck, kCheck);
    EXPECT_EQ(messages.texts(), QStringList{kCheck});
}

}  // namespace
