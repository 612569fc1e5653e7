// The screen's load and the new sheet: every control as a fresh certificate has it, by the rules of the kind's
// table, so nothing of one certificate reaches the next.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "DiagForm.h"
#include "core/phrases/PhraseBook.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

QString today(const char* format) { return QDate::currentDate().toString(QString::fromLatin1(format)); }

}  // namespace

// -- the load

void Diag_Form::Form_Load() {
    move(0, 0);
    if (optionMode_) optionMode_->choose(1);
    // A line with an index of 0 or more sets that label, and a negative index marks a line that
    // sits in a cell of boardSheet_ instead.
    for (const ClinicLine& line : spec_.clinic) {
        const QString caption = withSetupValues(line.caption);
        if (line.index >= 0) labels_[line.index]->setCaption(caption);
        else boardSheet_.setText(line.boardCell.x(), line.boardCell.y(), caption);
    }
    // Kept before anything is appended to the title: startSheet puts it back, and the marks for a
    // new or stored certificate are built by adding to it.
    baseCaption_ = windowTitle();
    showReadError(Load_Sel_List(selSheet_));
    copies_->addItems({QStringLiteral(" 1 매"), QStringLiteral(" 2 매"), QStringLiteral(" 3 매"), QStringLiteral(" 4 매"), QStringLiteral(" 5 매")});
    copies_->setCurrentIndex(0);
    // buildTabs has already filled this combo with entries 0 to 4, so these two become indexes 5
    // and 6. setSheetDefaults may choose either, so they must be added before it runs.
    slipCombo_[0]->addItems({QStringLiteral("5. 3개월"), QStringLiteral("6. 6개월")});
    setSheetDefaults(SheetStart::Fresh);  // a fresh screen: a save before any new sheet still has its dates
    // The atLoad values come after the defaults and so override them. They are applied at load
    // only; a later new sheet follows the NewSheet rules alone.
    for (const ControlSpec& c : spec_.controls)
        if (!c.atLoad.isEmpty()) setControlText(c.ref, withSetupValues(c.atLoad));
    for (const OptionGroupSpec& g : spec_.optionGroups)
        if (g.atLoad >= 0 && optionGroup(g.group)) optionGroup(g.group)->choose(g.atLoad);
}

// -- the new sheet

void Diag_Form::New_Sheet() { newSheetFor(QString()); }

// The defaults come before refillList, which reads the chart box: with the box emptied and the
// personal list ticked, the rows stay as they were.
void Diag_Form::startSheet(SheetStart start) {
    sheet_.startNew(start == SheetStart::AnotherPatient);
    setSheetDefaults(start);
    showTab(0);
    missing_->clear();
    chartNote_->clear();
    setWindowTitle(baseCaption_);
    refillList();
    if (spec_.numberAtNewSheet) proposeNextNumber();
    afterNewSheet();
    noteShownSheet();
}

// Turns the table's rule into the one that holds for this start. For KeepForPatient the value is
// only a switch: on a fresh or another patient's sheet, an empty value gives the control its
// ordinary default, and any other value empties it.
NewSheet Diag_Form::ruleOf(const Ref& r, SheetStart start) const {
    const auto it = newSheet_.find(r);
    if (it == newSheet_.end()) return {};
    // a fresh screen has nothing to keep: a control kept by new sheets starts as one of no rule; one kept for its
    // patient is kept for him alone
    if (it->second.rule == NewSheet::KeepForPatient)
        return start == SheetStart::SamePatient ? NewSheet::keep() : it->second.value.isEmpty() ? NewSheet{} : NewSheet::empty();
    // A plain Keep is dropped only on a fresh screen. It survives a change of patient, so whatever
    // belongs to one patient needs KeepForPatient.
    if (it->second.rule == NewSheet::Keep && start == SheetStart::Fresh) return {};
    return it->second;
}

