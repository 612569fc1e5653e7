#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "LocalHttpServer.h"
#include "platform/ini/ProfileFile.h"

using namespace qel;
using namespace qel::testing;

namespace {

// The program as a clinic starts it, its configuration folder a temporary one.
class NoticeProcess {
public:
    explicit NoticeProcess(const QString& config) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(NOTICE_PROGRAM));
        process.setArguments({QStringLiteral("qel")});
    }
    ~NoticeProcess() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    }
    // Waits, letting the test's server work, until the program has ended.
    bool ended(int ms) {
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, ms);
    }
    QProcess process;
};

}  // namespace

// Both pages stay silent; the settings point at the test's server.
class NoticeInstance : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* page : {"/_Menu/Program/Qel.htm", "/_Menu/Program/KMA.htm"})
            server.answer(QLatin1String(page), {200, {}, "text/html", HttpAnswer::Send::Silent});
        QDir().mkpath(QFileInfo(settings).path());
        ini::writeProfileString(settings, QStringLiteral("notice"), QStringLiteral("Notice_Server"),
                                server.base());
    }
    void setTimeout(int ms) {
        ini::writeProfileString(settings, QStringLiteral("notice"), QStringLiteral("Notice_Timeout"),
                                QString::number(ms));
    }
    bool asked(int pages) {
        return QTest::qWaitFor([&] { return server.requests().size() == pages; }, 5000);
    }

    QTemporaryDir config;
    LocalHttpServer server;
    const QString settings = config.filePath(QStringLiteral("qel/notice/settings.ini"));
};

TEST_F(NoticeInstance, ASecondStartEndsAtOnceAndAPageThatNeverComesEndsTheFirst) {
    setTimeout(6000);  // long enough for the second start on a busy machine
    NoticeProcess first(config.path());
    QElapsedTimer clock;
    clock.start();
    first.process.start();
    ASSERT_TRUE(asked(2));

    NoticeProcess second(config.path());
    second.process.start();
    EXPECT_TRUE(second.ended(4000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_EQ(server.connections(), 2);  // the second start asked for no page

    // the first one gives its pages up after the time-out and ends by itself
    EXPECT_TRUE(first.ended(10000));
    EXPECT_GE(clock.elapsed(), 5700);  // a coarse timer may fire 5 % early
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(config.filePath(QStringLiteral("qel/notice/notice.ini"))));
}

TEST_F(NoticeInstance, TheLockOfAnInstanceThatDiedDoesNotKeepTheNextOneOut) {
    setTimeout(1000);
    {
        NoticeProcess killed(config.path());
        killed.process.start();
        ASSERT_TRUE(asked(2));
    }  // killed, its lock file left behind
    ASSERT_TRUE(QFileInfo::exists(config.filePath(QStringLiteral("qel/notice/notice.lock"))));
    NoticeProcess next(config.path());
    next.process.start();
    EXPECT_TRUE(asked(4));
    EXPECT_TRUE(next.ended(5000));
}

TEST_F(NoticeInstance, TheProgramLaysItsPagesOutInARunOfItsOwnBeforeItShowsThem) {
    server.answer(QStringLiteral("/_Menu/Program/Qel.htm"),
                  {200, "<html><body><input type=hidden name=page date=\"2024-03-01\"><p>notice</p></body></html>"});
    server.answer(QStringLiteral("/_Menu/Program/KMA.htm"), {404, {}});
    NoticeProcess program(config.path());
    program.process.start();
    const QString ini = config.filePath(QStringLiteral("qel/notice/notice.ini"));
    // the date is written once the page is shown
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ini::readProfileString(ini, QStringLiteral("info"), QStringLiteral("qellastdate")) == u"2024-03-01"; },
        10000));
    EXPECT_EQ(program.process.state(), QProcess::Running);  // its window open
}
