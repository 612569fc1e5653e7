#pragma once
// The original's activation of a window: it becomes the program's active window when it is shown or when the
// user switches to it from another window of the program. The return from its own modal dialog or message box
// (a window whose parent is this one) and the program coming back from another application are no activations.
#include <QObject>

class QWidget;
class QWindow;

namespace qel::ui {

class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    // Watches `window`; activated() is emitted at each of its activations.
    explicit ActivationWatcher(QWidget* window);

Q_SIGNALS:
    void activated();

private:
    void focusWindowChanged(QWindow* now);
    bool ownedBy(QWindow* w) const;

    QWidget* window_;
    // what the window that had the focus last was, taken when it got the focus (a closed dialog's window is gone
    // by the time the focus comes back)
    bool lastWasMine_ = false;
    bool lastWasOwned_ = false;
    bool shown_ = false;
};

}  // namespace qel::ui
