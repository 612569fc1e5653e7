#pragma once
// The screens the main window's buttons open: each button's screen registers a factory here; a button whose
// screen is not registered does nothing. A screen has at most one window: a second press brings it to the front.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace qel::app {

class ScreenRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static ScreenRegistry& instance();

    void add(int button, Factory factory);
    void remove(int button);
    bool has(int button) const { return factories_.count(button) > 0; }

    // The open window of a button's screen, made (not shown) when it is not open; null when none is registered.
    QWidget* window(int button);
    // The window when it is open, else null.
    QWidget* openWindow(int button) const;
    // Shows the screen modeless and brings it to the front; the window, or null.
    QWidget* show(int button);

private:
    std::map<int, Factory> factories_;
    std::map<int, QPointer<QWidget>> open_;
};

}  // namespace qel::app
