// The screen's values as plain data: a snapshot of every control, and the values a load gives put back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DiagForm.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

bool isStaticCell(const sheet::Sheet& s, int col, int row) { return s.cellType(col, row) == sheet::CellType::Static; }

// Empties the cells a user types into; the captions of the grid's design stay.
void clearInputCells(sheet::Sheet& s) {
    for (int r = 1; r <= s.maxRows(); ++r)
        for (int c = 1; c <= s.maxCols(); ++c)
            if (!isStaticCell(s, c, r) && !s.text(c, r).isEmpty()) s.setText(c, r, QString());
}

}  // namespace

SheetValues Diag_Form::snapshot() const {
    SheetValues v;
    for (const auto& [i, e] : texts_) v.set(Ref::text(i), e->text());
    for (const auto& [i, m] : masks_) v.set(Ref::mask(i), m->value());
    for (const auto& [i, d] : dates_) v.set(Ref::date(i), d->text());
    for (const auto& [g, group] : groups_) v.choose(g, group->chosen());
    for (const auto& [i, c] : checks_) v.check(i, c->isChecked());
    for (const auto& [i, c] : combos_) v.setPosition(i, c->currentIndex());
    for (size_t i = 0; i < diagPanel_.size(); ++i)
        if (diagPanel_[i]) v.set(Ref::label(static_cast<int>(i)), diagPanel_[i]->caption());
    for (const auto& [g, sheet] : grids_) {
        v.setRows(g, sheet->maxRows());
        for (int r = 1; r <= sheet->maxRows(); ++r)
            for (int c = 1; c <= sheet->maxCols(); ++c) {
                if (isStaticCell(*sheet, c, r)) v.markStatic(g, r, c);
                if (const QString t = sheet->text(c, r); !t.isEmpty()) v.set(Ref::cell(g, r, c), t);
            }
    }
    return v;
}

void Diag_Form::apply(const SheetValues& values) {
    // in the set's order a grid given whole comes before its cells
    for (const Ref& r : values.touched()) {
        const QString t = values.text(r);
        switch (r.ctl) {
            case Ctl::Text:
                if (QLineEdit* e = DiagText(r.index)) e->setText(t);
                break;
            case Ctl::Mask:
                if (ui::MaskedEdit* m = Diagmask(r.index)) m->setValue(t);
                break;
            case Ctl::Date:
                if (ui::DateBox* d = DiagCombo(r.index)) d->setText(t);
                break;
            case Ctl::Option:
                if (ui::OptionGroup* g = optionGroup(r.index)) g->choose(values.chosen(r.index));
                break;
            case Ctl::Check:
                if (const auto it = checks_.find(r.index); it != checks_.end()) it->second->setChecked(values.checked(r.index));
                break;
            case Ctl::Combo:
                if (const auto it = combos_.find(r.index); it != combos_.end()) it->second->setCurrentIndex(values.position(r.index));
                break;
            case Ctl::Label:
                if (r.index >= 0 && static_cast<size_t>(r.index) < diagPanel_.size() && diagPanel_[static_cast<size_t>(r.index)])
                    diagPanel_[static_cast<size_t>(r.index)]->setCaption(t);
                break;
            case Ctl::Grid: {
                const auto it = grids_.find(r.index);
                if (it == grids_.end()) break;
                sheet::Sheet& s = *it->second;
                if (r.isCell()) {
                    s.setText(r.col, r.row, t);
                } else {
                    clearInputCells(s);
                    if (values.rows(r.index) > 0) s.setMaxRows(values.rows(r.index));
                }
                break;
            }
        }
    }
}

}  // namespace qel::cert
