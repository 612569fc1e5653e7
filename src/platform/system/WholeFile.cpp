#include "platform/system/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::sys {

namespace {

QString reason(const QString& path, int e) { return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)); }

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Writes every byte, through short writes and interruptions; the errno of the failure, or 0.
int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? errno : ENOSPC;  // a write that takes nothing: no room for it
    }
    return 0;
}

// A new file beside `target`, hidden, that no one else has opened; -1 when none could be made.
int createBeside(const QString& target, QString& name, mode_t mode) {
    const QFileInfo info(target);
    int fd = -1;
    for (int i = 0; i < 100 && fd < 0; ++i) {
        name = info.path() + QStringLiteral("/.") + info.fileName() + u'.' +
               QString::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

}  // namespace

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    if (error) error->clear();
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists()) target = info.canonicalFilePath();  // the file the link names
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old{};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return fail(error, target + QStringLiteral("은(는) 파일이 아닙니다."));
    if (exists && ::access(targetName.constData(), W_OK) != 0) return fail(error, reason(target, errno));

    QString temporary;
    const int fd = createBeside(target, temporary, exists ? (old.st_mode & 07777) : 0666);
    if (fd < 0) return fail(error, reason(target, errno));
    const QByteArray temporaryName = QFile::encodeName(temporary);
    int e = writeAll(fd, bytes);
    if (!e && exists && ::fchmod(fd, old.st_mode & 07777) != 0) e = errno;  // the mode as it was, whatever the umask
    if (!e && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && !e) e = errno;
    if (!e && ::rename(temporaryName.constData(), targetName.constData()) != 0) e = errno;
    if (e) {
        ::unlink(temporaryName.constData());
        return fail(error, reason(target, e));
    }
    // the new name on disk too (a failure here loses nothing: the file is whole under one name or the other)
    if (const int dir = ::open(QFile::encodeName(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace qel::sys
