/*
 * Works out the paths of the program's files and reads its settings, each falling back to its
 * built-in value by itself. The server text goes through serverUrl() whether it was configured or
 * built in, so both obey the same rules.
 */
#include "notice/NoticeSettings.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/ini/ProfileFile.h"

namespace qel::notice {

namespace {

constexpr std::chrono::milliseconds kDefaultTimeout{20000};
constexpr int kMaxSettingBytes = 2000;

QString setting(const QString& file, const char* key) {
    return ini::readProfileString(file, QStringLiteral("notice"), QLatin1String(key), kMaxSettingBytes);
}

}  // namespace

NoticeFiles noticeFiles(const QString& folder) {
    const QString at = !folder.isEmpty()
                           ? folder
                           : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/qel/notice");
    const QDir dir(at);
    return {at, dir.filePath(QStringLiteral("notice.ini")), dir.filePath(QStringLiteral("settings.ini")),
            dir.filePath(QStringLiteral("notice.lock"))};
}

NoticeSettings readSettings(const QString& file) {
    const QString server = setting(file, "Notice_Server");
    bool number = false;
    // The flag turns false for empty text or "20s", and the default then applies, as it does for 0
    // or -5.
    const int ms = setting(file, "Notice_Timeout").toInt(&number);
    return {serverUrl(server.isEmpty() ? QStringLiteral(QEL_NOTICE_SERVER) : server),
            number && ms > 0 ? std::chrono::milliseconds(ms) : kDefaultTimeout};
}

QUrl serverUrl(const QString& value) {
    QString v = value.trimmed();
    // A bare host name would otherwise parse as a path and be refused for want of a host.
    if (!v.contains(QStringLiteral("://"))) v.prepend(QStringLiteral("https://"));
    while (v.endsWith(u'/')) v.chop(1);
    const QUrl url(v, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) return {};
    return url;
}

}  // namespace qel::notice
