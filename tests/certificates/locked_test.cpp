// A certificate database another program holds locked: each user action of a screen waits for it once and tells it
// once, and what it could not read stays as a new sheet leaves it. On a SQLite file and on the database server.
#include <gtest/gtest.h>

#include "FrmDiagnose11.h"
#include "FrmDiagnose2.h"
#include "Elapsed.h"
#include "KindWindowTest.h"

using namespace qel;
using namespace qel::cert;

namespace {

constexpr int kWaitMs = 1500;  // each of the screen's five reads of the certificate database waited for so long before

template <class Form>
class LockedTest : public qel::testing::OnBothBackends<qel::cert::testing::KindWindowTest<Form>> {
protected:
    int lockMessages() const {
        int n = 0;
        for (const QString& t : this->messages.texts()) n += t.contains(QStringLiteral("다른 사용자가 사용 중이어서 잠겨 있습니다")) ? 1 : 0;
        return n;
    }
};
class LockedDatabaseTest : public LockedTest<FrmDiagnose2> {};
QEL_ON_BOTH_BACKENDS(LockedDatabaseTest);
// The after-effect certificate, whose save falls back to its older form when its own tables cannot be written.
class LockedAfterEffectTest : public LockedTest<FrmDiagnose11> {};
QEL_ON_BOTH_BACKENDS(LockedAfterEffectTest);

}  // namespace

TEST_P(LockedDatabaseTest, OpeningAScreenWithAHandOverWaitsOnceAndTellsOnce) {
    db::Database::setDefaultBusyTimeout(kWaitMs);
    const auto held = holdLocked(Diagnose_Db_Path);
    const qint64 took = qel::testing::timedMs([this] { open(QStringLiteral("00123")); });
    EXPECT_EQ(lockMessages(), 1) << allMessages().toStdString();
    EXPECT_GE(took, kWaitMs - 100);
    EXPECT_LT(took, 2 * kWaitMs) << "the screen waited more than once";
    // what could be read is there (the patient), what could not stays as a new sheet leaves it
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    EXPECT_FALSE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    EXPECT_FALSE(form->windowTitle().endsWith(QStringLiteral("수정")));
}

TEST_P(LockedDatabaseTest, EachLaterActionWaitsAndTellsOnceAgainAndTheFirstAfterTheLockGoesThrough) {
    open(QStringLiteral("00123"));
    ASSERT_EQ(form->controlText(Ref::mask(1)).size(), 8);
    db::Database::setDefaultBusyTimeout(kWaitMs);
    std::shared_ptr<void> held = holdLocked(Diagnose_Db_Path);
    messages.clear();
    // a save: refused, told once, nothing stored
    const qint64 save = qel::testing::timedMs([this] { saveWithoutPrint(); });
    EXPECT_EQ(lockMessages(), 1) << allMessages().toStdString();
    EXPECT_LT(save, 2 * kWaitMs);
    // into the chart box (a new sheet and its list), then the chart number's Enter (the patient, the number, the
    // list): each once more, once
    messages.clear();
    const qint64 newSheet = qel::testing::timedMs([this] { form->focusChartBox(); });
    EXPECT_EQ(lockMessages(), 1) << allMessages().toStdString();
    EXPECT_LT(newSheet, 2 * kWaitMs);
    messages.clear();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    const qint64 lookUp = qel::testing::timedMs([this] { press(Qt::Key_Return); });
    EXPECT_EQ(lockMessages(), 1) << allMessages().toStdString();
    EXPECT_LT(lookUp, 2 * kWaitMs);
    held.reset();
    messages.clear();
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    press(Qt::Key_Return);
    saveWithoutPrint();
    EXPECT_EQ(lockMessages(), 0) << allMessages().toStdString();
    EXPECT_EQ(stored(QStringLiteral("Sw = '02'")), 1);
}

TEST_P(LockedAfterEffectTest, ASaveIsToldOnceThoughBothFormsOfTheStoreMeetTheLock) {
    open(QStringLiteral("00123"));
    ASSERT_EQ(form->controlText(Ref::mask(1)).size(), 8);
    db::Database::setDefaultBusyTimeout(kWaitMs);
    const auto held = holdLocked(Diagnose_Db_Path);
    messages.clear();
    const qint64 save = qel::testing::timedMs([this] { saveWithoutPrint(); });
    EXPECT_EQ(lockMessages(), 1) << allMessages().toStdString();
    EXPECT_EQ(messages.shown().size(), 1u) << allMessages().toStdString();  // no print question
    EXPECT_LT(save, 2 * kWaitMs);
}
