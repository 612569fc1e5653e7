#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>
#include <QThread>

#include <memory>

#include "LocalHttpServer.h"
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
        run([this] { server_ = std::make_unique<LocalHttpServer>(); });
    }
    ~ServerThread() {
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
        QMetaObject::invokeMethod(&context_, f, Qt::BlockingQueuedConnection);
    }
    QThread thread_;
    QObject context_;  // lives on the server's thread
    std::unique_ptr<LocalHttpServer> server_;
};

// This process's resident memory now, in KB.
qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 5000));
    // the program's thread is busy elsewhere (laying out the other page) while the body keeps coming: what comes
    // meanwhile waits in the transfer's buffer, which stops the network once it is full
    const qint64 before = residentKb();
    QThread::msleep(1500);
    const qint64 held = residentKb() - before;
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != nullptr; }, 20000));
    EXPECT_FALSE(result->whole);
    EXPECT_TRUE(result->error.contains(QStringLiteral("larger than 2097152 bytes"))) << result->error.toStdString();
    EXPECT_LT(held, 32 * 1024) << "KB held while the reader was busy";
}
