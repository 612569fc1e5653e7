#pragma once
// The share/qel folder of an installation, for a test: a temporary folder that installedDataFolder() gives while
// this lives, with what the test puts into it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/paths/InstalledFolder.h"

namespace qel::testing {

class InstalledFolder {
public:
    InstalledFolder() { paths::setInstalledDataFolder(dir_.path()); }
    ~InstalledFolder() { paths::setInstalledDataFolder({}); }
    InstalledFolder(const InstalledFolder&) = delete;
    InstalledFolder& operator=(const InstalledFolder&) = delete;

    QString path() const { return dir_.path(); }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(dir_.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
    }
    // One of the program's own report files, as an installation ships it.
    void putProgramReport(const QString& name) const {
        QFile f(QStringLiteral(":/qel/rpt/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        put(name, f.readAll());
    }

private:
    QTemporaryDir dir_;
};

// What a clinic's data folder may hold in place of our report file: the original engine's file, which our reader
// cannot read: a compound-document header followed by zeroes.
inline const QByteArray kForeignReport = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');

}  // namespace qel::testing
