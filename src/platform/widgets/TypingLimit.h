#pragma once
// A box (or a grid cell's editor) that takes no more than its field holds, in bytes of code page 949, and where a
// form sets one no more than a number of characters (a plain box's). A keystroke
// that does not fit is refused; a paste, a drop or an input method's commit takes what fits of it and no more. Once
// anything was refused the box is full: it takes nothing more, not even a narrower character, until something in
// it is deleted or the program sets its text, so that no character slips in after a refused one (a syllable lost
// inside a text). A Hangul syllable being composed that would not fit is not shown, and the input method drops it
// (else it would take the next BackSpaces out of sight). Each refusal emits refused(); the screen beeps and says so.
// A text the program sets is never cut.
//
// A masked box is held to the limit on its value (the typed characters without the literals): an edit that passes
// it is undone, and so is any edit that adds to a full box. A paste of the box's own menu or of the middle button
// is held to the limit after it arrived: what does not fit is taken out again.
#include <QObject>
#include <QString>

class QLineEdit;
class QMimeData;

namespace qel::ui {

class TypingLimit : public QObject {
    Q_OBJECT
public:
    // Holds `box` to `maxBytes` and `maxChars` for as long as the box lives (a limit of 0 or less holds nothing).
    static TypingLimit* attach(QLineEdit* box, int maxBytes, int maxChars = 0);
    // The limit on `box`; null when it has none.
    static TypingLimit* of(const QLineEdit* box);

    int maxBytes() const { return max_; }
    int maxChars() const { return maxChars_; }
    bool isFull() const { return full_; }

Q_SIGNALS:
    void refused();  // a keystroke, a commit or a part of a paste was not taken
    void freed();    // a full box had something deleted (or its text set): it takes typing again

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypingLimit(QLineEdit* box, int maxBytes, int maxChars);
    bool masked() const;
    int bytes() const;      // what counts against the limit: the text, or a masked box's value
    int chars() const;      // what counts against the characters: a plain box's text
    QString fitting(const QString& text) const;  // what of `text` the box takes in place of the selection
    bool keyPress(QEvent* event);
    bool inputMethod(QEvent* event);
    bool drop(QEvent* event);
    // Inserts what fits of `text` at the cursor (over the selection); the rest is refused.
    void insertFitting(const QString& text);
    void refuse();
    void free();             // a full box takes typing again
    void changed();          // the text changed, by the user or the program
    void edited();           // a user's edit the box has taken already

    QLineEdit* box_;  // the box owns the limit: it is there as long as the limit is
    int max_;
    int maxChars_;
    bool full_ = false;
    bool inserting_ = false;  // our own insertion of what fits
    bool letThrough_ = false; // the event under way fits: the box takes it as it would
    bool edited_ = false;     // the change under way is a user's edit
    QString last_;            // the text before the change under way
    int lastBytes_ = 0;       // and what it counted
    int lastChars_ = 0;
    int cursor_ = 0;          // where the cursor stood when the last key or commit came
};

}  // namespace qel::ui
