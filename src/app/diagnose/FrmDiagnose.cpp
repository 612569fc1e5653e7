/*
 * Carries the main window and the start-up that leads to it. A table of buttons is turned into
 * widgets, and each click goes by its index either to the outside program or to the
 * ScreenRegistry, which makes and shows the screen. The chart number taken from the clipboard at
 * start-up stays in Start_Chart_No, where a later click on button 20 or 21 picks it up. Start-up
 * finishes its database work before the window appears, and the window's first activation removes
 * the splash.
 */
#include "FrmDiagnose.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>

#include "FrmAbout.h"
#include "FrmDbInf.h"
#include "ScreenRegistry.h"
#include "core/printer/PrinterSwitch.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/SupportingIndexes.h"
#include "platform/db/LockWait.h"
#include "platform/print/CellLook.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/QtKorean.h"
#include "platform/text/ControlChars.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/InputComposition.h"
#include "platform/widgets/Messages.h"

namespace qel::app {

namespace {

// Rows lie 540 twips apart and a button is 525 high, which leaves 15 between them; a taller button
// needs these moved as well.
constexpr int kTop = 60, kMiddle = 600, kBottom = 1140;

// The button strip: index, caption, row and left edge in twips.
const struct {
    // The index is the button's identity in clicks, object names and the registry, not its place
    // in the table: 22 stands last, after 26.
    int index;
    const char16_t* caption;
    int y, x;
} kButtons[] = {
    {0, u"진료소견서", kTop, 60},           {1, u"진료의뢰서", kTop, 1440},
    {2, u"일반진단서", kTop, 2820},         {3, u"상해진단서", kTop, 4200},
    {4, u"사망진단서", kTop, 5580},         {5, u"출생증명서", kTop, 6960},
    {6, u"건강진단서", kTop, 8340},         {7, u"사산증명서", kTop, 9720},
    {8, u"병사용진단서", kTop, 11100},      {9, u"장애진단서", kTop, 12480},
    {10, u"수술기록부", kMiddle, 60},       {11, u" 후 유 장 해  진 단 서", kMiddle, 1440},
    {12, u"입퇴원확인서", kMiddle, 2820},   {13, u"신 경 정 신 과 챠  트", kMiddle, 4200},
    {14, u"진료확인서", kMiddle, 5580},     {15, u"영문진단서", kMiddle, 6960},
    {16, u"영문진단서(II)", kMiddle, 8340}, {17, u"진 료 의 뢰 서 (의료보호)", kMiddle, 9720},
    {18, u"예  방  접  종 확 인 서", kMiddle, 11100}, {19, u"심 신 장 애 자 진 단 서", kMiddle, 12480},
    {20, u"일  반  채  용 신체검사서", kBottom, 60}, {21, u" 공무원채용   신체검사서", kBottom, 1440},
    {23, u"이의신청서", kBottom, 2820},     {24, u"재 심 사 조 정 청 구 서", kBottom, 4200},
    {99, u"예  방  접  종 실  시  대  장", kBottom, 5580}, {25, u"의료급여일수연장승인신청", kBottom, 6960},
    {26, u"진료확인서Ⅱ", kBottom, 8340},    {22, u"개인별진단서  L i s t", kBottom, 12480},
};

const QString kCaption = QStringLiteral("QelChart 진단서관리 Program.[By Tavrel Co.,Ltd]");

}  // namespace

FrmDiagnose::FrmDiagnose(FrmDbInf* splash, QWidget* parent) : QWidget(parent), splash_(splash) {
    setWindowTitle(kCaption);
    setFixedSize(ui::px(15240), ui::px(1740));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xDA));  // &H00DAE7E7&
    setPalette(pal);
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("NanumGothic")});
    buttonFont.setPointSize(9);
    for (const auto& b : kButtons) {
        auto* button = new ui::CommandButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QStringLiteral("CmdDiag_%1").arg(b.index));
        button->setFont(buttonFont);
        button->setGeometry(ui::twipsRect(b.x, b.y, 1365, 525));
        // Hidden but still kept in buttons_, so button(99) finds it; no screen is registered under
        // 99.
        if (b.index == 99) button->hide();
        // The index is copied into the lambda, since b is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { CmdDiag_Click(i); });
        buttons_.emplace_back(b.index, button);
    }
    cmdBtn_[0] = new ui::CommandButton(QStringLiteral("프린터 설정"), this);
    cmdBtn_[0]->setGeometry(ui::twipsRect(13890, 60, 1305, 825));
    cmdBtn_[1] = new ui::CommandButton(QStringLiteral("종료 (Exit)"), this);
    cmdBtn_[1]->setGeometry(ui::twipsRect(13890, 870, 1305, 795));
    connect(cmdBtn_[0], &QPushButton::clicked, this, &FrmDiagnose::printerSettings);
    connect(cmdBtn_[1], &QPushButton::clicked, this, &QWidget::close);
    auto* about = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(about, &QShortcut::activated, this, &FrmDiagnose::showAbout);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Searches by index because position and index differ: button(22) is found at position 27. An
