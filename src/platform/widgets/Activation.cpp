#include "platform/widgets/Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qel::ui {

ActivationWatcher::ActivationWatcher(QWidget* window) : QObject(window), window_(window) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatcher::focusWindowChanged);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    qApp->installEventFilter(this);
}

bool ActivationWatcher::focusedByClick(const QWidget* w, Qt::FocusReason why) const {
    return why == Qt::MouseFocusReason || (why == Qt::ActiveWindowFocusReason && w && w == clickedInactive_);
}

void ActivationWatcher::focusChanged(QWidget* now) {
    // the focus event of the control the click went into has been handled by now
    if (!now || now->window() != window_) return;
    focused_ = now;
    clickedInactive_ = nullptr;
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != window_) return false;
    // the press comes to the control after the application moved the window's focus to it, which on a window that
    // is not active only shows once the window is activated
    QWidget* now = window_->focusWidget();
    if (window_->isActiveWindow()) clickedInactive_ = nullptr;
    else if (now && now != focused_) clickedInactive_ = now;
    return false;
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

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The window named by the property `atom` of `window`; 0 when it has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
                                      &std::free);
    if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

}  // namespace

bool withoutWindowManager() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return true;  // nobody ever named the property: no window manager
    // the root names the window manager's own window, which names itself (a stale name after it ended does not)
    const xcb_window_t check = windowProperty(c, screen->root, atom->atom);
    return check == 0 || windowProperty(c, check, atom->atom) != check;
}

void focusBackAfterModal(QWidget* opener) {
    QWidget* window = opener ? opener->window() : nullptr;
    if (!window || !window->isVisible() || window->isMinimized() || window->isActiveWindow()) return;
    if (!withoutWindowManager()) return;
    window->activateWindow();
}

}  // namespace qel::ui
