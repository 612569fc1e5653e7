/*
 * Shows one captioned panel that fills a frameless window, placed once in the constructor; nothing
 * here hides or closes it.
 */
#include "FrmDbInf.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/widgets/CommandButton.h"

namespace qel::app {

FrmDbInf::FrmDbInf(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(ui::px(4695), ui::px(3750));
    // Both centres are matched by moving the corner, so the size must already be fixed: rect() is
    // read here.
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    panel_ = new ui::Panel3D(QStringLiteral("QelDiagnose Loading..."), this);
    panel_->setGeometry(rect());
    QFont f = font();
    f.setPointSize(14);
    f.setBold(true);
    panel_->setFont(f);
}

QString FrmDbInf::caption() const { return panel_->caption(); }

}  // namespace qel::app
