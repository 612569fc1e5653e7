// Typing held to the limits a kind's form sets (KindSpec::typingLimits): in bytes of the code page, in characters,
// or both. A box that refused a keystroke takes nothing more until something in it is deleted; the screen beeps and
// its note line says which box is full.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "DiagForm.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/TypingLimit.h"

namespace qel::cert {

void Diag_Form::limitTyping() {
    for (const TypingLimitSpec& l : spec_.typingLimits) {
        const Ref& ref = l.at;
        QLineEdit* box = ref.ctl == Ctl::Text ? DiagText(ref.index) : ref.ctl == Ctl::Mask ? Diagmask(ref.index) : nullptr;
        if (box) {
            limitBox(box, ref, l.bytes, l.characters);
        } else if (ref.ctl == Ctl::Grid && grids_.count(ref.index)) {
            sheet::Sheet& s = DiagSpread(ref.index);
            sheet::CellFormat* f = !ref.isCell() ? &s.sheetFormat() : ref.row == 0 ? &s.colFormat(ref.col) : s.formatOf(ref.col, ref.row);
            if (!f) continue;
            if (l.bytes > 0) f->maxLength = l.bytes;
            if (l.characters > 0) f->maxChars = l.characters;
        }
    }
    for (const auto& [index, view] : gridViews_) {
        const int grid = index;
        connect(view, &sheet::SheetView::typingRefused, this, [this, grid](int col, int row) {
            noteFull(Ref::cell(grid, row, col), DiagSpread(grid).maxEditLength(col, row), DiagSpread(grid).maxEditChars(col, row));
        });
        connect(view, &sheet::SheetView::typingFreed, this, [this, grid](int col, int row) { clearFullNote(Ref::cell(grid, row, col)); });
    }
}

void Diag_Form::limitBox(QLineEdit* box, const Ref& at, int bytes, int characters) {
    ui::TypingLimit* limit = ui::TypingLimit::attach(box, bytes, characters);
    if (!limit) return;
    connect(limit, &ui::TypingLimit::refused, this, [this, at, limit] { noteFull(at, limit->maxBytes(), limit->maxChars()); });
    connect(limit, &ui::TypingLimit::freed, this, [this, at] { clearFullNote(at); });
}

void Diag_Form::noteFull(const Ref& at, int bytes, int characters) {
    QApplication::beep();
    const QString label = labelOf(at, {});
    // what the box takes: Hangul and Latin letters apart where bytes count, else the characters alone
    const int hangul = bytes > 0 ? (characters > 0 ? std::min(bytes / 2, characters) : bytes / 2) : characters;
    const int latin = bytes > 0 ? (characters > 0 ? std::min(bytes, characters) : bytes) : characters;
    const QString takes = hangul == latin ? QStringLiteral("%1자까지").arg(latin)
                                          : QStringLiteral("한글 %1자, 영문 %2자까지").arg(hangul).arg(latin);
    fullNote_ = (label.isEmpty() ? QString() : label + QStringLiteral(": ")) + QStringLiteral("더 쓸 자리가 없습니다 (%1).").arg(takes);
    fullAt_ = at;
    chartNote_->setText(fullNote_);
}

void Diag_Form::clearFullNote(const Ref& at) {
    if (at != fullAt_ || chartNote_->text() != fullNote_) return;  // the line tells something else by now
    chartNote_->clear();
    fullNote_.clear();
}

}  // namespace qel::cert
