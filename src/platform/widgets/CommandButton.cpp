#include "platform/widgets/CommandButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace qel::ui {

QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

namespace {

// Captions wrap at blanks; a word longer than the button breaks anywhere, as the original's buttons did.
int wrapFlag(const QFontMetrics& m, const QRect& r, const QString& text) {
    const QRect words = m.boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    return words.width() > r.width() ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
}

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
    p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | wrapFlag(fontMetrics(), rect().adjusted(3, 2, -3, -2), text()), text());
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
