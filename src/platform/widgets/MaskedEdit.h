#pragma once
// The masked edit box of the original: a mask in its own language ('#' a digit, '&' any character, every other
// character a literal; "_" prompts an empty position). value() is the text without the literals (the number box
// "####-####" gives eight digits), displayText() the text as shown. On entry the whole text is selected; a click
// into a box with nothing typed puts the cursor on its first position.
#include <QLineEdit>

namespace qel::ui {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(const QString& mask = {}, QWidget* parent = nullptr);

    QString mask() const { return mask_; }
    void setMask(const QString& mask);

    // The typed characters at the input positions, prompts left out.
    QString value() const;
    // The text as shown, literals included (empty positions as blanks).
    QString shownText() const;
    // Sets the box from a value, given with its literals ("2026-0001") or without them ("20260001").
    void setValue(const QString& value);
    void clearValue() { setValue(QString()); }

    // The original's mask in Qt's input-mask language.
    static QString qtInputMask(const QString& mask);
    // `value` laid into `mask` with its literals, as the box shows it after setValue (shownText); the value is
    // read as setValue reads it, with the literals in place or without them. A control character (a line break
    // after a number handed over) is no character of the box: it is left out, and the rest keeps its places.
    static QString shaped(const QString& mask, const QString& value);
    // The format of the digits of a date, a date with its time ("####년##월##일 ##시##분") or a time ("##시 ##분"):
    // "yyyyMMdd", "yyyyMMddHHmm" or "HHmm"; empty for any other mask.
    static QString momentFormat(const QString& mask);
    // Whether `value` (the digits without the literals) fills every position of such a mask and is no real date or
    // time (2026-13-45, 25시 61분); a date known to the month or the year only (2026-05-00, 2026-00-00) is one, a
    // value typed in part is not judged.
    static bool isNoMoment(const QString& mask, const QString& value);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static bool isInput(QChar c) { return c == u'#' || c == u'&'; }
    QString mask_;
};

}  // namespace qel::ui
