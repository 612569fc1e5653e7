/*
 * Paints a push button whose caption is broken into centred lines, and a bevelled frame with a
 * word-wrapped caption. The button has the style draw its face without text, then draws over it
 * the lines that captionLines() returns. Those are worked out again at each paint, so they follow
 * the current font, text and width.
 */
#include "platform/widgets/CommandButton.h"

#include <QFontMetricsF>

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/widgets/CaptionLines.h"

namespace qel::ui {

// Each value rounds on its own, so edges can shift by a pixel: left 8 and width 8 end at 1 + 1 =
// 2, while px(16) is 1.
QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

QRect CommandButton::captionRect() const { return rect().adjusted(3, 2, -3, -2); }

QStringList CommandButton::lines() const {
    const QFontMetricsF m(font());
    return captionLines(text(), [&m](const QString& s) { return m.horizontalAdvance(s); }, captionRect().width());
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text left in, the style would draw the unbroken caption under the lines.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
    p.drawText(captionRect(), Qt::AlignCenter, lines().join(u'\n'));
}

Panel3D::Panel3D(const QString& caption, QWidget* parent, Bevel bevel) : QFrame(parent), caption_(caption) {
    setFrameShape(bevel == Bevel::None ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(bevel == Bevel::Sunken ? QFrame::Sunken : QFrame::Raised);
    setLineWidth(1);
}

void Panel3D::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel3D::setAlignment(Qt::Alignment a) {
    align_ = a;
    update();
}

void Panel3D::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect().adjusted(3, 1, -3, -1), static_cast<int>(align_) | Qt::TextWordWrap, caption_);
}

}  // namespace qel::ui
