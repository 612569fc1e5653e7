#pragma once
// A page is laid out where its cost cannot reach the windows before a window lays it out: a second run of the
// program (`notice --layout-check WIDTH`) reads the page's text on its standard input, lays it out and paints
// its first screen as the page window would, at the window's text width, and answers with the sources of the
// page's pictures. It runs within a memory budget (kLayoutBytes beyond what it holds once started), a processor
// time limit and the page's deadline, at which it is killed. A page counts only when that run ended well within
// all three; the window then lays out the same text, at no more cost than the run had.
//
// The budget is measured, not only enforced: the text layout gives up a line silently when its memory is
// refused, and would then seem cheap. So the run may take up to kLayoutLimitBytes (a hard limit, well above the
// most a single line of a page at the size cap can ask for) and the page counts only when the run's peak stayed
// within kLayoutBytes.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

namespace qel::notice {

// The first word of the command line that makes the program a layout run.
inline constexpr char kLayoutCheckWord[] = "--layout-check";
// What a page may take to lay out, beyond the program's own start (a notice page of 2 MB of text and tables takes
// some 25 MB), and the most the layout run may ever take.
inline constexpr qint64 kLayoutBytes = qint64{64} * 1024 * 1024;
inline constexpr qint64 kLayoutLimitBytes = qint64{256} * 1024 * 1024;
// The most pictures a page may bring, and the longest source of one that is fetched.
inline constexpr int kMaxPictures = 32;
inline constexpr int kMaxPictureSource = 2000;

// How the layout run ends: 0 laid out (its answer on standard output), otherwise why not.
enum LayoutExit { kLaidOut = 0, kLayoutBadInput = 2, kLayoutOutOfMemory = 3 };

struct LayoutProgram {
    QString program;  // the notice program
    int width = 0;    // the text width of the page window's browser, in pixels
};

struct LaidOut {
    bool ok = false;
    QStringList pictures;  // the sources of the page's pictures as the layout names them, each once, in order
    QString error;         // why the page does not count
};

// The answer of a layout run, and the reading of it (anything else is no answer).
QByteArray layoutAnswer(const QStringList& pictures);
bool readLayoutAnswer(const QByteArray& answer, QStringList* pictures);

class LayoutCheck : public QObject {
    Q_OBJECT
public:
    explicit LayoutCheck(const LayoutProgram& program, QObject* parent = nullptr);
    ~LayoutCheck() override;

    // Lays `html` out by the deadline; `finished` follows once, never before the caller is back in the event
    // loop.
    void start(const QString& html, const QDeadlineTimer& deadline);

Q_SIGNALS:
    void finished(const qel::notice::LaidOut& result);

private:
    void fail(const QString& why);
    void onFinished();
    void end(const LaidOut& result);

    LayoutProgram program_;
    QProcess* process_ = nullptr;
    QTimer* deadline_;
    QByteArray answer_;
    QString abortReason_;
    qint64 budgetMs_ = 0;
};

}  // namespace qel::notice
