/*
 * Sets up and drives a notice program inside the test process. SetUp() writes the server address
 * and timeout into the settings file before start() launches the program, loads both pages and
 * waits for them to settle. Helpers measure the process's memory and read back what the program
 * wrote.
 */
#include "NoticeFixture.h"

#include <QFile>
#include <QNetworkProxy>
#include <QTest>

#include "platform/ini/ProfileFile.h"

namespace qel::testing {

qint64 processStatusKb(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The colon makes the whole name match. From "VmRSS:  1234 kB" the number 1234 is taken.
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here resets the peak resident size.
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void NoticeFixture::SetUp() {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);  // 127.0.0.1 is reached directly
    files = notice::noticeFiles(dir.path());
    ini::writeProfileString(files.settings, QStringLiteral("notice"), QStringLiteral("Notice_Server"),
                            server.base());
    // Short, so that a server that stays silent does not hold up a test for long.
    setTimeout(3000);
}

QByteArray NoticeFixture::page(const QString& date, const QString& body) {
    const QString marker =
        date.isEmpty() ? QString() : QStringLiteral("<input type=hidden name=page date=\"%1\">").arg(date);
    return QStringLiteral("<html><head><title>notice</title></head><body>%1<p>%2</p></body></html>")
        .arg(marker, body)
        .toUtf8();
}

void NoticeFixture::setTimeout(int ms) {
    ini::writeProfileString(files.settings, QStringLiteral("notice"), QStringLiteral("Notice_Timeout"),
                            QString::number(ms));
}

void NoticeFixture::start(const QStringList& arguments) {
    run = {};  // the last run ends first: it holds the instance lock
    run = notice::startNotice(arguments, files, QStringLiteral(NOTICE_PROGRAM));
    // Cleared before the signals are connected, so the counts belong to this run alone.
    finished = false;
    shown = 0;
    pictures = 0;
    ASSERT_TRUE(run.program);
    QObject::connect(run.program.get(), &notice::NoticeProgram::finished, [this] { finished = true; });
    for (notice::NoticePage* p : {run.program->qelPage(), run.program->kmaPage()}) {
        QObject::connect(p, &notice::NoticePage::shown, [this] { ++shown; });
        QObject::connect(p, &notice::NoticePage::picture, [this] { ++pictures; });
    }
    // Loading comes after the connections, or an early signal could be missed.
    run.program->load();
    // A page that gave up is closed without having decided, so either state ends the wait.
    const auto settled = [](const notice::NoticePage* p) { return p->decided() || p->isClosed(); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return settled(run.program->qelPage()) && settled(run.program->kmaPage()); }, 10000));
}

bool NoticeFixture::waitFinished(int ms) {
    return QTest::qWaitFor([this] { return finished; }, ms);
}

QString NoticeFixture::ini(const char* key) const {
    return ini::readProfileString(files.ini, QStringLiteral("info"), QLatin1String(key));
}

QByteArray NoticeFixture::iniBytes() const {
    QFile f(files.ini);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qel::testing
