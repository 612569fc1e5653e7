#include "platform/widgets/MessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qel::ui {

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
        box.exec();
        return box.clickedButton() == yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    box.exec();
    return MsgAnswer::Ok;
}

}  // namespace qel::ui
