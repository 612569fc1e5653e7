#pragma once
// The syllable an input method is composing (a Hangul syllable shown as pre-edit) belongs to the box or grid cell
// it is typed in, and lands there once.
//
// Qt commits a composition into the control that holds it when the focus moves away, and then resets the input
// method; ibus-hangul answers a reset by committing the composition itself as well, and that second commit arrives
// later, wherever the focus went (the syllable twice, or in the cell clicked). And a click that moves no focus (a
// command button, another cell of the grid whose view holds the focus) commits nothing: the syllable stays in the
// input method and arrives in the next control typed into.
//
// The watcher, one for the application, sees every input-method event on its way:
// - it knows which control holds a composition, and what;
// - a mouse press anywhere, and the keys that move the focus or act on the sheet, commit the composition into its
//   control first, before the press or the key is handled;
// - a commit that repeats, with nothing composed in between, the text just committed out of a composition is the
//   input method's echo of it and is dropped;
// - a composition a box refused (a box at its limit) is taken out of the input method too: it neither stays there
//   hidden, taking the next BackSpaces, nor comes back as a commit.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

namespace qel::ui {

class InputComposition : public QObject {
    Q_OBJECT
public:
    // The watcher, installed on the application at the first call.
    static InputComposition& instance();

    // True while `w`, or a control inside it, holds a composition.
    bool composingIn(const QObject* w) const;
    // Commits the composition into the control that holds it (nothing when there is none).
    void commit();
    // The composition shown as `text` was refused by the control that holds it: the input method drops it.
    void drop(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputComposition();
    bool inputMethod(QObject* receiver, QEvent* event);
    void expectEcho(const QString& text);

    QPointer<QObject> holder_;  // the control showing the composition
    QString preedit_;           // what it shows
    QString echo_;              // a commit expected once more from the input method, to be dropped
    QElapsedTimer echoSince_;
};

}  // namespace qel::ui
