#pragma once
// The original's activation of a window: it becomes the program's active window when it is shown or when the
// user switches to it from another window of the program. The return from its own modal dialog or message box
// (a window whose parent is this one) and the program coming back from another application are no activations.
//
// A click into a control of a window that is not the active one (another window in front; a message box just
// closed where no window manager gives the focus back) lands before the window is activated: the control takes
// the focus only with the activation, as if the window had been come back to with the focus left there. The
// watcher tells the two apart, so that the click does what a click into that control does.
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace qel::ui {

class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    // Watches `window`; activated() is emitted at each of its activations.
    explicit ActivationWatcher(QWidget* window);

    // True when `w`, a control of the window, got the focus (a FocusIn for `why`) by the user's click into it:
    // with the click itself, or with the activation that a click into it while the window was not active brought.
    bool focusedByClick(const QWidget* w, Qt::FocusReason why) const;

Q_SIGNALS:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusWindowChanged(QWindow* now);
    void focusChanged(QWidget* now);
    bool ownedBy(QWindow* w) const;

    QWidget* window_;
    // what the window that had the focus last was, taken when it got the focus (a closed dialog's window is gone
    // by the time the focus comes back)
    bool lastWasMine_ = false;
    bool lastWasOwned_ = false;
    bool shown_ = false;
    QPointer<QWidget> focused_;         // the control of the window that had the focus last
    QPointer<QWidget> clickedInactive_; // the control a click gave the focus while the window was not active
};

// True on an X display where no window manager runs (none names itself on the root window, as every current one
// does through _NET_SUPPORTING_WM_CHECK); false where one runs and on every other platform.
bool withoutWindowManager();

// After a modal window of `opener` (a message box, a picker) has closed. Where a window manager runs, it gives
// the focus back to the window under the one that closed. Without one the focus stays on the display's root:
// the keys go to whatever window is under the mouse, and the first click into the opener has to bring it back
// first. So there the opener takes the focus back itself, as a return from its own modal window (no activation).
void focusBackAfterModal(QWidget* opener);

}  // namespace qel::ui
