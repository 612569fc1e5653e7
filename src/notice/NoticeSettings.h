#pragma once
// Where the notice program keeps its files, and its settings. The program's own folder is read-only on Linux,
// so everything lies in the user's configuration folder: $XDG_CONFIG_HOME/qel/notice (~/.config/qel/notice).
#include <QString>
#include <QUrl>

#include <chrono>

namespace qel::notice {

struct NoticeFiles {
    QString folder;    // made at start when missing
    QString ini;       // notice.ini: the dismissals, section [info]
    QString settings;  // settings.ini: section [notice], Notice_Server and Notice_Timeout
    QString lock;      // notice.lock: held while an instance runs
};

// The files in `folder`; without one, in the user's configuration folder.
NoticeFiles noticeFiles(const QString& folder = {});

struct NoticeSettings {
    QUrl server;  // scheme and host of the notice pages; empty when the setting is unusable
    std::chrono::milliseconds timeout;  // the longest a page may take to arrive, redirects included
};

// The settings of `file`; what it does not set keeps the built-in value (the installation's server, 20 s).
NoticeSettings readSettings(const QString& file);

// The server of a setting's value: "https://" is put before a value without a scheme; a scheme other than
// http and https, or no host, gives an empty address. A trailing slash is dropped.
QUrl serverUrl(const QString& value);

}  // namespace qel::notice
