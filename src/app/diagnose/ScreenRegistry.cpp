/*
 * Maps a button index to a factory and to the window that factory last made. Windows are made on
 * demand and delete themselves on closing; the QPointer then turns null, so a stale entry reads as
 * "not open" and the next request builds a new window.
 */
#include "ScreenRegistry.h"

namespace qel::app {

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(int button, Factory factory) { factories_[button] = std::move(factory); }

// Forgets an open window without closing it; the window lives on until the user closes it.
void ScreenRegistry::remove(int button) {
    factories_.erase(button);
    open_.erase(button);
}

QWidget* ScreenRegistry::openWindow(int button) const {
    const auto it = open_.find(button);
    return it == open_.end() ? nullptr : it->second.data();
}

QWidget* ScreenRegistry::window(int button) {
    if (QWidget* w = openWindow(button)) return w;
    const auto f = factories_.find(button);
    if (f == factories_.end()) return nullptr;
    QWidget* w = f->second();
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);  // a closed screen is unloaded; the next press makes it afresh
    open_[button] = w;
    return w;
}

QWidget* ScreenRegistry::show(int button) {
    QWidget* w = window(button);
    if (!w) return nullptr;
    // Clears only the minimized bit, so a maximized screen stays maximized.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace qel::app
