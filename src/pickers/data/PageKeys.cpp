/*
 * Runs the keyboard movement and entry actions of registered widgets through one event filter.
 * Each registering call goes through box(), which makes the widget's entry on first use and
 * installs the filter just once, so several calls for one widget add up in the same entry. Setting
 * a slot again replaces it, and searchBox() fills the entry slot too. eventFilter() then finds the
 * widget's entry and runs its actions before it moves the focus.
 */
#include "PageKeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Focus that comes back from another window or a closed popup does not count: an entry action that
// clears an editor would otherwise wipe typed text at every window switch.
bool entered(const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

void selectTrimmed(QLineEdit* box) { box->setSelection(0, static_cast<int>(text::trimBlanks(box->text()).size())); }

PageKeys::Box& PageKeys::box(QWidget* w) {
    const auto [at, added] = boxes_.try_emplace(w);
    if (added) w->installEventFilter(this);
    return at->second;
}

void PageKeys::searchBox(QLineEdit* b, std::function<void()> search) {
    box(b).search = std::move(search);
    selectOnEntry(b);
}

void PageKeys::onEntry(QWidget* w, std::function<void()> entered) { box(w).entered = std::move(entered); }

void PageKeys::selectOnEntry(QLineEdit* b) {
    onEntry(b, [b] { selectTrimmed(b); });
}

void PageKeys::onEnter(QWidget* w, std::function<void()> action) { box(w).enter = std::move(action); }

void PageKeys::step(QWidget* from, QWidget* next, QWidget* back, Moves moves) {
    Box& b = box(from);
    b.next = next;
    b.back = back;
    b.moves = moves;
}

void PageKeys::chain(const std::vector<QWidget*>& order) {
    // For A, list B, C and D: B goes on to C but has no Up, C goes on to D and back to B. D has no
    // next, so it gets no step here.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const bool list = qobject_cast<QComboBox*>(order[i]) != nullptr;
        step(order[i], order[i + 1], i == 0 || list ? nullptr : order[i - 1]);
    }
}

bool PageKeys::eventFilter(QObject* watched, QEvent* event) {
    const auto at = boxes_.find(watched);
    if (at == boxes_.end()) return false;
    const Box& b = at->second;
    if (entered(event) && b.entered) b.entered();
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A search box uses up Enter even when it holds only blanks, and its next and back are never
    // reached. The cast to QLineEdit holds because only searchBox() sets `search`.
    if (b.search) {
        if (!isEnter(key)) return false;
        if (!text::trimBlanks(static_cast<QLineEdit*>(watched)->text()).isEmpty()) b.search();
        return true;
    }
    // The action runs while the focus is still here, so a look-up has filled the editor before the
    // next box is entered.
    if (isEnter(key) && b.enter) b.enter();
    const bool forward = isEnter(key) || (key == Qt::Key_Down && b.moves == Moves::EnterAndDown);
    if (forward && b.next) {
        b.next->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && b.back) {
        b.back->setFocus();
        return true;
    }
    return false;
}

}  // namespace qel::pickers
