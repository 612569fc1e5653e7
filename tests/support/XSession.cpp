/*
 * Brings up a virtual X display, a D-Bus daemon and an ibus daemon as child processes, in that
 * order, and then puts their addresses into this process's environment, where an application
 * object made afterwards finds them. The steps share env_: each service that comes up adds its
 * address there, and run() passes the list to the children started later, so the order of the
 * steps matters. Nothing is thrown: a step returns an empty string for success or the reason it
 * failed, and that reason is kept for the tests to show. Each long-lived child leads a process
 * group of its own, through which stop() ends it.
 */
#include "XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <vector>

namespace qel::testing {

namespace {

// Set first thing in the constructor and cleared at the end of the destructor; it points to the
// session and does not own it.
XSession* g_session = nullptr;

constexpr int kStartMs = 15000;  // what a program gets to come up on a busy machine

// The first of `programs` that cannot be found, or an empty string when all are there. A name that
// starts with a slash is checked as a path, any other is looked up on the PATH.
QString missing(const QStringList& programs) {
    for (const QString& p : programs)
        if (p.startsWith(u'/') ? !QFile::exists(p) : QStandardPaths::findExecutable(p).isEmpty()) return p;
    return {};
}

// Replaces what the file held; a write that takes only part of the text counts as a failure.
bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Waits for `pid` to end within `ms`; its exit status, or -1 when it did not end in time.
int waitEnd(pid_t pid, int ms) {
    // Polls every 5 ms instead of blocking in waitpid, so that the limit holds for a child that
    // hangs. A child that ended is reaped here.
    QElapsedTimer t;
    t.start();
    int status = 0;
    while (t.elapsed() < ms) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL (9) gives
        // 137, which no caller can take for the 0 of success.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // There is no such child to wait for; the caller gets the same -1 as for one that ran out
        // of time.
        if (r < 0) return -1;
        QThread::msleep(5);
    }
    return -1;
}

}  // namespace

XSession* XSession::current() { return g_session; }

