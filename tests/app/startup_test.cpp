/*
 * Runs the program's start-up over a demo folder and drives the button window it returns with real
 * clicks and keys. The clipboard carries the chart number in: start() fills it, calls
 * startDiagnose and keeps the window and splash in `started` until TearDown deletes them. A modal
 * dialog blocks the click that opens it, so such tests first queue a zero-delay timer, which fires
 * inside the dialog's own event loop, reads or works the dialog and closes it. Start_Chart_No and
 * the screen registry outlive a test and have to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DemoFolderTest.h"
#include "FrmAbout.h"
#include "FrmDbInf.h"
#include "FrmDiagnose.h"
#include "ScreenRegistry.h"
#include "core/printer/PrinterSwitch.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/upgrade/DbCheck.h"
#include "Elapsed.h"
#include "platform/db/Database.h"
#include "platform/ini/ProfileFile.h"
#include "platform/widgets/CommandButton.h"

using namespace qel;
using namespace qel::app;

class StartupTest : public qel::testing::DemoFolderTest {
protected:
    // The widgets go before the base fixture is torn down. Deleting null does nothing, so a test
    // that did not call start() passes through here as well.
    void TearDown() override {
        delete started.window;
        delete started.splash;
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // The clipboard has to be filled before startDiagnose, which takes the chart number from it.
    // `started` is overwritten without a delete, so a second call in one test must be preceded by
    // deleting the old pair. A failed ASSERT here leaves this helper, not the calling test.
    void start(const QString& clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        started = startDiagnose();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(started.window));
        // Activation is asked for and waited for, but its result is dropped: a platform that
        // grants none does not fail the test at this point.
        started.window->activateWindow();
        (void)QTest::qWaitForWindowActive(started.window);
    }
    Started started{nullptr, nullptr};
};

TEST_F(StartupTest, TheHandOverTakesWhatFollowsDiagAsItStands) {
    const struct {
        const char* clipboard;
        const char* chart;
        // Whether the clipboard is emptied. It is when something follows the upper-case DIAG:
        // "DIAG00123" gives "00123" and an empty clipboard, while "DIAG" alone and "diag00123"
        // hand over nothing and stay where they are.
        bool cleared;
    } cases[] = {
        {"DIAG00123", "00123", true}, {"DIAG", "", false}, {"diag00123", "", false}, {"DIAG 123 ", " 123 ", true}, {"", "", false},
        // control characters are part of the text handed over: taken with it, untrimmed, without a word
        {"DIAG00123\r\n", "00123\r\n", true}, {"DIAG\t00123\n", "\t00123\n", true}, {"DIAG\r\n", "\r\n", true},
        {"DIAG\x1b[31m00123", "\x1b[31m00123", true}, {"DIAG001\n23", "001\n23", true},
    };
    for (const auto& c : cases) {
        // Without this, a case that hands over nothing would still show the number of the case
        // before it.
        Start_Chart_No.clear();
        start(QString::fromLatin1(c.clipboard));
        EXPECT_EQ(Start_Chart_No, QString::fromLatin1(c.chart)) << c.clipboard;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.cleared ? QString() : QString::fromLatin1(c.clipboard)) << c.clipboard;
        EXPECT_EQ(started.window->windowTitle(), QStringLiteral("QelChart 진단서관리 Program.[By Tavrel Co.,Ltd]"));
        EXPECT_FALSE(started.splash->isVisible());  // the first activation ended the splash
        EXPECT_EQ(started.splash->caption(), QStringLiteral("QelDiagnose Loading..."));
        // The next round's start() overwrites both pointers, so the pair is freed here, and nulled
        // so that TearDown does not delete it a second time.
        delete started.window;
        delete started.splash;
        started = {nullptr, nullptr};
    }
    // A cleared cell reads as 15 blanks, not as an empty string.
    EXPECT_EQ(DbSpread().text(78, 7), QString(15, u' '));  // the buffers were cleared
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(StartupTest, ADatabaseIniThatHoldsAPasswordIsRefusedFirstAndOnce) {
    // Written before start(), because the file is read during start-up.
    ASSERT_TRUE(ini::writeProfileString(root() + QStringLiteral("/database.ini"), QStringLiteral("server"), QStringLiteral("connection"),
                                        QStringLiteral("host=dbserver dbname=clinic user=qel password=secret")));
    start(QString());
    const QStringList shown = messages.texts();
    // Fatal, since the first two messages are indexed below.
    ASSERT_GE(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("비밀번호가 있어 쓰지 않습니다"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("database.ini")));
    // The refusal names the file but must not repeat the password on the screen.
    EXPECT_FALSE(shown[0].contains(QStringLiteral("secret")));
    // The refusal does not end the start-up: the next check still runs and reports.
    EXPECT_EQ(shown[1], QStringLiteral("'수가자료'를 확인 하세요."));
    EXPECT_EQ(shown.filter(QStringLiteral("비밀번호")).size(), 1) << "the start-up is one action: told once";
}

TEST_F(StartupTest, ALockedCertificateDatabaseIsWaitedForOnceAndToldOnce) {
    constexpr int kWaitMs = 1500;
    DB_Check_Obj = Class_Qel_DB_Check();  // this start's check of the database runs
    db::Database::setDefaultBusyTimeout(kWaitMs);
    const auto held = holdLocked(Diagnose_Db_Path);
    const qint64 took = qel::testing::timedMs([this] { start(QString()); });
    // One wait of 1500 ms gives at least 1400 with the timer's slack; two waits would reach 3000,
    // the upper bound.
    EXPECT_GE(took, kWaitMs - 100);
    EXPECT_LT(took, 2 * kWaitMs) << "the start-up waited more than once";
    EXPECT_EQ(messages.texts().filter(QStringLiteral("다른 사용자가 사용 중이어서 잠겨 있습니다")).size(), 1)
        << messages.texts().join(u'|').toStdString();
}

TEST_F(StartupTest, TheButtonStripAsDesigned) {
    start(QString());
    FrmDiagnose* w = started.window;
    EXPECT_EQ(w->size(), QSize(1016, 116));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    // Columns step by 92 and rows by 36, one pixel more than the 91 by 35 button: index 9 is at 4
    // + 9 * 92 = 832, and index 10 starts the second row at y = 40. Index 22 leaves the pattern
    // and sits in the last column of the third row.
    const std::tuple<int, const char16_t*, QPoint> samples[] = {
        {0, u"진료소견서", {4, 4}}, {2, u"일반진단서", {188, 4}}, {9, u"장애진단서", {832, 4}}, {10, u"수술기록부", {4, 40}},
        {21, u" 공무원채용   신체검사서", {96, 76}}, {22, u"개인별진단서  L i s t", {832, 76}}};
    for (const auto& [i, caption, at] : samples) {
        ui::CommandButton* b = w->button(i);
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->text(), QString::fromUtf16(caption));
        EXPECT_EQ(b->pos(), at) << i;
        EXPECT_EQ(b->size(), QSize(91, 35));
    }
    EXPECT_FALSE(w->button(99)->isVisible());
    EXPECT_EQ(w->cmdBtn(0)->text(), QStringLiteral("프린터 설정"));
    EXPECT_EQ(w->cmdBtn(1)->text(), QStringLiteral("종료 (Exit)"));
}

TEST_F(StartupTest, EveryCaptionFitsItsButtonAndBreaksBetweenItsWords) {
    start(QString());
    // Captions with blanks between their syllables: the break must fall at the gap between two
    // words, not at a blank inside one.
    const std::pair<int, QStringList> broken[] = {
        {11, {QStringLiteral("후 유 장 해"), QStringLiteral("진 단 서")}},
        {18, {QStringLiteral("예  방  접  종"), QStringLiteral("확 인 서")}},
        {20, {QStringLiteral("일  반  채  용"), QStringLiteral("신체검사서")}},
        {22, {QStringLiteral("개인별진단서"), QStringLiteral("L i s t")}},
    };
    for (const auto& [i, lines] : broken) EXPECT_EQ(started.window->button(i)->lines(), lines) << i;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
        ui::CommandButton* b = started.window->button(i);
        const QFontMetrics m(b->font());
        const QStringList lines = b->lines();
        EXPECT_LE(lines.size() * m.lineSpacing(), b->height()) << i;
        // Six pixels of the width are kept free, so a 91 pixel button has 85 for its longest line.
        for (const QString& line : lines) EXPECT_LE(m.horizontalAdvance(line), b->width() - 6) << i << ": " << line.toStdString();
    }
}

TEST_F(StartupTest, CaptionsStandAsTheyAreWithNoProgramNameAdded) {
    configureApplication();
    // the platform appends a display name given to the application to every window's caption; none is given
    const QString name = QCoreApplication::applicationName();
    // Qt returns the application name as display name when none was set, so getting the probe back
    // proves that configureApplication set none.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    // The application object is shared with later tests, so its name is restored.
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("NanumGothic"));
}

TEST_F(StartupTest, ThePrinterChosenInThePrinterDialogBecomesTheDefault) {
    start(QString());
    // A different default is set first, so that the change made by the dialog can be seen.
    ASSERT_TRUE(Choose_Default_Printer(QStringLiteral("Office")));
    ASSERT_EQ(Default_Printer_Name(), QStringLiteral("Office"));
    const QTemporaryDir out;
    bool shown = false, toFile = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            // the print to a file chosen, whatever printers this machine has (the dialog lists it after them)
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (printers && file) {
                printers->setCurrentIndex(printers->count() - 1);
                file->setText(out.filePath(QStringLiteral("print.pdf")));
                // The file name box being enabled shows that the print-to-file entry was really
                // taken; it stays false if either box is missing.
                toFile = file->isEnabled();
            }
            // Accepted even if the boxes were not found, because the click below does not return
            // until the dialog closes.
            dialog->accept();
        }
    });
    QTest::mouseClick(started.window->cmdBtn(0), Qt::LeftButton);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(toFile) << "the dialog's printer list or file name box not found";
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(StartupTest, ThePrinterDialogSpeaksKoreanWhateverTheLocale) {
    configureApplication();  // under the tests' C locale
    start(QString());
    QString title;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            // Hidden buttons and those without text are left out: what counts is the wording a
            // user sees.
            for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->isVisible() && !b->text().isEmpty()) buttons.append(b->text());
            dialog->reject();
        }
    });
    QTest::mouseClick(started.window->cmdBtn(0), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("인쇄"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("취소"))) << buttons.join(u'|').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u'|').toStdString();
}

TEST_F(StartupTest, AButtonShowsOneWindowOfItsScreen) {
    start(QString());
    int made = 0;
    // The factory captures a local by reference, so it has to be removed from the registry before
    // this test returns.
    ScreenRegistry::instance().add(2, [&made] {
        ++made;
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("stand-in"));
        return w;
    });
    // Values other than the cleared ones, so that the clearing shows.
    Pick_Kind = 3;
    Pick_Code = QStringLiteral("x");
    QTest::mouseClick(started.window->button(2), Qt::LeftButton);
    EXPECT_EQ(Pick_Kind, 0);  // Clear_Pick ran first
    EXPECT_TRUE(Pick_Code.isEmpty());
    QWidget* first = ScreenRegistry::instance().openWindow(2);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    started.window->activateWindow();
    QTest::mouseClick(started.window->button(2), Qt::LeftButton);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ScreenRegistry::instance().openWindow(2), first);
    first->close();
    // Closing leaves the deletion to a posted event. It is delivered by hand here, after which the
    // registry no longer has the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ScreenRegistry::instance().openWindow(2));
    QTest::mouseClick(started.window->button(3), Qt::LeftButton);  // no screen built: nothing happens
    EXPECT_FALSE(ScreenRegistry::instance().openWindow(3));
    ScreenRegistry::instance().remove(2);
}

TEST_F(StartupTest, CtrlIOpensTheAboutBoxAndCtrlShiftIDoesNot) {
    start(QString());
    QString version, registration;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<FrmAbout*>(QApplication::activeModalWidget())) {
            shown = true;
            version = about->versionLine();
            registration = about->registration();
            QTest::keyClick(about, Qt::Key_Escape);
        }
    });
    QTest::keyClick(started.window, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_EQ(version, QStringLiteral("Version : 6.0.5601"));
    EXPECT_TRUE(registration.contains(QStringLiteral("   요양기관번호 | 11223344\r\n")) ||
                registration.contains(QStringLiteral("   요양기관번호 | 11223344\n")))
        << registration.toStdString();
    EXPECT_TRUE(registration.contains(QStringLiteral("원   장   명 | 김민준")));

    shown = false;
    // If a box did open, this closes it, and the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            shown = true;
            m->close();
        }
    });
    QTest::keyClick(started.window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    // With no dialog there is no inner event loop, so the timer is let run here, while `shown`
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(StartupTest, AboutBoxStaysOnTheScreen) {
    // A box larger than this 100 by 50 parent, centred over it, would start at negative
    // coordinates unless it is moved back.
    QWidget corner;
    corner.setGeometry(0, 0, 100, 50);
    FrmAbout about(&corner);
    EXPECT_GE(about.x(), 0);
    EXPECT_GE(about.y(), 0);
    QFile::remove(root() + QStringLiteral("/Setup.db"));
    // With Setup.db gone the check gives an empty string.
    EXPECT_EQ(FrmAbout::aboutSetupCheck(6), QString());
}

TEST_F(StartupTest, OrdexGetsTheModeAndTheChartNumberAsArguments) {
    const QString record = root() + QStringLiteral("/ordex-args.txt");
    // A script takes the place of the program and writes its arguments in brackets, so the record
    // shows where one argument ends and the next begins.
    QFile script(root() + QStringLiteral("/Ordex"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '%1'\n").arg(record).toUtf8());
    // Closed before it is run: the text must be flushed, and a file still open for writing may be
    // refused for execution.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    start(QStringLiteral("DIAG00123"));
    auto run = [&](int button) {
        // The old record goes first, so the wait below ends on this run's output; a file that does
        // not exist has size 0.
        QFile::remove(record);
        QTest::mouseClick(started.window->button(button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile(record).size() > 0; }, 5000));
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    EXPECT_EQ(run(20), QStringLiteral("[1][00123]"));
    EXPECT_EQ(run(21), QStringLiteral("[2][00123]"));
    // Set directly, as the number is read at the click and not kept from the start-up.
    Start_Chart_No = QStringLiteral("00123; rm -rf ~");
    EXPECT_EQ(run(20), QStringLiteral("[1][00123; rm -rf ~]"));  // one argument, no shell
    Start_Chart_No = QStringLiteral("001\n23");
    EXPECT_EQ(run(20), QStringLiteral("[1]"));  // a control character: the number is left off
    Start_Chart_No = QStringLiteral("\x1b[31m00123");
    EXPECT_EQ(run(21), QStringLiteral("[2]"));
    Start_Chart_No.clear();
    // An empty number gives no second argument at all, which would have shown as "[]".
    EXPECT_EQ(run(21), QStringLiteral("[2]"));
}

TEST_F(StartupTest, EscEndsTheProgram) {
    start(QString());
    QTest::keyClick(started.window, Qt::Key_Escape);
    // The window is closed but not deleted, so it can still be asked here and is left to TearDown.
    EXPECT_FALSE(started.window->isVisible());
}
