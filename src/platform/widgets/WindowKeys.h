#pragma once
// Window-level keys: the keys a window sees before its controls (the original's key preview). Each press acts
// once, whichever control has the focus, also while a grid cell is being edited (a cell editor would otherwise
// eat Esc).
#include <QObject>

#include <functional>
#include <set>

class QWidget;

namespace qel::ui {

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // `handler(key)` runs once for each press of one of `keys` in `window` (not while one of its modal dialogs is
    // up); it returns true when it used the key, false to let the control with the focus have it.
    WindowKeys(QWidget* window, std::set<int> keys, std::function<bool(int)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::set<int> keys_;
    std::function<bool(int)> handler_;
    const QEvent* passedOn_ = nullptr;  // the press the handler did not use, on its way (only compared, never read)
};

}  // namespace qel::ui