XSession::XSession() {
    g_session = this;
    if (!dir_.isValid()) {
        whyNoDisplay_ = whyNoInputMethod_ = QStringLiteral("no temporary folder");
        return;
    }
    for (const char* d : {"home", "config/glib-2.0/settings", "cache", "data", "run"}) QDir(dir_.path()).mkpath(QString::fromLatin1(d));
    // The XDG base directory rules ask for a runtime folder that only its owner can enter (0700).
    QFile::setPermissions(dir_.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_ = {QStringLiteral("HOME=") + dir_.filePath(QStringLiteral("home")),
            QStringLiteral("XDG_CONFIG_HOME=") + dir_.filePath(QStringLiteral("config")),
            QStringLiteral("XDG_CACHE_HOME=") + dir_.filePath(QStringLiteral("cache")),
            QStringLiteral("XDG_DATA_HOME=") + dir_.filePath(QStringLiteral("data")),
            QStringLiteral("XDG_RUNTIME_DIR=") + dir_.filePath(QStringLiteral("run")),
            QStringLiteral("LANG=C.UTF-8")};
    whyNoDisplay_ = startDisplay();
    if (!whyNoDisplay_.isEmpty()) {
        // The input method needs the display, so it is not tried and gives the display's reason.
        // The return leaves this process's environment as it was.
        whyNoInputMethod_ = whyNoDisplay_;
        return;
    }
    whyNoInputMethod_ = startInputMethod();
    // this process speaks to that display (and input method) from its application object on
    for (const QString& e : env_) {
        // Only the first '=' separates name and value, since a value may hold more of them:
        // DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/x/bus gives the value unix:path=/tmp/x/bus.
        const qsizetype eq = e.indexOf(u'=');
        qputenv(e.left(eq).toLocal8Bit().constData(), e.mid(eq + 1).toLocal8Bit());
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Without a running ibus a value inherited from the caller's session must go, or Qt would look
    // for that input method.
    if (whyNoInputMethod_.isEmpty()) qputenv("QT_IM_MODULE", "ibus");
    else qunsetenv("QT_IM_MODULE");
}

// Ends the children in the reverse order of their start, so the display goes last, after the
// programs that use it.
XSession::~XSession() {
    stopWindowManager();
    stop(ibus_);
    stop(dbus_);
    stop(xvfb_);
    g_session = nullptr;
}

// Starts `command` with env_ and then `env` on top of the inherited environment, and returns its
// process id at once, or -1 when the fork fails. A program that cannot be run shows only later, as
// exit status 127.
pid_t XSession::run(const QStringList& command, const QStringList& env, int outFd) const {
    const QString log = dir_.filePath(QFileInfo(command.first()).fileName() + QStringLiteral(".log"));
    std::vector<QByteArray> args;
    for (const QString& a : command) args.push_back(a.toLocal8Bit());
    std::vector<QByteArray> vars;
    for (const QString& e : env_ + env) vars.push_back(e.toLocal8Bit());
    const QByteArray logPath = log.toLocal8Bit();
    // Taken before the fork, so that the child can tell whether its parent is still the same.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // the child: ended with the test program, also when that crashes; a process group of its own (what it starts
    // goes with it), its output into its log
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the test program ended before prctl took effect, its death signal would never come; a
    // changed parent id shows that case.
    if (getppid() != parent) _exit(1);
    setpgid(0, 0);
    // putenv keeps the pointer and copies nothing, so `vars` must live until execvp. A later entry
    // replaces an earlier one of the same name.
    for (QByteArray& v : vars) putenv(v.data());
    const int out = open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    // nothing of the test program's own (its connection to the display) but the descriptor it is handed
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd)
        if (fd != outFd) close(fd);
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and the buffered output that
    // the child has copied from the test program.
    _exit(127);
}

// Asks the whole process group to end, gives it 3 seconds, then kills it. Setting `pid` to 0 makes
// a second call do nothing.
void XSession::stop(pid_t& pid) const {
    // Needed also for 0: kill with -0 would signal the test program's own group.
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    if (waitEnd(pid, 3000) < 0) {
        kill(-pid, SIGKILL);
        waitEnd(pid, 3000);
    }
    pid = 0;
}

QString XSession::startDisplay() {
    if (const QString m = missing({QStringLiteral("Xvfb")}); !m.isEmpty()) return QStringLiteral("%1 (package xvfb) is not installed").arg(m);
    if (const QString m = missing({QStringLiteral("xdotool")}); !m.isEmpty()) return QStringLiteral("%1 (package xdotool) is not installed").arg(m);
    int fds[2];
    if (pipe(fds) != 0) return QStringLiteral("no pipe for the display's number");
    // the server takes the first free display and writes its number into the pipe
    xvfb_ = run({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                 QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")},
                {}, fds[1]);
    // The child keeps its own copy of the write end. Were this one left open, the pipe would never
    // report its end when Xvfb exits early, and the loop below would wait the full time.
    close(fds[1]);
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    QElapsedTimer t;
    t.start();
    // The number may come in pieces; the newline marks it as complete. Each poll waits at most 100
    // ms, so the time limit is checked often.
    while (!number.endsWith('\n') && t.elapsed() < kStartMs && poll(&p, 1, 100) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char c[16];
        const ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, n);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        stop(xvfb_);
        return QStringLiteral("Xvfb did not start (its log: %1)").arg(dir_.filePath(QStringLiteral("Xvfb.log")));
    }
    // From "99\n" in the pipe comes the display name ":99".
    display_ = u':' + QString::fromLatin1(number.trimmed());
    env_ << QStringLiteral("DISPLAY=") + display_;
    return {};
}

QString XSession::startInputMethod() {
    const QString engine = QStringLiteral("/usr/libexec/ibus-engine-hangul"), memconf = QStringLiteral("/usr/libexec/ibus-memconf");
    if (const QString m = missing({QStringLiteral("dbus-daemon")}); !m.isEmpty()) return QStringLiteral("%1 (package dbus-daemon) is not installed").arg(m);
    if (const QString m = missing({QStringLiteral("ibus-daemon"), QStringLiteral("ibus"), memconf}); !m.isEmpty())
        return QStringLiteral("%1 (package ibus) is not installed").arg(m);
    if (const QString m = missing({engine}); !m.isEmpty()) return QStringLiteral("%1 (package ibus-hangul) is not installed").arg(m);

    // a session bus of its own, that starts no services
    const QString bus = dir_.filePath(QStringLiteral("bus"));
    const QString conf = dir_.filePath(QStringLiteral("session.conf"));
    if (!writeFile(conf, QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                                 .arg(bus)
                                 .toUtf8()))
        return QStringLiteral("cannot write %1").arg(conf);
    // With --nofork the daemon stays the very process whose id is kept, so stop() reaches it.
    dbus_ = run({QStringLiteral("dbus-daemon"), QStringLiteral("--nofork"), QStringLiteral("--config-file=") + conf});
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(bus) && t.elapsed() < kStartMs) QThread::msleep(20);
    // The socket file appears once the daemon listens, so it serves as the sign that the bus is
    // up.
    if (!QFile::exists(bus)) return QStringLiteral("the D-Bus session did not start");
    env_ << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=") + bus;

    // the Hangul engine's settings (read through GSettings from this file): Hangul from the start, the two-set
    // layout and the rest as the engine ships them
    if (!writeFile(dir_.filePath(QStringLiteral("config/glib-2.0/settings/keyfile")),
                   "[org/freedesktop/ibus/engine/hangul]\ninitial-input-mode='hangul'\nhangul-keyboard='2'\n"))
        return QStringLiteral("cannot write the engine's settings");
    // The ibus clients find the daemon through this address, which must be the one given to it
    // with --address below.
    env_ << QStringLiteral("GSETTINGS_BACKEND=keyfile") << QStringLiteral("IBUS_ADDRESS=unix:path=") + dir_.filePath(QStringLiteral("ibus"));
    ibus_ = run({QStringLiteral("ibus-daemon"), QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable"),
                 QStringLiteral("--config=") + memconf, QStringLiteral("--cache=none"),
                 QStringLiteral("--address=unix:path=") + dir_.filePath(QStringLiteral("ibus"))});
    t.restart();
    while (t.elapsed() < kStartMs) {
        // The command fails as long as the daemon or its engine is not ready, so it is tried again
        // every 100 ms; its first success proves that the whole chain works.
        if (waitEnd(run({QStringLiteral("ibus"), QStringLiteral("engine"), QStringLiteral("hangul")}), kStartMs) == 0) return {};
        QThread::msleep(100);
    }
    return QStringLiteral("the ibus daemon did not take the Hangul engine (its log: %1)").arg(dir_.filePath(QStringLiteral("ibus-daemon.log")));
}

