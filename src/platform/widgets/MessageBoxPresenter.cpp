/*
 * Turns a Message into a modal QMessageBox and maps the way it was left to a MsgAnswer. A YesNo
 * message gets two buttons and compares the clicked one with the yes button; other messages get
 * one button and answer Ok. In both branches the title's room is added after the buttons and
 * before exec(), which blocks until the user answers.
 */
#include "platform/widgets/MessageBoxPresenter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/widgets/Activation.h"

namespace qel::ui {

namespace {

// The box is at least as wide as its title bar needs: the window manager's title font is bolder and larger than
// the program's, and its buttons take room of their own.
void makeRoomForTitle(QMessageBox& box) {
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    // A title 200 pixels wide asks for 200 + 120 = 320. The spacer goes into a new last row across
    // all columns, so the layout itself cannot become narrower than that; it adds no height of its
    // own.
    const int room = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

MsgAnswer MessageBoxPresenter::present(const Message& m) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title.isEmpty() ? QApplication::applicationDisplayName() : m.title);
    box.setText(m.text);
    switch (m.icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
    }
    if (m.buttons == MsgButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("아니요(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        makeRoomForTitle(box);
        box.exec();
        focusBackAfterModal(box.parentWidget());
        // Esc or the window's close button counts as No: Qt takes the single NoRole button as the
        // escape button.
        return box.clickedButton() == yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    makeRoomForTitle(box);
    box.exec();
    focusBackAfterModal(box.parentWidget());
    return MsgAnswer::Ok;
}

}  // namespace qel::ui
