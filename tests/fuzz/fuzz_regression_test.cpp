/*
 * Runs the fuzz checks as an ordinary test over stored inputs. The manifest names the targets; for
 * each one the matching check is looked up, prepared once, and run on its seed files and on the
 * inputs kept from earlier finds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzCheck.h"
#include "core/schema/DbSpread.h"
#include "platform/paths/DataFolder.h"

namespace {

struct Target {
    QString name;
    QStringList folders;  // the seeds (files or folders), then the folder of the kept inputs
    qsizetype maxLength = 0;
};

// A manifest line is name, seeds and length limit, parted by tabs; the seeds are parted by commas.
// Lines with fewer than three fields, such as an empty last one, are skipped. An unreadable
// manifest gives an empty list, which the test treats as a failure.
std::vector<Target> targets() {
    std::vector<Target> out;
    QFile manifest(QStringLiteral(QEL_FUZZ_MANIFEST));
    if (!manifest.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 3) continue;
        const QString name = QString::fromUtf8(f[0]);
        QStringList folders = QString::fromUtf8(f[1]).split(u',', Qt::SkipEmptyParts);
        folders << QStringLiteral(QEL_FUZZ_KEPT) + u'/' + name;
        out.push_back({name, folders, f[2].toLongLong()});
    }
    return out;
}

}  // namespace

TEST(FuzzRegressions, EveryCheckHoldsOnItsSeedsAndOnEveryInputOnceFound) {
    const std::vector<Target> all = targets();
    ASSERT_FALSE(all.empty()) << QEL_FUZZ_MANIFEST;
    for (const Target& t : all) {
        const qel::fuzz::FuzzCheck* check = qel::fuzz::findFuzzCheck(t.name.toStdString());
        ASSERT_TRUE(check) << "no check for the target " << t.name.toStdString();
        check->prepare();
        int inputs = 0;
        for (const QString& place : t.folders) {
            const QFileInfo seed(place);
            // A folder that does not exist lists no files, so a target without kept inputs passes
            // on its seeds alone.
            const QFileInfoList files = seed.isFile() ? QFileInfoList{seed} : QDir(place).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo& file : files) {
                QFile f(file.filePath());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.filePath().toStdString();
                const QByteArray input = f.read(t.maxLength);  // as the fuzzer reads it
                // An empty string means the check held; a failure is noted and the remaining
                // inputs still run.
                EXPECT_EQ(check->run(input), QString()) << t.name.toStdString() << ": " << file.filePath().toStdString();
                ++inputs;
            }
        }
        EXPECT_GT(inputs, 0) << t.name.toStdString() << " has no seeds";
    }
    qel::paths::setDataRoot({});
    qel::Reload_DbSpread();
}
