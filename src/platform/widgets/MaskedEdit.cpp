#include "platform/widgets/MaskedEdit.h"

#include <QTimer>

#include "platform/text/VbText.h"

namespace qel::ui {

namespace {
constexpr QChar kPrompt = u'_';
}

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) { setMask(mask); }

QString MaskedEdit::qtInputMask(const QString& mask) {
    if (mask.isEmpty()) return {};
    QString q;
    for (QChar c : mask) {
        if (c == u'#') q += u'0';       // a digit, not required
        else if (c == u'&') q += u'x';  // any character, not required
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c)) q += u'\\' + QString(c);
        else q += c;
    }
    return q + u';' + kPrompt;
}

void MaskedEdit::setMask(const QString& mask) {
    const QString v = value();
    mask_ = mask;
    setInputMask(qtInputMask(mask));
    setValue(v);
}

QString MaskedEdit::value() const {
    if (mask_.isEmpty()) return text();
    const QString shown = displayText();
    QString v;
    for (qsizetype i = 0; i < mask_.size() && i < shown.size(); ++i)
        if (isInput(i) && shown[i] != kPrompt) v += shown[i];
    return text::trimBlanksRight(v);  // positions left empty at the end
}

QString MaskedEdit::shownText() const {
    if (mask_.isEmpty()) return text();
    QString s = displayText();
    s.replace(kPrompt, u' ');
    return s;
}

void MaskedEdit::setValue(const QString& value) {
    if (mask_.isEmpty()) {
        setText(value);
        return;
    }
    // a value given with the mask's literals in place is read at the input positions
    bool withLiterals = value.size() == mask_.size();
    for (qsizetype i = 0; withLiterals && i < mask_.size(); ++i)
        if (!isInput(i) && value[i] != mask_[i]) withLiterals = false;
    QString chars;
    if (withLiterals) {
        for (qsizetype i = 0; i < mask_.size(); ++i)
            if (isInput(i)) chars += value[i];
    } else {
        chars = value;
    }
    QString t;
    qsizetype k = 0;
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        if (!isInput(i)) {
            t += mask_[i];
            continue;
        }
        t += k < chars.size() ? chars[k++] : QChar(u' ');
    }
    setText(t);
    setCursorPosition(0);
}

void MaskedEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // the whole text: from 0 for the trimmed value's length and one more
    const int length = static_cast<int>(text::trimBlanks(value()).size()) + 1;
    QTimer::singleShot(0, this, [this, length] { setSelection(0, length); });
}

}  // namespace qel::ui
