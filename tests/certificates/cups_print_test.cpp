// A general certificate printed through the program's own path onto a real CUPS queue of the PDF driver: the
// queue writes the page as a PDF file of its own. Needs root (to start the scheduler and add the queue) and
// CUPS with cups-pdf; without them the test is skipped with the reason.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "DemoFolder.h"
#include "DemoFolderTest.h"
#include "FrmDiagnose2.h"
#include "core/printer/PrinterSwitch.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"

using namespace qel;

namespace {

const QString kQueue = QStringLiteral("QelCertificatePdf");

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000)) p.kill();
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

bool schedulerRuns() { return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("is running")); }

// The folders cups-pdf writes into for a job of this user: its "Out" folder (with ${HOME} and ${USER}) and the
// one for anonymous jobs, as /etc/cups/cups-pdf.conf sets them.
QStringList outputFolders() {
    QString out = QStringLiteral("${HOME}/PDF");
    QString anonymous = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& raw : QString::fromLocal8Bit(conf.readAll()).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.startsWith(QStringLiteral("Out "))) out = line.mid(4).trimmed();
            if (line.startsWith(QStringLiteral("AnonDirName "))) anonymous = line.mid(12).trimmed();
        }
    }
    const passwd* me = getpwuid(geteuid());
    out.replace(QStringLiteral("${HOME}"), me ? QString::fromLocal8Bit(me->pw_dir) : QDir::homePath());
    out.replace(QStringLiteral("${USER}"), me ? QString::fromLocal8Bit(me->pw_name) : QString());
    return {out, anonymous};
}

// The scheduler and the queue the test needs: started and added when missing, and only those stopped and
// removed again.
class CupsQueue {
public:
    // Empty when ready, else why the test cannot run here.
    QString prepare() {
        if (geteuid() != 0) return QStringLiteral("needs root to start the CUPS scheduler and add a queue");
        for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lpstat", "/usr/lib/cups/backend/cups-pdf"})
            if (!QFile::exists(QString::fromLatin1(tool))) return QStringLiteral("CUPS with cups-pdf is not installed (%1 missing)").arg(QString::fromLatin1(tool));
        if (!schedulerRuns()) {
            started_ = fork();
            if (started_ == 0) {
                execl("/usr/sbin/cupsd", "cupsd", "-f", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !schedulerRuns(); ++i) QThread::msleep(100);
            if (!schedulerRuns()) return QStringLiteral("the CUPS scheduler did not start");
        }
        int known = 0;
        if (!run(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue}, &known).startsWith(QStringLiteral("printer ") + kQueue) || known != 0) {
            int rc = 0;
            const QString said = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                                                                 QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                                                 QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")},
                                     &rc);
            if (rc != 0) return QStringLiteral("the queue could not be added: ") + said;
            added_ = true;
        }
        return {};
    }
    ~CupsQueue() {
        if (added_) run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kQueue});
        if (started_ > 0) {
            kill(started_, SIGTERM);
            waitpid(started_, nullptr, 0);
        }
    }

private:
    pid_t started_ = 0;
    bool added_ = false;
};

QStringList pdfsSince(const QDateTime& since) {
    QStringList found;
    for (const QString& folder : outputFolders())
        for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (f.lastModified() >= since) found << f.filePath();
    return found;
}

}  // namespace

class CupsPrintTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    std::unique_ptr<cert::FrmDiagnose2> form;
};

TEST_F(CupsPrintTest, AGeneralCertificateComesOutOfTheCertificatePrintersQueue) {
    CupsQueue cups;
    if (const QString why = cups.prepare(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kQueue))
        << "the queue is not seen by Qt: " << QPrinterInfo::availablePrinterNames().join(u',').toStdString() << " / "
        << run(QStringLiteral("lpstat"), {QStringLiteral("-p")}).toStdString();

    // the queue is the certificate printer (setup code 462) and listed in the data folder's win.ini
    ASSERT_FALSE(demo::createWinIni({kQueue}));
    {
        db::DbError e;
        db::Database setup = db::Database::open(kSetupDbName, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e);
        ASSERT_FALSE(setup.execute(QStringLiteral("UPDATE setup SET Nm = ? WHERE Code = 462"), {kQueue}));
    }
    Load_Setup_Value();
    ASSERT_EQ(Setup_Value[462], kQueue);

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Start_Chart_No = QStringLiteral("00123");
    form = std::make_unique<cert::FrmDiagnose2>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    messages.clear();
    messages.answerYes();  // the print question
    QTest::keyClick(form.get(), Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();  // the question alone: no PDF of ours
    EXPECT_EQ(Default_Printer_Name(), Setup_Value[460]);  // switched back after the print

    // the job is done when the queue holds no job any more; cups-pdf has then written its file whole
    const auto pending = [] { return !run(QStringLiteral("lpstat"), {QStringLiteral("-o"), kQueue}).trimmed().isEmpty(); };
    for (int i = 0; i < 600 && pending(); ++i) QThread::msleep(100);
    ASSERT_FALSE(pending()) << "the queue did not finish the job";
    const QStringList pdfs = pdfsSince(before);
    ASSERT_EQ(pdfs.size(), 1) << "the queue wrote no PDF into " << outputFolders().join(u',').toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdfs.first()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    // the page carries the certificate: a good share of it is ink
    const QString png = root() + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("30"),
                                     QStringLiteral("-singlefile"), pdfs.first(), png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    qint64 dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, qint64{page.width()} * page.height() / 200) << "the page is blank";
    QFile::remove(pdfs.first());
}
