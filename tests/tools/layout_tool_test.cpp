// qel-print-layout as a developer runs it on a machine without a display and without a platform chosen.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs the tool on `file` with `values` as its cell=value arguments and checks that a PDF comes
// out. It must be a void function, since the ASSERT macros return from it.
void printsWithoutADisplay(const QString& file, const QStringList& values) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed from the child's environment only. With a platform or display inherited from the
    // developer's session, the test would not show whether the tool manages without one.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(QEL_PRINT_LAYOUT), QStringList{file, pdf} + values);
    // False also when the program could not be started at all, not only after the 60 seconds.
    ASSERT_TRUE(tool.waitForFinished(60000));
    // Checked apart from the exit code, which means nothing after a crash.
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers a missing
    // and an empty PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace

TEST(PrintLayoutTool, PrintsALayoutWithoutADisplay) {
    printsWithoutADisplay(QStringLiteral(QEL_LAYOUT_FILE), {QStringLiteral("1,1=test")});
}

// A report takes its values by names such as a2 where a layout takes column and row.
TEST(PrintLayoutTool, PrintsAReportWithSampleValues) {
    printsWithoutADisplay(QStringLiteral(QEL_REPORT_FILE), {QStringLiteral("a2=한빛의원"), QStringLiteral("93=02-123-4567")});
}

// The general certificate's form against the widest values its screen stores (the widths of their fields): each
// prints whole, in a box of its own, and none is cut.
TEST(PrintLayoutTool, TheGeneralCertificateFormHoldsTheWidestStoredValues) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const struct {
        const char* cell;
        const char16_t* text;
    } values[] = {
        {"3,3", u"0012345-678901"},
        {"3,6", u"남궁선우진아"},                                                 // 12 bytes
        {"5,6", u"남"},
        {"9,6", u"만 103세"},
        {"3,7", u"경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동 7층 " // 58 + 1 + 48 bytes
                u"한국전자통신연구원 부설 국가보안기술연구소 별관 2"},
        {"9,7", u"010-1234-5678/0219"},                                          // 20 bytes
        {"3,9", u"(우측)상세불명의 사고로 인한 무릎의 전방십자인대 파열 및 염좌"}, // 60 bytes
        {"9,9", u"S83.50+"},
        {"3,15", u" 2026-11-30  (환자진술에 의함)"},
        {"3,16", u"상기 환자는 위 상병으로 본원에서 외래 통원 치료중인 자로서 향"},  // 60 bytes
        {"3,30", u"약 사주간의 안정가료와 물리치료 및 약물치료가 필요할 것으로 사료되며 경과를 보아"},  // 80 bytes
        {"3,31", u"본 진단서는 보험회사 제출용으로만 사용하여야 하며 다른 용도로"},  // 60 bytes
        {"8,31", u"보험회사제출용입니다"},                                          // 20 bytes
    };
    // The macro must be a string literal, as it is joined with the file name at compile time.
    QStringList args{QStringLiteral(QEL_LAYOUT_DIR "/diagprint2.ss2")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagprint2.pdf"));
    args << pdf;
    for (const auto& v : values) args << QString::fromLatin1(v.cell) + u'=' + QString::fromUtf16(v.text);
    QProcess tool;
    tool.start(QStringLiteral(QEL_PRINT_LAYOUT), args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    QProcess text;
    // -raw keeps the text in the order of the page's content stream, which keeps a value's lines
    // together; the final "-" sends the result to standard output.
    text.start(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    // Drops all white space and the character U+0001, so that line breaks inside a box do not
    // count: " 2026-11-30  (환자진술에 의함)" is compared as "2026-11-30(환자진술에의함)".
    auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]"))); };
    const QString printed = bare(QString::fromUtf8(text.readAllStandardOutput()));
    // The value must appear as one unbroken run, so it fails when its end is cut off or when
    // another box's text comes in between. The cell in the message tells which one it was.
    for (const auto& v : values) EXPECT_TRUE(printed.contains(bare(QString::fromUtf16(v.text)))) << v.cell;
}