// unknown index gives null, which the caller must expect.
ui::CommandButton* FrmDiagnose::button(int index) const {
    for (const auto& [i, b] : buttons_)
        if (i == index) return b;
    return nullptr;
}

// Mode 1 with chart "1234" gives {"1", "1234"}; an empty number, or one with a line break in it,
// gives {"1"} alone, so the program still starts but without a chart.
QStringList FrmDiagnose::ordexArguments(int mode, const QString& chartNo) {
    QStringList args{QString::number(mode)};
    // a chart number goes to the outside program only when it holds no control character or line break
    if (!chartNo.isEmpty() && !text::hasControlOrLineSeparator(chartNo)) args << chartNo;
    return args;
}

// Clear_Pick runs before the branch, so it also happens for the outside program and for an index
// that opens nothing. Button 20 becomes mode 1 and button 21 mode 2.
void FrmDiagnose::CmdDiag_Click(int index) {
    Clear_Pick();
    if (index == 20 || index == 21) {
        sys::startProgram(kOrdex, ordexArguments(index == 20 ? 1 : 2, Start_Chart_No));  // a failure is ignored
        return;
    }
    ScreenRegistry::instance().show(index);  // a screen not built (registered) does nothing
}

void FrmDiagnose::printerSettings() {
    QPrinter printer;
    // The stored name is preselected only if the system still knows such a printer; otherwise the
    // dialog opens on the printer QPrinter chose itself.
    if (const QString current = Default_Printer_Name(); !QPrinterInfo::printerInfo(current).isNull()) printer.setPrinterName(current);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // a print to a file is the data folder's PDF printer
    const QString chosen = printer.outputFormat() == QPrinter::PdfFormat ? kPdfPrinter : printer.printerName();
    // Both names go into one arg call, so a printer name that itself contains "%2" is not filled
    // in a second time.
    if (!Choose_Default_Printer(chosen))
        ui::showMessage(QStringLiteral("프린터 '%1'을(를) 기본 프린터로 정하지 못했습니다 (%2에 쓸 수 없습니다).").arg(chosen, kWinIni), {},
                        ui::MsgIcon::Warning);
}

void FrmDiagnose::showAbout() {
    FrmAbout about(this);
    about.exec();
}

// The splash is hidden on every activation, which changes nothing after the first. It is a plain
// pointer, so the splash must outlive this window; null is allowed. The event still goes on to
// QWidget.
bool FrmDiagnose::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && splash_) splash_->hide();
    return QWidget::event(e);
}

// The Exit button, Esc and the title bar all come here through close(). The explicit exit is
// needed because other screens may still be open, and those would keep the event loop running.
void FrmDiagnose::closeEvent(QCloseEvent* e) {
    // closing the main window ends the program at once; the screens are not asked
    e->accept();
    QCoreApplication::exit(0);
}

// Needs the QApplication to exist, and runs before any window is made so that they all start with
// this font.
void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("QelDiagnose"));
    QApplication::setFont(print::programFont());
    sys::installQtKorean();  // the printer dialog and Qt's buttons speak Korean as the program does
    ui::InputComposition::instance();  // a syllable being composed lands once, in the box it was typed in
}

Started startDiagnose() {
    // the start-up's reads and checks are one action: a locked database is waited for once and told once
    const db::LockWaitAction checks;
    auto* splash = new FrmDbInf;
    splash->show();
    // The event loop does not run yet; without this the splash would stay unpainted during the
    // blocking reads that follow.
    QCoreApplication::processEvents();
    DbSpread();  // the schema sheet
    auto* window = new FrmDiagnose(splash);
    window->move(0, 0);
    Load_Setup_Value();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Clear_All_Buffers();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // Text that yields no chart number leaves the clipboard as the user had it. A number that
        // is taken is cleared away, so the next start does not pick it up again.
        if (const std::optional<QString> chart = handoverChartNo(clipboard->text())) {
            Start_Chart_No = *chart;
            clipboard->clear();
        }
    }
    // Runs while the window is still hidden, so no button can open a screen on a database whose
    // check is unfinished.
    DB_Check_Obj.Database_Checking();
    Ensure_Supporting_Indexes();  // ours; a failure only leaves the queries slower
    window->show();
    // The activation this asks for is what reaches event() and hides the splash.
    window->activateWindow();
    // Neither has a parent, so the caller owns both and must delete the window first.
    return {splash, window};
}

}  // namespace qel::app
