#include "platform/widgets/MaskedEdit.h"

#include <QDate>
#include <QTime>
#include <QTimer>

#include <algorithm>

#include "platform/text/ControlChars.h"
#include "platform/text/VbText.h"
#include "platform/widgets/InputMask.h"

namespace qel::ui {

namespace {
constexpr QChar kPrompt = u'_';
}

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) { setMask(mask); }

QString MaskedEdit::qtInputMask(const QString& mask) {
    // '#' a digit and '&' any character, neither required
    return ui::qtInputMask(mask, [](QChar c) { return c == u'#' ? QChar(u'0') : c == u'&' ? QChar(u'x') : QChar(); }, kPrompt);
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
        if (isInput(mask_[i]) && shown[i] != kPrompt) v += shown[i];
    return text::trimBlanksRight(v);  // positions left empty at the end
}

QString MaskedEdit::shownText() const {
    if (mask_.isEmpty()) return text();
    QString s = displayText();
    s.replace(kPrompt, u' ');
    return s;
}

QString MaskedEdit::shaped(const QString& mask, const QString& given) {
    if (mask.isEmpty()) return given;
    const QString value = text::withoutControlCharacters(given);
    // a value given with the mask's literals in place is read at the input positions
    bool withLiterals = value.size() == mask.size();
    for (qsizetype i = 0; withLiterals && i < mask.size(); ++i)
        if (!isInput(mask[i]) && value[i] != mask[i]) withLiterals = false;
    QString chars;
    if (withLiterals) {
        for (qsizetype i = 0; i < mask.size(); ++i)
            if (isInput(mask[i])) chars += value[i];
    } else {
        chars = value;
    }
    QString t;
    qsizetype k = 0;
    for (QChar m : mask) t += !isInput(m) ? m : k < chars.size() ? chars[k++] : QChar(u' ');
    return t;
}

QString MaskedEdit::momentFormat(const QString& mask) {
    QList<int> groups;
    QString after;  // the literal right after each group of digits
    bool inGroup = false;
    for (QChar m : mask) {
        if (m == u'&') return {};
        if (m == u'#') {
            if (!inGroup) groups << 0;
            ++groups.back();
        } else if (inGroup) {
            after += m;
        }
        inGroup = m == u'#';
    }
    if (groups == QList<int>{4, 2, 2}) return QStringLiteral("yyyyMMdd");
    if (groups == QList<int>{4, 2, 2, 2, 2}) return QStringLiteral("yyyyMMddHHmm");
    if (groups == QList<int>{2, 2} && (after.startsWith(u'시') || after.startsWith(u':'))) return QStringLiteral("HHmm");
    return {};
}

bool MaskedEdit::isNoMoment(const QString& mask, const QString& value) {
    const QString format = momentFormat(mask);
    const bool whole = !format.isEmpty() && value.size() == format.size() &&
                       std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
    if (!whole) return false;
    // a date known to the month or the year only has 00 for its day (and month), as an estimated date is written
    const bool estimate = QStringView(value).mid(6, 2) == u"00" && QStringView(value).mid(4, 2).toInt() <= 12;
    if (format.startsWith(u'y') && !estimate && !QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd")).isValid()) return true;
    return format.endsWith(QStringLiteral("mm")) && !QTime::fromString(value.right(4), QStringLiteral("HHmm")).isValid();
}

void MaskedEdit::setValue(const QString& value) {
    if (mask_.isEmpty()) {
        setText(value);
        return;
    }
    setText(shaped(mask_, value));
    setCursorPosition(0);
}

void MaskedEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // the whole text: from 0 for the trimmed value's length and one more
    const int length = static_cast<int>(text::trimBlanks(value()).size()) + 1;
    QTimer::singleShot(0, this, [this, length] { setSelection(0, length); });
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    // typing into an empty box starts at its first position, wherever the click landed
    if (!mask_.isEmpty() && !hasSelectedText() && value().isEmpty()) setCursorPosition(0);
}

}  // namespace qel::ui
