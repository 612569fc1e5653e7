// qel-print-layout as a developer runs it on a machine without a display and without a platform chosen.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void printsWithoutADisplay(const QString& file, const QStringList& values) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(QEL_PRINT_LAYOUT), QStringList{file, pdf} + values);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace

TEST(PrintLayoutTool, PrintsALayoutWithoutADisplay) {
    printsWithoutADisplay(QStringLiteral(QEL_LAYOUT_FILE), {QStringLiteral("1,1=test")});
}

TEST(PrintLayoutTool, PrintsAReportWithSampleValues) {
    printsWithoutADisplay(QStringLiteral(QEL_REPORT_FILE), {QStringLiteral("a2=한빛의원"), QStringLiteral("93=02-123-4567")});
}
