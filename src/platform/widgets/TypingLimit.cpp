#include "platform/widgets/TypingLimit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>
#include <limits>

#include "platform/text/Cp949.h"
#include "platform/widgets/InputComposition.h"
#include "platform/widgets/MaskedEdit.h"

namespace qel::ui {

namespace {

constexpr int kNoLimit = std::numeric_limits<int>::max();

// The longest start of `text` within `bytes` of the code page and `chars` characters, never half a character.
QString within(const QString& text, int bytes, int chars) {
    QString take = text::cp949Prefix(text, bytes);
    if (take.size() > chars) {
        take.truncate(std::max(0, chars));
        if (!take.isEmpty() && take.back().isHighSurrogate()) take.chop(1);
    }
    return take;
}

}  // namespace

TypingLimit::TypingLimit(QLineEdit* box, int maxBytes, int maxChars)
    : QObject(box), box_(box), max_(maxBytes > 0 ? maxBytes : kNoLimit), maxChars_(maxChars > 0 ? maxChars : kNoLimit) {
    last_ = box->text();
    lastBytes_ = bytes();
    lastChars_ = chars();
    box->installEventFilter(this);
    InputComposition::instance();  // sees the input method's events before this box does
    connect(box, &QLineEdit::textEdited, this, &TypingLimit::edited);  // comes before textChanged
    connect(box, &QLineEdit::textChanged, this, &TypingLimit::changed);
}

TypingLimit* TypingLimit::attach(QLineEdit* box, int maxBytes, int maxChars) {
    if (!box || (maxBytes <= 0 && maxChars <= 0)) return nullptr;
    delete of(box);
    return new TypingLimit(box, maxBytes, maxChars);
}

TypingLimit* TypingLimit::of(const QLineEdit* box) {
    return box ? box->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TypingLimit::masked() const { return !box_->inputMask().isEmpty(); }

int TypingLimit::bytes() const {
    const auto* m = qobject_cast<const MaskedEdit*>(box_);
    return text::cp949Length(m && masked() ? m->value() : box_->text());
}

int TypingLimit::chars() const { return masked() ? 0 : static_cast<int>(box_->text().size()); }

QString TypingLimit::fitting(const QString& text) const {
    if (full_ && !box_->hasSelectedText()) return {};  // nothing more until something is deleted
    const QString selected = box_->selectedText();
    return within(text, max_ - (text::cp949Length(box_->text()) - text::cp949Length(selected)),
                  masked() ? kNoLimit : maxChars_ - (chars() - static_cast<int>(selected.size())));
}

void TypingLimit::refuse() {
    full_ = true;
    Q_EMIT refused();
}

void TypingLimit::free() {
    if (!full_) return;
    full_ = false;
    Q_EMIT freed();
}

void TypingLimit::insertFitting(const QString& text) {
    const QString take = fitting(text);
    if (!take.isEmpty()) {  // nothing fitting leaves a selection as it was
        if (box_->hasSelectedText()) free();  // the selection gives way
        inserting_ = true;
        box_->insert(take);
        inserting_ = false;
    }
    if (take.size() < text.size()) refuse();
}

void TypingLimit::edited() {
    // the box has taken the user's edit already
    edited_ = true;
    if (inserting_) return;  // our own, of what fits
    const bool gated = letThrough_;
    letThrough_ = false;
    const int now = bytes();
    const bool grew = now > lastBytes_ || chars() > lastChars_;
    if (grew && (now > max_ || chars() > maxChars_ || (full_ && !gated))) {
        // a masked box's edit, a paste of the box's menu or the middle button: what passes the limit, or adds to a
        // full box, is taken out again (a plain box keeps what fits of what came in)
        QString kept = last_;
        int at = cursor_;
        if (!masked()) {
            const QString after = box_->text();
            const int cursor = box_->cursorPosition();  // what came in ends here; before it the two texts agree
            const QString tail = after.mid(cursor);
            if (last_.endsWith(tail)) {
                qsizetype head = 0;
                const qsizetype most = std::min<qsizetype>(cursor, last_.size() - tail.size());
                while (head < most && last_[head] == after[head]) ++head;
                const QString around = last_.left(head) + tail;
                const QString in = full_ ? QString()
                                         : within(after.mid(head, cursor - head), max_ - text::cp949Length(around),
                                                  maxChars_ - static_cast<int>(around.size()));
                kept = last_.left(head) + in + tail;
                at = static_cast<int>(head + in.size());
            }
        }
        inserting_ = true;
        box_->setText(kept);
        inserting_ = false;
        edited_ = true;  // the edit's own change still comes
        box_->setCursorPosition(at);
        refuse();
        return;
    }
    if (gated || now < lastBytes_ || chars() < lastChars_) free();  // a selection typed over, or something deleted
}

void TypingLimit::changed() {
    const bool byUser = edited_;
    edited_ = false;
    last_ = box_->text();
    lastBytes_ = bytes();
    lastChars_ = chars();
    if (!byUser && !inserting_) free();  // the program's own text
}

bool TypingLimit::keyPress(QEvent* event) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->matches(QKeySequence::Paste)) {
        insertFitting(QGuiApplication::clipboard()->text());
        return true;
    }
    const QString t = k->text();
    const Qt::KeyboardModifiers mods = k->modifiers();
    if (t.isEmpty() || !t.at(0).isPrint() || ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))) return false;
    if (fitting(t).size() == t.size()) {  // it fits: the box takes it as it would
        letThrough_ = true;
        return false;
    }
    insertFitting(t);
    return true;
}

bool TypingLimit::inputMethod(QEvent* event) {
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = e->commitString();
    const QString preedit = e->preeditString();
    if (commit.isEmpty() && preedit.isEmpty()) return false;
    // the selection gives way to what arrives
    const QString take = fitting(commit);
    if (fitting(commit + preedit).size() == commit.size() + preedit.size()) {
        letThrough_ = !commit.isEmpty();
        return false;
    }
    // what fits of the commit, and no syllable in composition past the limit
    QInputMethodEvent fitted;
    if (!take.isEmpty()) fitted.setCommitString(take);
    inserting_ = true;
    QCoreApplication::sendEvent(box_, &fitted);
    inserting_ = false;
    InputComposition::instance().drop(preedit);  // nor does it stay in the input method, out of sight
    refuse();
    return true;
}

bool TypingLimit::drop(QEvent* event) {
    auto* d = static_cast<QDropEvent*>(event);
    if (!d->mimeData() || !d->mimeData()->hasText() || d->source() == box_) return false;  // a move within keeps its bytes
    const QString t = d->mimeData()->text();
    box_->deselect();
    box_->setCursorPosition(box_->cursorPositionAt(d->position().toPoint()));
    if (fitting(t).size() == t.size()) {
        letThrough_ = true;
        return false;
    }
    insertFitting(t);  // copied, never moved: what does not fit stays where it came from
    d->setDropAction(Qt::CopyAction);
    d->accept();
    return true;
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    // only what brings text is looked at here (the menu's paste and the middle button's are judged by edited());
    // other events also come to a box that is being destroyed, when it gives up the focus
    const QEvent::Type type = event->type();
    const bool brings = type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::Drop;
    if (!brings || watched != box_ || box_->isReadOnly()) return QObject::eventFilter(watched, event);
    if (type != QEvent::Drop) cursor_ = box_->cursorPosition();
    if (masked()) return QObject::eventFilter(watched, event);  // judged once it has taken the edit: edited()
    if (type == QEvent::KeyPress) return keyPress(event);
    if (type == QEvent::InputMethod) return inputMethod(event);
    return drop(event);
}

}  // namespace qel::ui
