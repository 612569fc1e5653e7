#include "platform/widgets/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qel::ui {

WindowKeys::WindowKeys(QWidget* window, std::set<int> keys, std::function<bool(int)> handler)
    : QObject(window), window_(window), keys_(std::move(keys)), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) passedOn_ = nullptr;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!keys_.count(key->key())) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window_) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        passedOn_ = nullptr;
        event->accept();  // the key comes to us as a key press, not to a shortcut of a control
        return true;
    }
    // a press the handler left goes on to the control and then to each of its parents: the handler has had it
    if (event == passedOn_) return false;
    passedOn_ = nullptr;
    if (key->isAutoRepeat()) return true;
    if (handler_(key->key())) return true;
    passedOn_ = event;
    return false;
}

}  // namespace qel::ui
