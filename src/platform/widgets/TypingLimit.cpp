#include "platform/widgets/TypingLimit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include "platform/text/Cp949.h"
#include "platform/widgets/MaskedEdit.h"

namespace qel::ui {

TypingLimit::TypingLimit(QLineEdit* box, int maxBytes) : QObject(box), box_(box), max_(maxBytes) {
    last_ = box->text();
    lastBytes_ = bytes();
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, &TypingLimit::edited);  // comes before textChanged
    connect(box, &QLineEdit::textChanged, this, &TypingLimit::changed);
}

TypingLimit* TypingLimit::attach(QLineEdit* box, int maxBytes) {
    if (!box || maxBytes <= 0) return nullptr;
    delete of(box);
    return new TypingLimit(box, maxBytes);
}

TypingLimit* TypingLimit::of(const QLineEdit* box) {
    return box ? box->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TypingLimit::masked() const { return !box_->inputMask().isEmpty(); }

int TypingLimit::bytes() const {
    const auto* m = qobject_cast<const MaskedEdit*>(box_.data());
    return text::cp949Length(m && masked() ? m->value() : box_->text());
}

int TypingLimit::room() const {
    if (full_ && !box_->hasSelectedText()) return 0;  // nothing more until something is deleted
    return max_ - (text::cp949Length(box_->text()) - text::cp949Length(box_->selectedText()));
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
    const QString take = text::cp949Prefix(text, room());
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
    if (now > lastBytes_ && (now > max_ || (full_ && !gated))) {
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
                const QString in = full_ ? QString() : text::cp949Prefix(after.mid(head, cursor - head), max_ - text::cp949Length(around));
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
    if (gated || now < lastBytes_) free();  // a selection typed over, or something deleted
}

void TypingLimit::changed() {
    const bool byUser = edited_;
    edited_ = false;
    last_ = box_->text();
    lastBytes_ = bytes();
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
    if (text::cp949Length(t) <= room()) {  // it fits: the box takes it as it would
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
    const int room = this->room();  // the selection gives way to what arrives
    const QString take = text::cp949Prefix(commit, room);
    if (take.size() == commit.size() && text::cp949Length(take) + text::cp949Length(preedit) <= room) {
        letThrough_ = !commit.isEmpty();
        return false;
    }
    // what fits of the commit, and no syllable in composition past the limit
    QInputMethodEvent fitted;
    if (!take.isEmpty()) fitted.setCommitString(take);
    inserting_ = true;
    QCoreApplication::sendEvent(box_, &fitted);
    inserting_ = false;
    refuse();
    return true;
}

bool TypingLimit::drop(QEvent* event) {
    auto* d = static_cast<QDropEvent*>(event);
    if (!d->mimeData() || !d->mimeData()->hasText() || d->source() == box_) return false;  // a move within keeps its bytes
    const QString t = d->mimeData()->text();
    box_->deselect();
    box_->setCursorPosition(box_->cursorPositionAt(d->position().toPoint()));
    if (text::cp949Length(t) <= room()) {
        letThrough_ = true;
        return false;
    }
    insertFitting(t);  // copied, never moved: what does not fit stays where it came from
    d->setDropAction(Qt::CopyAction);
    d->accept();
    return true;
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || box_->isReadOnly()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) cursor_ = box_->cursorPosition();
    if (masked()) return QObject::eventFilter(watched, event);  // judged once it has taken the edit: edited()
    switch (event->type()) {
        case QEvent::KeyPress: return keyPress(event);
        case QEvent::InputMethod: return inputMethod(event);
        case QEvent::Drop: return drop(event);
        default: return QObject::eventFilter(watched, event);  // the menu's paste, the middle button: edited()
    }
}

}  // namespace qel::ui
