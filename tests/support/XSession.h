#pragma once
// An X display of the test program's own, for what only a real X server shows: a virtual display (Xvfb), a D-Bus
// session and an ibus daemon with the Hangul engine, each with its configuration and folders in a temporary
// folder, and a window manager (openbox) that a test starts and stops. Nothing of this machine's own session,
// display or settings is used. The session is made before the application object (x11_main.cpp), which then
// speaks to that display and that input method; where a program is missing, the tests that need it are skipped
// with the reason.
#include <sys/types.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace qel::testing {

class XSession {
public:
    XSession();  // starts what is installed; sets this process's environment to it
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The session of this test program (null before it is made).
    static XSession* current();

    // Empty when the display runs, else why it does not.
    QString whyNoDisplay() const { return whyNoDisplay_; }
    // Empty when the Hangul input method runs on the display, else why it does not.
    QString whyNoInputMethod() const { return whyNoInputMethod_; }

    // A window manager on the display (openbox); empty when it runs, else why not.
    QString startWindowManager();
    void stopWindowManager();

    // xdotool with `args` on the display; true when it succeeded.
    bool xdotool(const QStringList& args) const;
    // A click at the middle of `w` (or at `at` in it), the pointer moved there first.
    bool click(const QWidget* w, QPoint at = {}) const;
    // Keys typed as the keyboard gives them (Hangul through the input method: "dk" is 아 on the two-set layout).
    bool type(const QString& keys) const;
    bool key(const QString& name) const;

private:
    pid_t run(const QStringList& command, const QStringList& env = {}, int outFd = -1) const;
    void stop(pid_t& pid) const;
    QString startDisplay();
    QString startInputMethod();

    QTemporaryDir dir_;
    QString display_;
    QStringList env_;  // the environment of the programs started on the display
    pid_t xvfb_ = 0, dbus_ = 0, ibus_ = 0, wm_ = 0;
    QString whyNoDisplay_, whyNoInputMethod_;
};

}  // namespace qel::testing
