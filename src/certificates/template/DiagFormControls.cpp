// The controls of a certificate screen by their arrays: finding them, reading and setting their texts, the focus.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "DiagForm.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

// Looks an index up without adding it, so asking for a control the screen lacks leaves the map as
// it was and gives nullptr. The mapped type has to be a pointer or something else nullptr converts
// to.
template <class M>
auto entry(const M& m, int i) -> typename M::mapped_type {
    const auto it = m.find(i);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace

ui::MaskedEdit* Diag_Form::Diagmask(int i) const { return entry(masks_, i); }
QLineEdit* Diag_Form::DiagText(int i) const { return entry(texts_, i); }
ui::DateBox* Diag_Form::DiagCombo(int i) const { return entry(dates_, i); }
QRadioButton* Diag_Form::DiagOption(int i) const { return entry(options_, i); }
ui::OptionGroup* Diag_Form::optionGroup(int group) const { return entry(groups_, group); }
QCheckBox* Diag_Form::DiagCheck(int i) const { return entry(checks_, i); }
QComboBox* Diag_Form::listBox(int i) const { return entry(combos_, i); }
ui::Panel3D* Diag_Form::DiagPanel(int i) const { return entry(labels_, i); }
// The command bar takes the low indexes and commands_ is asked only beyond them: with five buttons
// in the bar, 4 is the bar's last and 5 comes from commands_. An entry of commands_ numbered below
// the bar's size cannot be reached here.
ui::CommandButton* Diag_Form::DiagCom(int i) const {
    return i >= 0 && i < static_cast<int>(diagCom_.size()) ? diagCom_[static_cast<size_t>(i)] : entry(commands_, i);
}
// Unlike the pointer getters, at() throws for a grid the screen lacks, so test grids_.count(i)
// first where the index may be absent.
sheet::Sheet& Diag_Form::DiagSpread(int i) { return *grids_.at(i); }
const sheet::Sheet& Diag_Form::DiagSpread(int i) const { return *grids_.at(i); }
sheet::SheetView* Diag_Form::DiagSpreadView(int i) const { return entry(gridViews_, i); }

// Gives the first grid with the disease role, or -1; callers test for >= 0 before filling in
// diagnoses.
int Diag_Form::diseaseGrid() const {
    for (const auto& [i, g] : gridSpecs_)
        if (g->role == GridRole::Disease) return i;
    return -1;
}

// A control the screen lacks reads as empty, the same as one left blank. Texts, masks and cells
// are trimmed, so blanks alone count as empty; dates, lists and labels come back as they stand.
QString Diag_Form::controlText(const Ref& r) const {
    switch (r.ctl) {
        case Ctl::Text: return DiagText(r.index) ? text::trimBlanks(DiagText(r.index)->text()) : QString();
        case Ctl::Mask: return Diagmask(r.index) ? text::trimBlanks(Diagmask(r.index)->value()) : QString();
        case Ctl::Date: return DiagCombo(r.index) ? DiagCombo(r.index)->text() : QString();
        // The index is the group's number here and in setControlText, but a single button's in
        // widgetOf.
        case Ctl::Option: return optionGroup(r.index) ? QString::number(optionGroup(r.index)->pairValue()) : QString();
        case Ctl::Grid: return grids_.count(r.index) ? text::trimBlanks(DiagSpread(r.index).text(r.col, r.row)) : QString();
        // A missing tick box reads "0" like an unticked one, so an isEmpty() test on a tick never
        // holds.
        case Ctl::Check: return DiagCheck(r.index) && DiagCheck(r.index)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        case Ctl::Combo: return listBox(r.index) ? listBox(r.index)->currentText() : QString();
        case Ctl::Label: return DiagPanel(r.index) ? DiagPanel(r.index)->caption() : QString();
        case Ctl::Command: break;
    }
    return {};
}

// A value for a control the screen lacks is dropped without a word, so one set of values can be
// applied to screens with different controls.
void Diag_Form::setControlText(const Ref& r, const QString& value) {
    switch (r.ctl) {
        case Ctl::Text:
            if (QLineEdit* e = DiagText(r.index)) e->setText(value);
            break;
        case Ctl::Mask:
            if (ui::MaskedEdit* m = Diagmask(r.index)) m->setValue(value);
            break;
        case Ctl::Date:
            if (ui::DateBox* d = DiagCombo(r.index)) d->setText(value);
            break;
        case Ctl::Option:
            if (ui::OptionGroup* g = optionGroup(r.index)) g->setPairValue(text::leadingInt(value));
            break;
        case Ctl::Grid:
            if (grids_.count(r.index)) DiagSpread(r.index).setText(r.col, r.row, value);
            break;
        case Ctl::Check:
            // Exactly "1" ticks the box; "0", an empty text or " 1" unticks it.
            if (QCheckBox* c = DiagCheck(r.index)) c->setChecked(value == u"1");
            break;
        case Ctl::Combo:
            // A text that is not in the list gives -1, which leaves the list with nothing chosen
            // instead of keeping the earlier choice.
            if (QComboBox* c = listBox(r.index)) c->setCurrentIndex(static_cast<int>(c->findText(value)));
            break;
        case Ctl::Label:
            if (ui::Panel3D* p = DiagPanel(r.index)) p->setCaption(value);
            break;
        case Ctl::Command: break;
    }
}

// A kind with no issue date of its own counts as issued today. The hyphenated form matters to
// patientIndex, which strips it: 2031-04-09 becomes 20310409.
QString Diag_Form::issueDateText() const {
    if (!spec_.issueDate.valid()) return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return controlText(spec_.issueDate);
}

QWidget* Diag_Form::widgetOf(const Ref& r) const {
    switch (r.ctl) {
        case Ctl::Text: return DiagText(r.index);
        case Ctl::Mask: return Diagmask(r.index);
        case Ctl::Date: return DiagCombo(r.index);
        case Ctl::Option: return DiagOption(r.index);
        case Ctl::Grid: return DiagSpreadView(r.index);
        case Ctl::Check: return DiagCheck(r.index);
        case Ctl::Combo: return listBox(r.index);
        case Ctl::Label: return DiagPanel(r.index);
        case Ctl::Command: return DiagCom(r.index);
    }
    return nullptr;
}

// An invalid ref does nothing, so callers can pass a focus target that was never set.
void Diag_Form::focusRef(const Ref& r) {
    if (!r.valid()) return;
    if (r.ctl == Ctl::Grid && grids_.count(r.index)) {
        const GridSpec& g = *gridSpecs_.at(r.index);
        // A column or row of 0 means the grid's entry cell, each on its own: column 0, row 4 with
        // an entry of (2, 1) goes to column 2, row 4.
        DiagSpread(r.index).setActiveCell(r.col > 0 ? r.col : g.entry.x(), r.row > 0 ? r.row : g.entry.y());
        DiagSpreadView(r.index)->showActiveCell();
    }
    QWidget* w = widgetOf(r);
    if (!w) return;
    if (r.ctl == Ctl::Command) w->setFocusPolicy(Qt::TabFocus);  // a button the focus order sends the focus to
    if (r.ctl == Ctl::Date) {  // a date moved into is typed over whole, as a box entered by Tab is
        // The focus goes to the inner line edit because refOf knows a date by that widget, and the
        // key handling depends on it.
        QLineEdit* e = DiagCombo(r.index)->lineEdit();
        e->setFocus();
        e->selectAll();
        return;
    }
    w->setFocus();
}

// The field map comes first and must match the exact cell, so one cell can have a name other than
// its grid's. An unlabelled control falls through to the next source, and at last to the caller's
// text.
QString Diag_Form::labelOf(const Ref& control, const QString& otherwise) const {
    for (const FieldMapEntry& f : spec_.fields)
        if (f.ref == control && f.label) return QString::fromUtf16(f.label);
    const Ref owner = control.isCell() ? Ref::grid(control.index) : control;  // a cell is named by its grid's caption
    for (const ControlSpec& c : spec_.controls)
        if (c.ref == owner && !c.label.isEmpty()) return c.label.simplified();
    if (control == spec_.issueDate) return spec_.issueLabel.simplified();
    return otherwise;
}

}  // namespace qel::cert