// Keep matches no branch in the loops below, which is how a kept control stays untouched. What
// Default means differs by control type, so each loop settles it for itself.
void Diag_Form::setSheetDefaults(SheetStart start) {
    const auto isCalendar = [this](int date) {
        return std::any_of(spec_.calendars.begin(), spec_.calendars.end(), [date](const CalendarPair& p) { return p.date == date; });
    };
    for (auto& [i, m] : masks_) {
        const NewSheet n = ruleOf(Ref::mask(i), start);
        // Without a rule, mask 0, the chart number, is kept while the other masks are emptied.
        const NewSheet::Rule rule = n.rule == NewSheet::Default ? (i == 0 ? NewSheet::Keep : NewSheet::Empty) : n.rule;
        if (rule == NewSheet::Empty) m->clearValue();
        else if (rule == NewSheet::Today) m->setValue(today("yyyyMMdd"));
        else if (rule == NewSheet::Value) m->setValue(withSetupValues(n.value));
    }
    for (auto& [i, t] : texts_) {
        const NewSheet n = ruleOf(Ref::text(i), start);
        if (n.rule == NewSheet::Default || n.rule == NewSheet::Empty) t->clear();
        else if (n.rule == NewSheet::Today) t->setText(today("yyyy-MM-dd"));
        else if (n.rule == NewSheet::Value) t->setText(withSetupValues(n.value));
    }
    for (auto& [i, d] : dates_) {
        const NewSheet n = ruleOf(Ref::date(i), start);
        // A date box without a rule starts at today, but one paired with a masked box starts
        // empty, as checkDates takes it to hold no value of its own.
        const NewSheet::Rule rule = n.rule == NewSheet::Default ? (isCalendar(i) ? NewSheet::Empty : NewSheet::Today) : n.rule;
        if (rule == NewSheet::Empty) d->clear();
        else if (rule == NewSheet::Today) d->setToday();
        else if (rule == NewSheet::Value) d->setText(withSetupValues(n.value));
    }
    for (auto& [g, group] : groups_) {
        const NewSheet n = ruleOf(Ref::options(g), start);
        // Any rule but Keep and Value leaves no option chosen (-1). A value that is not a number
        // converts to 0.
        if (n.rule != NewSheet::Keep) group->choose(n.rule == NewSheet::Value ? n.value.toInt() : -1);
    }
    for (auto& [i, c] : checks_) {
        const NewSheet n = ruleOf(Ref::check(i), start);
        if (n.rule != NewSheet::Keep) c->setChecked(n.rule == NewSheet::Value && n.value == u"1");
    }
    for (auto& [i, c] : combos_) {
        const NewSheet n = ruleOf(Ref::combo(i), start);
        if (n.rule != NewSheet::Keep) c->setCurrentIndex(n.rule == NewSheet::Value ? n.value.toInt() : -1);
    }
    for (auto& [i, l] : labels_) {
        const NewSheet n = ruleOf(Ref::label(i), start);
        // Captions change only under a Value rule; the other rules, Empty included, leave them as
        // they are.
        if (n.rule == NewSheet::Value) l->setCaption(withSetupValues(n.value));
    }
    for (const auto& [i, g] : grids_)
        if (ruleOf(Ref::grid(i), start).rule != NewSheet::Keep) clearGrid(i);
    // The slip combos follow no rule and are reset at each start. The clamp keeps the setting
    // within the seven entries: a 9 selects index 6.
    slipCombo_[0]->setCurrentIndex(std::clamp(setupNumber(136, 1), 0, 6));
    slipCombo_[1]->setCurrentIndex(0);
    slipCombo_[2]->setCurrentIndex(std::clamp(setupNumber(137, 1), 0, 6));
}

void Diag_Form::clearGrid(int index) {
    sheet::Sheet& s = DiagSpread(index);
    const GridSpec& g = *gridSpecs_.at(index);
    const std::vector<CellRange> all{CellRange{}};
    // Without ranges of its own a grid is cleared over one default range. A negative col2 or row2
    // reaches to the sheet's last column or row.
    for (const CellRange& range : g.clear.empty() ? all : g.clear) {
        const int col2 = range.col2 < 0 ? s.maxCols() : range.col2;
        const int row2 = range.row2 < 0 ? s.maxRows() : range.row2;
        for (int r = range.row1; r <= row2; ++r)
            for (int c = range.col1; c <= col2; ++c)  // the captions of the design stay
                if (s.cellType(c, r) != sheet::CellType::Static && !s.text(c, r).isEmpty()) s.setText(c, r, QString());
    }
    // The row count is set after the clearing, which still runs over the rows the last certificate
    // had.
    if (g.rowsAtNewSheet > 0) s.setMaxRows(g.rowsAtNewSheet);
    s.setActiveCell(g.entry.x(), g.entry.y());  // the cell a user types into first
}

void Diag_Form::focusChartBox() { focusChartBox(true); }

// With startsSheet, New_Sheet is called here when there is no box, when the box already has the
// focus (setFocus then raises no focus event), or when the focus does not arrive at once.
// Otherwise the arriving focus is left to start it.
void Diag_Form::focusChartBox(bool startsSheet) {
    ui::MaskedEdit* box = Diagmask(spec_.newSheetBox);
    if (!box) {
        if (startsSheet) New_Sheet();
        return;
    }
    // Set only around setFocus and cleared at the end, so a later move into the box by the user is
    // not affected.
    keepSheetOnFocus_ = !startsSheet;
    if (box->hasFocus() && startsSheet) New_Sheet();
    box->setFocus();
    if (!box->hasFocus() && startsSheet) New_Sheet();  // an inactive window gets its focus later: the new sheet is due now
    keepSheetOnFocus_ = false;
}

}  // namespace qel::cert
