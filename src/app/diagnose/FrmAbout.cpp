/*
 * Builds a fixed-size modal box wholly in its constructor: a version panel, a read-only text
 * filled from five setup codes, then the position. The setup values are read once, so a box left
 * open does not follow later changes. The widgets hold the only copy of both texts; versionLine
 * and registration read them back from there.
 */
#include "FrmAbout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

#include "Version.h"
#include "core/setup/SetupValues.h"
#include "platform/widgets/CommandButton.h"

namespace qel::app {

FrmAbout::FrmAbout(QWidget* frmx) : QDialog(frmx) {
    setWindowTitle(QStringLiteral("about"));
    setFixedSize(ui::px(4890), ui::px(4620));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* title = new QLabel(QStringLiteral("QelChart 진단서관리 Program"), this);
    title->setGeometry(ui::twipsRect(120, 120, 4650, 480));
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPointSize(12);
    tf.setBold(true);
    title->setFont(tf);

    PnVer_ = new ui::Panel3D(QStringLiteral("Version : %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision), this,
                             ui::Panel3D::Bevel::Sunken);
    PnVer_->setGeometry(ui::twipsRect(120, 700, 4650, 420));

    Text1_ = new QPlainTextEdit(this);
    Text1_->setGeometry(ui::twipsRect(120, 1220, 4650, 2550));
    Text1_->setReadOnly(true);
    Text1_->setFocusPolicy(Qt::NoFocus);
    Text1_->installEventFilter(this);
    // Each label is tied to its setup code by the pair, not by position: the codes run 2, 4, 6,
    // 11, 10, so moving a line means moving both halves together.
    const std::pair<const char16_t*, int> lines[] = {
        {u"요양기관번호 | ", 2}, {u"사 업 자번호 | ", 4}, {u"병   원   명 | ", 6}, {u"원   장   명 | ", 11}, {u"전 화  번 호 | ", 10}};
    QString text = QStringLiteral("\r\n");
    for (const auto& [label, code] : lines) text += QStringLiteral("   ") + QString::fromUtf16(label) + aboutSetupCheck(code) + QStringLiteral("\r\n");
    Text1_->setPlainText(text);

    auto* footer = new QLabel(QStringLiteral("Tavrel Co.,Ltd  ·  Esc: 닫기"), this);
    footer->setGeometry(ui::twipsRect(120, 3900, 4650, 360));
    footer->setAlignment(Qt::AlignCenter);

    // centre over frmx; an edge that would come out off the screen centres on the screen instead
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    // The -1 stands for "no parent" and sends that axis to the screen branch below. Each axis
    // falls back alone: with the main window at the top of the screen, 1740 twips high against
    // 4620 here, half the difference is -1440, so top comes from the screen while left may still
    // follow frmx.
    int left = frmx ? frmx->x() + (frmx->width() - width()) / 2 : -1;
    int top = frmx ? frmx->y() + (frmx->height() - height()) / 2 : -1;
    if (left < 0) left = screen.x() + (screen.width() - width()) / 2;
    if (top < 0) top = screen.y() + (screen.height() - height()) / 2;
    move(left, top);
}

QString FrmAbout::versionLine() const { return PnVer_->caption(); }
QString FrmAbout::registration() const { return Text1_->toPlainText(); }

QString FrmAbout::aboutSetupCheck(int code) { return readSetupText(code); }

// Returning true stops the event before the text box sees it. InputMethod is tested beside
// KeyPress because composed Korean text arrives that way and not as key presses.
bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
    // the registration text takes no keys
    if (watched == Text1_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace qel::app