QString XSession::startWindowManager() {
    if (!whyNoDisplay_.isEmpty()) return whyNoDisplay_;
    if (const QString m = missing({QStringLiteral("openbox")}); !m.isEmpty()) return QStringLiteral("%1 (package openbox) is not installed").arg(m);
    // While one is recorded as running, a further call starts no second one.
    if (wm_ <= 0) wm_ = run({QStringLiteral("openbox"), QStringLiteral("--sm-disable")});
    return {};
}

void XSession::stopWindowManager() { stop(wm_); }

// Returns after xdotool has ended; the widgets see the events only when the application next
// processes its own.
bool XSession::xdotool(const QStringList& args) const {
    if (!whyNoDisplay_.isEmpty()) return false;
    return waitEnd(run(QStringList{QStringLiteral("xdotool")} + args), kStartMs) == 0;
}

bool XSession::click(const QWidget* w, QPoint at) const {
    // A null point, which (0, 0) also is, stands for the middle: in a widget of 100 by 20 that is
    // (49, 9).
    const QPoint p = w->mapToGlobal(at.isNull() ? w->rect().center() : at);
    return xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

bool XSession::type(const QString& keys) const { return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), keys}); }

bool XSession::key(const QString& name) const { return xdotool({QStringLiteral("key"), name}); }

}  // namespace qel::testing
