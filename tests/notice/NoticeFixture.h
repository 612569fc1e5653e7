#pragma once
// A notice program run in the test's own process: its files in a temporary folder, its server the test's
// local HTTP server, its pages answered as each case needs.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalHttpServer.h"
#include "NoticeStart.h"

namespace qel::testing {

// A memory figure of this process's status ("VmRSS", "VmHWM"...), in KB; 0 when it cannot be read.
qint64 processStatusKb(const char* name);
// Counts the peak of this process's resident memory (VmHWM) from now on.
void resetPeakMemory();

class NoticeFixture : public ::testing::Test {
protected:
    static constexpr const char* kQelPath = "/_Menu/Program/Qel.htm";
    static constexpr const char* kKmaPath = "/_Menu/Program/KMA.htm";

    void SetUp() override;

    // A page of the given date marker (none when empty) and body text.
    static QByteArray page(const QString& date, const QString& body = QStringLiteral("notice"));
    void answer(const char* path, const HttpAnswer& a) { server.answer(QLatin1String(path), a); }
    void setTimeout(int ms);

    // Starts the program with the words of its command line and waits until each page is shown or has given
    // up.
    void start(const QStringList& arguments = {QStringLiteral("qel")});
    // Waits until the program ends; false when it does not within `ms`.
    bool waitFinished(int ms = 5000);
    QString ini(const char* key) const;
    QByteArray iniBytes() const;

    QTemporaryDir dir;
    LocalHttpServer server;
    notice::NoticeFiles files;
    notice::NoticeWindows run;
    bool finished = false;
    int shown = 0;
    int pictures = 0;  // pictures of the shown pages that arrived whole
};

}  // namespace qel::testing
