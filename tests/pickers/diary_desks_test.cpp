// Desks sharing the diary's users: a user number is checked and written in one transaction, after the password's
// digest is made, so that a number another desk registers meanwhile is refused and never taken over. On a SQLite
// file and on the database server.
#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <thread>

#include "ChildProcess.h"
#include "HolidayWindowTest.h"

using namespace qel;
using namespace qel::pickers;
using namespace std::chrono_literals;

namespace {

// What a desk's registration came to, as its process ends: 0 registered, 1 refused as taken, 2 refused otherwise,
// 3 failed.
int registerAtDesk(const QString& code, const QString& name, const QString& digest) {
    db::DbError e;
    UserRefusal refused = UserRefusal::None;
    saveDiaryUser(code, name, digest, &e, nullptr, &refused);
    if (refused != UserRefusal::None) return refused == UserRefusal::Taken ? 1 : 2;
    return e ? 3 : 0;
}

class DiaryDesksTest : public qel::testing::OnBothBackends<qel::testing::HolidayTest> {
protected:
    QString storedName(const QString& code) { return count(QStringLiteral("SELECT Nm FROM ps WHERE Code = ?"), {code}).toString(); }
};
QEL_ON_BOTH_BACKENDS(DiaryDesksTest);

}  // namespace

TEST_P(DiaryDesksTest, TwoDesksRegisteringOneNumberAtOnceLeaveItToOne) {
    const QString go = root() + QStringLiteral("/go");
    std::map<QString, pid_t> desks;
    for (const QString& desk : {QStringLiteral("A"), QStringLiteral("B")})
        desks[desk] = qel::testing::startChild([&go, desk] {
            while (!QFile::exists(go)) std::this_thread::sleep_for(1ms);
            return registerAtDesk(QStringLiteral("8"), desk, QStringLiteral("digest-") + desk);
        });
    QFile(go).open(QIODevice::WriteOnly);
    std::map<int, QString> ends;  // what each desk was told
    for (const auto& [desk, pid] : desks) {
        const qel::testing::ChildEnd end = qel::testing::waitChild(pid);
        ASSERT_TRUE(end.exited) << "signal " << end.signal;
        ends[end.exitCode] += desk;
    }
    ASSERT_EQ(ends.size(), 2u) << "both desks were told the same";
    ASSERT_EQ(ends.count(0), 1u);
    EXPECT_EQ(ends.count(1), 1u);
    EXPECT_EQ(storedName(QStringLiteral("8")), ends[0]);
    EXPECT_EQ(digestOf(QStringLiteral("8")).toString(), QStringLiteral("digest-") + ends[0]);
}

TEST_P(DiaryDesksTest, ANumberAnotherDeskRegistersWhileThePasswordIsDigestedIsRefused) {
    auto w = openHolidays();
    typeUser(QStringLiteral("8"), QStringLiteral("mine"), QStringLiteral("새사용자"));
    ASSERT_FALSE(diary->unlocked());
    messages.clear();
    // the other desk registers the number a moment after the save began, while this desk makes the digest
    const pid_t other = qel::testing::startChild([] {
        std::this_thread::sleep_for(100ms);
        return registerAtDesk(QStringLiteral("8"), QStringLiteral("다른책상"), QStringLiteral("digest-other"));
    });
    diary->savePasswordButton()->click();
    const qel::testing::ChildEnd end = qel::testing::waitChild(other);
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    if (end.exitCode == 0) {  // the other desk came first, as it does unless this machine is very slow
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("등록된 사용자입니다. 암호를 확인한 다음 변경하세요.")});
        EXPECT_FALSE(diary->unlocked());
        EXPECT_EQ(storedName(QStringLiteral("8")), QStringLiteral("다른책상"));
        EXPECT_EQ(digestOf(QStringLiteral("8")).toString(), QStringLiteral("digest-other"));
    } else {
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_TRUE(diary->unlocked());
        EXPECT_EQ(storedName(QStringLiteral("8")), QStringLiteral("새사용자"));
        EXPECT_TRUE(verifyPasswordDigest(QStringLiteral("mine"), digestOf(QStringLiteral("8")).toString()));
    }
}

TEST_P(DiaryDesksTest, AChangeNeedsTheUserThatWasOpenedStillUnderTheNumber) {
    execute(Holiday_Db_Path, QStringLiteral("INSERT INTO ps (Code, Nm, pass) VALUES ('3', '옛사용자', 'pw3')"));
    const Unlock opened = unlockDiary(QStringLiteral("3"), QStringLiteral("pw3"));
    ASSERT_TRUE(opened.opens);
    // another desk deleted the user and registered the number for someone else
    ASSERT_EQ(deleteDiaryUser(QStringLiteral("3")), 0);
    ASSERT_EQ(registerAtDesk(QStringLiteral("3"), QStringLiteral("새주인"), QStringLiteral("digest-new")), 0);
    db::DbError e;
    UserRefusal refused = UserRefusal::None;
    EXPECT_EQ(saveDiaryUser(QStringLiteral("3"), QStringLiteral("옛사용자"), QStringLiteral("digest-mine"), &e, &opened.stored, &refused),
              db::kDuplicateValue);
    EXPECT_EQ(refused, UserRefusal::Taken);
    EXPECT_EQ(storedName(QStringLiteral("3")), QStringLiteral("새주인"));
    EXPECT_EQ(digestOf(QStringLiteral("3")).toString(), QStringLiteral("digest-new"));

    // the user opened as it is stored changes its own password
    const QString stored = QStringLiteral("digest-new");
    EXPECT_EQ(saveDiaryUser(QStringLiteral("3"), QStringLiteral("새주인"), QStringLiteral("digest-newer"), &e, &stored, &refused), 0);
    EXPECT_EQ(refused, UserRefusal::None);
    EXPECT_EQ(digestOf(QStringLiteral("3")).toString(), QStringLiteral("digest-newer"));
}
