/*
 * Checks two steps of getting a notice: fetching a page under a size cap, and having a separate
 * program lay it out under a deadline. Both report through a finished signal, which the tests copy
 * into a pointer that stays null until then. For the fetch, the server runs on its own thread so
 * that it can go on sending while the test's thread is blocked.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>
#include <QThread>

#include <memory>

#include "LocalHttpServer.h"
#include "NoticeFixture.h"
#include "notice/LayoutCheck.h"
#include "notice/PageFetch.h"

using namespace qel;
using namespace qel::testing;

namespace {

// The local server on a thread of its own: it goes on sending while the test's thread, the fetch's reader, is held up.
class ServerThread {
public:
    ServerThread() {
        context_.moveToThread(&thread_);
        thread_.start();
        // Created on the server's thread, so that its sockets belong to that thread's event loop.
        run([this] { server_ = std::make_unique<LocalHttpServer>(); });
    }
    ~ServerThread() {
        // The server must go on its own thread while the loop still runs; after quit() this
        // blocking call would have nobody to answer it.
        run([this] { server_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    void answer(const QString& path, const HttpAnswer& a) {
        run([&] { server_->answer(path, a); });
    }
    QString base() {
        QString b;
        run([&] { b = server_->base(); });
        return b;
    }
    qsizetype requests() {
        qsizetype n = 0;
        run([&] { n = server_->requests().size(); });
        return n;
    }

private:
    template <class F>
    void run(F f) {
        // Waits until f has run over there, which makes captures by reference valid. Calling it
        // from the server's thread itself would deadlock.
        QMetaObject::invokeMethod(&context_, f, Qt::BlockingQueuedConnection);
    }
    QThread thread_;
    QObject context_;  // lives on the server's thread
    std::unique_ptr<LocalHttpServer> server_;
};

}  // namespace

TEST(NoticeFetch, ABodyFarBeyondTheCapNeverGathersInMemoryWhileItsReaderIsHeldUp) {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ServerThread server;
    server.answer(QStringLiteral("/_Menu/Program/Qel.htm"), HttpAnswer::chunked(qint64{400} * 1024 * 1024));
    QNetworkAccessManager manager;
    notice::PageFetch fetch(&manager, notice::FetchLimits{});
    std::unique_ptr<notice::Fetched> result;
    QObject::connect(&fetch, &notice::PageFetch::finished, [&](const notice::Fetched& f) { result = std::make_unique<notice::Fetched>(f); });
    fetch.start(QUrl(server.base() + QStringLiteral("/_Menu/Program/Qel.htm")));
    // The request must have reached the server before the pause, or nothing would be arriving
    // during it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 5000));
    // the program's thread is busy elsewhere (laying out the other page) while the body keeps coming: what comes
    // meanwhile waits in the transfer's buffer, which stops the network once it is full
    const qint64 before = processStatusKb("VmRSS");
    // A sleep, not qWait: the event loop has to stand still so that the fetch cannot read.
    QThread::msleep(1500);
    const qint64 held = processStatusKb("VmRSS") - before;
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != nullptr; }, 20000));
    EXPECT_FALSE(result->whole);
    EXPECT_TRUE(result->error.contains(QStringLiteral("larger than 2097152 bytes"))) << result->error.toStdString();
    // In KB, so the limit is 32 MiB against a body of 400 MiB.
    EXPECT_LT(held, 32 * 1024) << "KB held while the reader was busy";
}

TEST(NoticeLayout, ALayoutThatCannotRunOrHasNoTimeLeftDoesNotCount) {
    const struct {
        const char* what;
        QString program;
        int deadlineMs;
        const char* error;
    } cases[] = {
        {"no such program", QStringLiteral("/nonexistent/notice"), 5000, "the layout could not be started"},
        {"no time left", QStringLiteral(NOTICE_PROGRAM), 0, "no time left"},
        {"laid out", QStringLiteral(NOTICE_PROGRAM), 5000, ""},
    };
    for (const auto& c : cases) {
        notice::LayoutCheck check({c.program, 400});
        std::unique_ptr<notice::LaidOut> result;
        QObject::connect(&check, &notice::LayoutCheck::finished,
                         [&](const notice::LaidOut& r) { result = std::make_unique<notice::LaidOut>(r); });
        check.start(QStringLiteral("<html><p>공지<img src=\"a.png\"></p></html>"), QDeadlineTimer(c.deadlineMs));
        EXPECT_EQ(result, nullptr) << c.what;  // never before the caller is back in the event loop
        ASSERT_TRUE(QTest::qWaitFor([&] { return result != nullptr; }, 5000)) << c.what;
        EXPECT_EQ(result->ok, *c.error == 0) << c.what;
        // Only the beginning is compared, so the message may go on with details.
        EXPECT_EQ(result->error.left(qstrlen(c.error)), QLatin1String(c.error)) << c.what;
        // The picture addresses found in the page are given only when the layout succeeded.
        EXPECT_EQ(result->pictures, result->ok ? QStringList{QStringLiteral("a.png")} : QStringList()) << c.what;
    }
}
