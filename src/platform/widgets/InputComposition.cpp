#include "platform/widgets/InputComposition.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace qel::ui {

namespace {

// How long after a commit the input method's echo of it may still come.
constexpr qint64 kEchoWithinMs = 2000;

// The keys that end a composition where they are pressed: they move the focus or act on the sheet.
bool endsComposition(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Insert:
            return true;
        default:
            return key >= Qt::Key_F1 && key <= Qt::Key_F12;
    }
}

}  // namespace

InputComposition& InputComposition::instance() {
    static InputComposition* watcher = nullptr;
    if (!watcher) watcher = new InputComposition;
    return *watcher;
}

InputComposition::InputComposition() : QObject(qApp) { qApp->installEventFilter(this); }

bool InputComposition::composingIn(const QObject* w) const {
    if (preedit_.isEmpty() || !w) return false;
    for (const QObject* o = holder_; o; o = o->parent())
        if (o == w) return true;
    return false;
}

void InputComposition::commit() {
    if (preedit_.isEmpty() || !holder_ || holder_ != QGuiApplication::focusObject()) return;
    // the input method hands what it composes to the focused control, which holds it; the commit event is seen
    // on its way below and the echo that the reset brings is expected
    QGuiApplication::inputMethod()->commit();
}

void InputComposition::drop(const QString& text) {
    if (text.isEmpty()) return;
    holder_ = nullptr;
    preedit_.clear();
    // after the refused event has been handled: the input method sets its pre-edit only once it was delivered
    QTimer::singleShot(0, this, [this, text] {
        expectEcho(text);
        QGuiApplication::inputMethod()->reset();
    });
}

void InputComposition::expectEcho(const QString& text) {
    echo_ = text;
    echoSince_.start();
}

bool InputComposition::inputMethod(QObject* receiver, QEvent* event) {
    // the input method speaks to the focused object only; what a control hands on to another (a grid's view to
    // its cell editor) is that same event once more
    if (receiver != QGuiApplication::focusObject()) return false;
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = e->commitString();
    const QString preedit = e->preeditString();
    const bool empty = commit.isEmpty() && preedit.isEmpty() && e->replacementLength() == 0;
    if (!echo_.isEmpty() && !empty) {
        const bool echo = preedit.isEmpty() && commit == echo_ && e->replacementLength() == 0 && echoSince_.elapsed() < kEchoWithinMs;
        echo_.clear();
        if (echo) {
            holder_ = nullptr;
            preedit_.clear();
            return true;
        }
    }
    // a composition committed as it stood: an input method that commits it again on its reset is answered above
    if (!preedit_.isEmpty() && commit == preedit_ && preedit.isEmpty()) expectEcho(commit);
    if (preedit.isEmpty()) {
        holder_ = nullptr;
        preedit_.clear();
    } else {
        holder_ = receiver;
        preedit_ = preedit;
    }
    return false;
}

bool InputComposition::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::InputMethod: return inputMethod(watched, event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // on the window, before any control takes the press or the focus
            if (watched->isWindowType()) commit();
            break;
        case QEvent::KeyPress:
            if (watched->isWindowType() && endsComposition(static_cast<QKeyEvent*>(event)->key())) commit();
            break;
        default: break;
    }
    return false;
}

}  // namespace qel::ui
