#include "platform/widgets/Activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace qel::ui {

ActivationWatcher::ActivationWatcher(QWidget* window) : QObject(window), window_(window) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatcher::focusWindowChanged);
}

bool ActivationWatcher::ownedBy(QWindow* w) const {
    const QWindow* mine = window_->windowHandle();
    for (QWindow* p = w ? w->transientParent() : nullptr; p; p = p->transientParent())
        if (p == mine) return true;
    return false;
}

void ActivationWatcher::focusWindowChanged(QWindow* now) {
    if (!now) return;  // the program lost the focus to another application: remember where it was
    const bool mine = now == window_->windowHandle();
    const bool fromOwn = lastWasMine_ || lastWasOwned_;
    lastWasMine_ = mine;
    lastWasOwned_ = !mine && ownedBy(now);
    if (!mine) return;
    if (!shown_) {
        shown_ = true;
        Q_EMIT activated();
        return;
    }
    // back from another application (the focus was ours before), or from a dialog of our own: no activation
    if (!fromOwn) Q_EMIT activated();
}

}  // namespace qel::ui
