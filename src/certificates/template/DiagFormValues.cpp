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
    // Rows and columns count from 1, and a cell that is already empty is not written again.
    for (int r = 1; r <= s.maxRows(); ++r)
        for (int c = 1; c <= s.maxCols(); ++c)
            if (!isStaticCell(s, c, r) && !s.text(c, r).isEmpty()) s.setText(c, r, QString());
}

}  // namespace

// A blank grid cell gets no entry here. apply() makes up for that by emptying a grid's input cells
// before it writes the cells that do have one.
SheetValues Diag_Form::snapshot() const {
    SheetValues v;
    for (const auto& [i, e] : texts_) v.set(Ref::text(i), e->text());
    for (const auto& [i, m] : masks_) v.set(Ref::mask(i), m->value());
    for (const auto& [i, d] : dates_) v.set(Ref::date(i), d->text());
    for (const auto& [g, group] : groups_) v.choose(g, group->chosen());
    for (const auto& [i, c] : checks_) v.check(i, c->isChecked());
    for (const auto& [i, c] : combos_) v.setPosition(i, c->currentIndex());
    for (const auto& [i, l] : labels_) v.set(Ref::label(i), l->caption());
    for (const auto& [g, sheet] : grids_) {
        v.setRows(g, sheet->maxRows());
        for (int r = 1; r <= sheet->maxRows(); ++r)
            for (int c = 1; c <= sheet->maxCols(); ++c) {
                // The mark and the text are separate: a design caption is marked static and its
                // text is still recorded below.
                if (isStaticCell(*sheet, c, r)) v.markStatic(g, r, c);
                if (const QString t = sheet->text(c, r); !t.isEmpty()) v.set(Ref::cell(g, r, c), t);
            }
    }
    return v;
}

// Controls the set does not name keep what they show. An option group, tick or list box that the
// screen does not have is passed over by the null checks.
void Diag_Form::apply(const SheetValues& values) {
    // in the set's order a grid given whole comes before its cells
    for (const Ref& r : values.touched()) {
        switch (r.ctl) {
            case Ctl::Option:
                if (ui::OptionGroup* g = optionGroup(r.index)) g->choose(values.chosen(r.index));
                break;
            case Ctl::Check:
                if (QCheckBox* c = DiagCheck(r.index)) c->setChecked(values.checked(r.index));
                break;
            case Ctl::Combo:
                if (QComboBox* c = listBox(r.index)) c->setCurrentIndex(values.position(r.index));
                break;
            case Ctl::Grid:
                // The whole-grid step needs a grid this screen has. A single cell drops through to
                // the default branch and is written as text like a box.
                if (!r.isCell() && grids_.count(r.index)) {
                    sheet::Sheet& s = DiagSpread(r.index);
                    clearInputCells(s);
                    // A row count of 0 leaves the grid at its present height, so a set without a
                    // count does not shrink it to nothing.
                    if (values.rows(r.index) > 0) s.setMaxRows(values.rows(r.index));
                    break;
                }
                [[fallthrough]];
            default: setControlText(r, values.text(r)); break;
        }
    }
}

}  // namespace qel::cert
