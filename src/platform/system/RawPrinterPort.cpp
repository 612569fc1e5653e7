/*
 * Sends a print job's bytes to wherever the settings file maps the port. writeRawPort normalises
 * the port name, reads its setting and picks a writer by the setting's form: none means a new
 * file, "cups:" the lp program, a leading slash a device. Each writer returns an empty string for
 * success or a message to show, which becomes the result's error. The call blocks until the writer
 * is done or gives up.
 */
#include "platform/system/RawPrinterPort.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"
#include "platform/text/ControlChars.h"

namespace qel::sys {

namespace {

// The limit for one wait, not for the job: a slow printer that keeps taking bytes gets a new 10
// seconds at each poll.
constexpr int kStallMs = 10000;
constexpr int kQueueMs = 30000;

QString systemError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Closes the descriptor whatever happens.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    int close() {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        // Cleared even when close fails, since Linux has released the number by then and a second
        // close could hit a descriptor opened since. It also keeps the destructor from closing
        // again.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

QString writeDevice(const QString& path, const QByteArray& bytes) {
    // Without O_CREAT a missing device is an error, not a new file. O_NONBLOCK makes a full device
    // answer EAGAIN, so that poll below can limit the wait; O_NOCTTY keeps a terminal device from
    // becoming the controlling terminal.
    Descriptor d(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (d.fd() < 0) return path + QStringLiteral(": ") + systemError(errno);
    struct stat st{};
    if (::fstat(d.fd(), &st) != 0) return path + QStringLiteral(": ") + systemError(errno);
    if (!S_ISCHR(st.st_mode)) return path + QStringLiteral("은(는) 프린터 장치가 아닙니다.");
    qsizetype done = 0;
    while (done < bytes.size()) {
        // May take only part: with 4096 of 5000 bytes accepted, the next round offers the
        // remaining 904.
        const ssize_t n = ::write(d.fd(), bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return path + QStringLiteral(": ") + systemError(errno);
        pollfd p{d.fd(), POLLOUT, 0};
        const int ready = ::poll(&p, 1, kStallMs);
        if (ready == 0) return path + QStringLiteral(": 프린터가 응답하지 않습니다.");
        if (ready < 0 && errno != EINTR) return path + QStringLiteral(": ") + systemError(errno);
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP))) return path + QStringLiteral(": 프린터 장치 오류");
    }
    // Closed by hand here because the destructor would drop an error reported at close.
    if (d.close() != 0) return path + QStringLiteral(": ") + systemError(errno);
    return {};
}

// A CUPS queue name as CUPS takes it: printable, without blanks, slashes, quotes or '#', not an option.
bool isQueueName(const QString& q) {
    // A leading '-' would let lp read the name as an option.
    if (q.isEmpty() || q.size() > 127 || q.startsWith(u'-')) return false;
    for (QChar c : q)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"/\\'\"#").contains(c)) return false;
    return true;
}

QString writeQueue(const QString& queue, const QByteArray& bytes) {
    if (!isQueueName(queue)) return QStringLiteral("인쇄 대기열 이름을 확인 하세요: ") + queue;
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    // No file is named, so lp reads the job from its standard input.
    lp.setArguments({QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
    lp.start(QIODevice::ReadWrite);
    if (!lp.waitForStarted(kQueueMs)) return QStringLiteral("lp: ") + lp.errorString();
    lp.write(bytes);
    // lp takes the end of its input as the end of the job; with the channel open it would go on
    // waiting.
    lp.closeWriteChannel();
    const bool ended = lp.waitForFinished(kQueueMs);
    if (!ended) {
        lp.kill();
        // Gives the killed process a moment to end before the QProcess object is destroyed.
        lp.waitForFinished(1000);
        return QStringLiteral("lp: 시간 안에 끝나지 않았습니다.");
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return QStringLiteral("lp -d ") + queue + QStringLiteral(": ") +
               (said.isEmpty() ? QStringLiteral("종료 코드 %1").arg(lp.exitCode()) : said);
    }
    return {};
}

QString writeFile(const QString& portName, const QByteArray& bytes, QString& written) {
    const QString folder = paths::dataRoot() + QStringLiteral("/print");
    if (!QDir().mkpath(folder)) return folder + QStringLiteral(" 폴더를 만들 수 없습니다.");
    // The time is exact only to the second, so two jobs may share a stem; the loop below then
    // numbers them: "LPT1-20240105-093000.prn", then "LPT1-20240105-093000-2.prn".
    const QString stem = folder + u'/' + portName + u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile f;
    for (int i = 1;; ++i) {
        f.setFileName(i == 1 ? stem + QStringLiteral(".prn") : stem + QStringLiteral("-%1.prn").arg(i));
        // NewOnly refuses an existing file, so an earlier job is not overwritten even if another
        // process makes the same name at this moment.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        // A failure with no such file present has another cause, such as a missing permission, and
        // a further number would not help.
        if (!f.exists() || i >= 1000) return f.fileName() + QStringLiteral(": ") + f.errorString();
    }
    written = f.fileName();
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    // Taken before close(), which can reset the error.
    const QString error = f.errorString();
    f.close();
    if (!ok) {
        f.remove();
        return written + QStringLiteral(": ") + error;
    }
    return {};
}

}  // namespace

RawPrintResult writeRawPort(const QString& port, const QByteArray& bytes) {
    // With the loop below, " lpt1.: " becomes "LPT1".
    QString name = port.trimmed().toUpper();
    while (name.endsWith(u'.') || name.endsWith(u':')) name.chop(1);
    RawPrintResult r;
    // Past this test the name is one of two fixed words, fit for a key and for part of a file
    // name.
    if (name != u"LPT1" && name != u"LPT2") {
        r.error = port + QStringLiteral("은(는) 프린터 포트가 아닙니다.");
        return r;
    }
    // A settings path that cannot be mapped counts as no setting, so the job goes to a file.
    const paths::MappedPath settings = paths::mapPath(kPortSettings);
    const QString mapped = settings.ok() ? ini::readProfileString(settings.path, QStringLiteral("ports"), name, 260).trimmed() : QString();
    // a NUL would end the device's name early: another file than the one shown would be opened
    const bool unreadable = text::hasControlCharacter(mapped);
    if (mapped.isEmpty()) {
        r.target = RawPrintResult::Target::File;
        r.error = writeFile(name, bytes, r.where);
    } else if (!unreadable && mapped.startsWith(QStringLiteral("cups:"), Qt::CaseInsensitive)) {
        r.target = RawPrintResult::Target::Queue;
        r.where = mapped.mid(5).trimmed();
        r.error = writeQueue(r.where, bytes);
    } else if (!unreadable && mapped.startsWith(u'/')) {
        r.target = RawPrintResult::Target::Device;
        r.where = mapped;
        r.error = writeDevice(mapped, bytes);
    } else {
        // Nothing is written in this branch, and target keeps its default, File; the setting is
        // shown with its control characters spelled out.
        r.where = text::showControlCharacters(mapped);
        r.error = kPortSettings + QStringLiteral("의 ") + name + QStringLiteral(" 설정을 확인 하세요: ") + r.where;
    }
    return r;
}

}  // namespace qel::sys
