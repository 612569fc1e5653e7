// qel-print-layout as a developer runs it on a machine without a display and without a platform chosen.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

TEST(PrintLayoutTool, PrintsALayoutWithoutADisplay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(QEL_PRINT_LAYOUT), {QStringLiteral(QEL_LAYOUT_FILE), pdf, QStringLiteral("1,1=test")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}
