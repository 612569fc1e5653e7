// The keys of a certificate screen's boxes: the header's Enter, the kind's focus order (Enter, Down, Up; steps
// with an action), the new sheet on entering the chart box, another patient's number left in it, a right click
// that takes the chosen option back, a key released in a text box, Enter on a command button the focus was sent to.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "DiagForm.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

unsigned keyFlag(int key) {
    if (isEnter(key)) return Enter;
    if (key == Qt::Key_Down) return Down;
    if (key == Qt::Key_Up) return Up;
    return 0;
}

template <class M>
bool holds(const M& m, const QWidget* w, int& index) {
    for (const auto& [i, x] : m)
        if (x == w) {
            index = i;
            return true;
        }
    return false;
}

}  // namespace

Ref Diag_Form::refOf(const QWidget* w) const {
    int i = 0;
    if (holds(masks_, w, i)) return Ref::mask(i);
    if (holds(texts_, w, i)) return Ref::text(i);
    if (holds(checks_, w, i)) return Ref::check(i);
    if (holds(combos_, w, i)) return Ref::combo(i);
    if (holds(options_, w, i)) return {Ctl::Option, i};
    if (holds(commands_, w, i)) return Ref::command(i);
    for (const auto& [d, box] : dates_)
        if (box->lineEdit() == w) return Ref::date(d);
    for (size_t b = 0; b < diagCom_.size(); ++b)
        if (diagCom_[b] == w) return Ref::command(static_cast<int>(b));
    return Ref::none();
}

const FocusStep* Diag_Form::stepFrom(const Ref& from, int key) const {
    const unsigned flag = keyFlag(key);
    const bool box = from.ctl == Ctl::Text || from.ctl == Ctl::Mask || from.ctl == Ctl::Grid;  // a grid: from its last line
    for (const FocusStep& s : spec_.focus) {
        if (s.from != from) continue;
        const unsigned keys = s.keys ? s.keys : (box ? Enter | Down : Enter);
        if (keys & flag) return &s;
    }
    return nullptr;
}

bool Diag_Form::eventFilter(QObject* watched, QEvent* event) {
    const db::LockWaitAction action;  // a key or a move of the focus is one user action
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // entering the box (by mouse, Tab or code) starts a new sheet; the window's own return to the front does
        // not, unless a click into the box brought it (a click while another window was in front)
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        const bool entered =
            (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) || activation_->focusedByClick(widget, why);
        if (widget == Diagmask(spec_.newSheetBox) && !keepSheetOnFocus_ && entered) New_Sheet();
        const Ref r = refOf(widget);
        if (r.ctl == Ctl::Text && spec_.textsSelectOnFocus)
            QTimer::singleShot(0, widget, [e = static_cast<QLineEdit*>(widget)] { e->selectAll(); });
        if ((r.ctl == Ctl::Text || r.ctl == Ctl::Mask) && r.valid()) boxFocused(r);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && widget == Diagmask(0)) {
        chartBoxLeft(static_cast<QFocusEvent*>(event)->reason());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // a right click on the chosen option of a group that says so turns it off: the group is left empty again
        for (const OptionGroupSpec& g : spec_.optionGroups) {
            ui::OptionGroup* group = optionGroup(g.group);
            if (!g.rightClickClears || !group) continue;
            const int chosen = group->chosen();
            if (chosen >= 0 && group->button(chosen) == widget) {
                group->clear();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyRelease) {
        const Ref r = refOf(widget);
        if (r.ctl == Ctl::Text && r.valid()) textKeyUp(r);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const Ref from = refOf(widget);
    if (from.ctl == Ctl::Command && isEnter(key)) {
        DiagCom(from.index)->click();
        return true;
    }
    if (from.ctl == Ctl::Mask && (from.index == 0 || (from.index == 1 && spec_.numbered))) return headerKey(from.index, key);
    return bodyKey(widget, key) || QWidget::eventFilter(watched, event);
}

bool Diag_Form::headerKey(int index, int key) {
    if (isEnter(key)) {
        DiagMask_Enter(index);
        return true;
    }
    if (key == Qt::Key_Down) {
        const bool lookedUp = index == 0 && takeAnotherPatient();  // Down moves on from another patient's sheet only
        if (index == 1 && spec_.numberDownLoads) DiagMask_Enter(1);
        else focusRef(index == 1 ? spec_.afterNumberEnter : spec_.chartDown);
        return spec_.chartDown.valid() || index == 1 || lookedUp;
    }
    const FocusStep* s = key == Qt::Key_Up ? stepFrom(Ref::mask(index), key) : nullptr;
    if (s) focusRef(s->to);
    return s != nullptr;
}

bool Diag_Form::bodyKey(QWidget* from, int key) {
    const Ref r = refOf(from);
    if (!r.valid() || keyFlag(key) == 0) return false;
    if (const FocusStep* s = stepFrom(r, key)) {
        if (s->action) s->action(*this);
        focusRef(s->to);
        return true;
    }
    // Enter in a box, and Down in a text or masked box, go nowhere else
    const bool box = r.ctl == Ctl::Text || r.ctl == Ctl::Mask;
    return (isEnter(key) && (box || r.ctl == Ctl::Date)) || (key == Qt::Key_Down && box);
}

void Diag_Form::chartBoxLeft(Qt::FocusReason why) {
    // the window losing the front, a flow of the frame moving the focus, a screen going away: not the user's move
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || busy_ || !isVisible()) return;
    // the command bar clicked with the mouse acts on the sheet as it stands: a save or a print refuses the number
    QWidget* to = QApplication::focusWidget();
    if (std::find(diagCom_.begin(), diagCom_.end(), to) != diagCom_.end()) return;
    BusyScope busy(*this);
    takeAnotherPatient();
}

void Diag_Form::DiagMask_Enter(int index) {
    if (index == 0) return chartNumberEnter();
    if (index == 1 && spec_.numbered) return numberEnter();
    if (const FocusStep* s = stepFrom(Ref::mask(index), Qt::Key_Return)) {
        if (s->action) s->action(*this);
        focusRef(s->to);
    }
}

}  // namespace qel::cert
