#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/ProfileFile.h"
#include "platform/paths/DataFolder.h"
#include "platform/system/RawPrinterPort.h"

using namespace qel;
using namespace qel::sys;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class RawPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        paths::setDataRoot(root.path());
        savedPath = qgetenv("PATH");
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        paths::setDataRoot({});
    }
    void map(const QString& port, const QString& target) {
        ASSERT_TRUE(ini::writeProfileString(root.path() + u"/ports.ini"_s, u"ports"_s, port, target));
    }
    // A stand-in for CUPS's `lp` first on the PATH: it keeps its arguments and its input, and ends with `exitCode`.
    void fakeLp(int exitCode) {
        const QString bin = root.path() + u"/bin"_s;
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile f(bin + u"/lp"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/lp.args'\ncat > '%1/lp.data'\n"
                               "[ %2 -eq 0 ] || echo 'lp: The printer or class does not exist.' >&2\nexit %2\n")
                    .arg(root.path())
                    .arg(exitCode)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ':' + savedPath);
    }
    QTemporaryDir root;
    QByteArray savedPath;
    // bytes of every kind: control codes, code page 949 and the backslash that receipt printers show as the won sign
    const QByteArray bytes = QByteArray("\x13\x1bW1 \xbf\xb5 \xbc\xf6 : \\12,000\r\n\x1bP0", 24);
};

TEST_F(RawPortTest, AnUnmappedPortWritesAFileInThePrintFolder) {
    const RawPrintResult first = writeRawPort(u"LPT1."_s, bytes);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.target, RawPrintResult::Target::File);
    EXPECT_TRUE(first.where.startsWith(root.path() + u"/print/LPT1-"_s));
    EXPECT_TRUE(first.where.endsWith(u".prn"_s));
    EXPECT_EQ(readAll(first.where), bytes);
    const RawPrintResult second = writeRawPort(u"lpt1:"_s, QByteArray("x"));  // another file, the first one kept
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second.where, first.where);
    EXPECT_EQ(readAll(first.where), bytes);
    EXPECT_FALSE(writeRawPort(u"COM1"_s, bytes).ok());
    EXPECT_FALSE(writeRawPort(u"../LPT1"_s, bytes).ok());
}

TEST_F(RawPortTest, ADeviceTakesTheBytesOrTheFailureIsTold) {
    map(u"LPT1"_s, u"/dev/null"_s);
    RawPrintResult r = writeRawPort(u"LPT1."_s, bytes);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.target, RawPrintResult::Target::Device);
    EXPECT_FALSE(QDir(root.path() + u"/print"_s).exists());

    const struct {
        const char* target;
    } failing[] = {{"/dev/full"},                      // a device that takes nothing
                   {"/nonexistent/usb/lp0"},           // no such device: never created
                   {"relative/lp0"}};                  // no device path
    for (const auto& f : failing) {
        map(u"LPT1"_s, QString::fromLatin1(f.target));
        r = writeRawPort(u"LPT1."_s, bytes);
        EXPECT_FALSE(r.ok()) << f.target;
        EXPECT_FALSE(r.error.isEmpty()) << f.target;
    }
    EXPECT_FALSE(QFile::exists(u"/nonexistent/usb/lp0"_s));
    // a plain file is no printer: refused and left as it was
    const QString plain = root.path() + u"/plain.txt"_s;
    QFile p(plain);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("keep");
    p.close();
    map(u"LPT2"_s, plain);
    EXPECT_FALSE(writeRawPort(u"LPT2."_s, bytes).ok());
    EXPECT_EQ(readAll(plain), QByteArray("keep"));
}

TEST_F(RawPortTest, ACupsQueueGetsTheBytesThroughLpWithArguments) {
    fakeLp(0);
    map(u"LPT2"_s, u"cups:Receipt_1"_s);
    RawPrintResult r = writeRawPort(u"LPT2."_s, bytes);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.target, RawPrintResult::Target::Queue);
    EXPECT_EQ(r.where, u"Receipt_1"_s);
    EXPECT_EQ(readAll(root.path() + u"/lp.args"_s), QByteArray("-d\nReceipt_1\n-o\nraw\n"));
    EXPECT_EQ(readAll(root.path() + u"/lp.data"_s), bytes);

    // a name that a shell or lp would read otherwise is refused before anything runs
    QFile::remove(root.path() + u"/lp.args"_s);
    for (const QString& bad : {u"Rec;touch x"_s, u"-oraw"_s, u"a b"_s, u"a/b"_s, QString()}) {
        map(u"LPT2"_s, u"cups:"_s + bad);
        EXPECT_FALSE(writeRawPort(u"LPT2."_s, bytes).ok()) << bad.toStdString();
    }
    EXPECT_FALSE(QFile::exists(root.path() + u"/lp.args"_s));

    fakeLp(1);  // the queue refuses: the failure and lp's words are told
    map(u"LPT2"_s, u"cups:Nowhere"_s);
    r = writeRawPort(u"LPT2."_s, bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(u"does not exist"_s)) << r.error.toStdString();
}

TEST_F(RawPortTest, ASettingHoldingAControlCharacterIsRefusedAndShownWhole) {
    // the system would end the device's name at the NUL: "/dev/null" would take the receipt
    QFile f(root.path() + u"/ports.ini"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[ports]\r\nLPT1=/dev/null\0/usb/lp0\r\nLPT2=cups:Receipt\x1b[0m\r\n", 57));
    f.close();
    const struct {
        const char* port;
        const char* shown;
    } cases[] = {{"LPT1.", "/dev/null\\x00/usb/lp0"}, {"LPT2.", "cups:Receipt\\x1b[0m"}};
    for (const auto& c : cases) {
        const RawPrintResult r = writeRawPort(QString::fromLatin1(c.port), bytes);
        EXPECT_FALSE(r.ok()) << c.port;
        EXPECT_TRUE(r.error.endsWith(u"설정을 확인 하세요: "_s + QLatin1String(c.shown))) << r.error.toStdString();
        EXPECT_EQ(r.where, QLatin1String(c.shown));
    }
    EXPECT_FALSE(QDir(root.path() + u"/print"_s).exists());  // nor written to a file instead
}
