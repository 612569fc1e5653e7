// Typing held to what the kind's store keeps: boxes, masked boxes that take Hangul and grid cells take no more
// bytes of the code page than their fields hold. A box that refused a keystroke takes nothing more until something
// in it is deleted; the screen beeps and its note line says which box is full.
#include <QApplication>
#include <algorithm>
#include <limits>
#include <QLabel>
#include <QLineEdit>

#include "DiagForm.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/TypingLimit.h"

namespace qel::cert {

void Diag_Form::limitTyping() {
    if (!spec_.typingLimited) return;
    for (const auto& [ref, bytes] : store_->typingLimits()) {
        QLineEdit* box = ref.ctl == Ctl::Text ? DiagText(ref.index) : ref.ctl == Ctl::Mask ? Diagmask(ref.index) : nullptr;
        if (box) {
            limitBox(box, ref, bytes);
        } else if (ref.ctl == Ctl::Grid && grids_.count(ref.index)) {
            sheet::Sheet& s = DiagSpread(ref.index);
            if (!ref.isCell()) s.sheetFormat().maxLength = bytes;
            else if (ref.row == 0) s.colFormat(ref.col).maxLength = bytes;
            else s.setMaxEditLength(ref.col, ref.row, bytes);
        }
    }
    for (const auto& [index, view] : gridViews_) {
        const int grid = index;
        connect(view, &sheet::SheetView::typingRefused, this,
                [this, grid](int col, int row) { noteFull(Ref::cell(grid, row, col), DiagSpread(grid).maxEditLength(col, row)); });
        connect(view, &sheet::SheetView::typingFreed, this, [this, grid](int col, int row) { clearFullNote(Ref::cell(grid, row, col)); });
    }
}

void Diag_Form::limitBox(QLineEdit* box, const Ref& at, int bytes, int characters) {
    ui::TypingLimit* limit = ui::TypingLimit::attach(box, bytes, characters);
    if (!limit) return;
    connect(limit, &ui::TypingLimit::refused, this, [this, at, limit] { noteFull(at, limit->maxBytes(), limit->maxChars()); });
    connect(limit, &ui::TypingLimit::freed, this, [this, at] { clearFullNote(at); });
}

void Diag_Form::limitCharacters(int box, int characters) {
    QLineEdit* e = DiagText(box);
    const ui::TypingLimit* field = ui::TypingLimit::of(e);
    limitBox(e, Ref::text(box), field ? field->maxBytes() : 0, characters);
}

void Diag_Form::noteFull(const Ref& at, int bytes, int characters) {
    QApplication::beep();
    const QString label = labelOf(at, {});
    fullNote_ = (label.isEmpty() ? QString() : label + QStringLiteral(": ")) +
                QStringLiteral("더 쓸 자리가 없습니다 (한글 %1자, 영문 %2자까지).")
                    .arg(std::min(bytes / 2, characters))
                    .arg(std::min(bytes, characters));
    fullAt_ = at;
    chartNote_->setText(fullNote_);
}

void Diag_Form::clearFullNote(const Ref& at) {
    if (at != fullAt_ || chartNote_->text() != fullNote_) return;  // the line tells something else by now
    chartNote_->clear();
    fullNote_.clear();
}

}  // namespace qel::cert
