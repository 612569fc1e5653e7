// The body of a certificate screen built from its kind's table: every control at its place, option groups with
// their buttons in the order of their indices, ticks that exclude each other, grids with their designs.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "DiagForm.h"
#include "FormParts.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

// A grid entered by Tab or Shift+Tab from another control starts in its entry cell; a click starts in the cell
// clicked and the screen's own focus moves in the cell they name.
class GridEntryOnTab : public QObject {
public:
    // The view is also the parent, so the filter is deleted with the view it watches. The sheet is
    // held by reference only; the form owns it in grids_.
    GridEntryOnTab(sheet::Sheet& sheet, sheet::SheetView* view, QPoint entry) : QObject(view), sheet_(sheet), view_(view), entry_(entry) {}

    // The active cell is moved before the view itself handles the focus event. The result comes
    // from the base class, which filters nothing, so the view still receives the event in full.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) {
                sheet_.setActiveCell(entry_.x(), entry_.y());
                view_->showActiveCell();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    sheet::Sheet& sheet_;
    sheet::SheetView* view_;
    QPoint entry_;
};

}  // namespace

// The controls come first because the later steps work on what they leave behind: options_ filled
// with buttons, and tick boxes that DiagCheck can find.
void Diag_Form::buildBody() {
    for (const ControlSpec& c : spec_.controls) buildControl(c);
    // an option group's buttons in the order of their indices: a button's position is its index within the group
    std::map<int, int> groupOf;
    // options_ knows a button only by its control index, so the group of each index is gathered
    // from the table before the buttons are shared out.
    for (const ControlSpec& c : spec_.controls)
        if (c.ref.ctl == Ctl::Option) groupOf[c.ref.index] = c.group;
    for (const auto& [i, button] : options_) {
        const int g = groupOf[i];
        // The group is created when its first button turns up, so its click handler is connected
        // once however many buttons follow. If options 4, 5 and 7 belong to group 2, they take
        // positions 0, 1 and 2, and a click on option 7 calls optionClicked(2, 2).
        if (!groups_.count(g)) {
            groups_[g] = new ui::OptionGroup(this);
            connect(groups_[g], &ui::OptionGroup::clicked, this, [this, g](int position) { optionClicked(g, position); });
        }
        groups_[g]->add(button);
    }
    // A rule for a whole group is filed under Ref::options with the group's number, apart from the
    // rules buildControl files under a single control's ref.
    for (const OptionGroupSpec& g : spec_.optionGroups)
        if (g.atNewSheet.rule != NewSheet::Default) newSheet_[Ref::options(g.group)] = g.atNewSheet;
    for (const auto& [a, b] : spec_.exclusiveChecks) {
        QCheckBox* first = DiagCheck(a);
        QCheckBox* second = DiagCheck(b);
        // A pair that names a tick box this kind does not have is skipped.
        if (!first || !second) continue;
        // toggled also reports changes made by code, so the pair stays exclusive when a tick is
        // set by the program. Clearing the other box sends toggled(false), which its handler
        // ignores, so the two cannot loop. Both may be off at once.
        connect(first, &QCheckBox::toggled, second, [second](bool on) { if (on) second->setChecked(false); });
        connect(second, &QCheckBox::toggled, first, [first](bool on) { if (on) first->setChecked(false); });
    }
}

// Makes the optional caption panel, then the control, and files the control in the map of its type
// under its index. A type that leaves the switch by break must set made for the shared steps at
// the end; dates, labels and grids finish their own setup and return.
void Diag_Form::buildControl(const ControlSpec& c) {
    QWidget* in = placeOf(c.place);
    if (!c.label.isEmpty()) {
        auto* label = new ui::Panel3D(c.label, in);
        label->setGeometry(pixels(c.labelRect));
        // a label beside several rows has its caption at its top, clear of what lies on it
        if (c.labelRect.height() > 800) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (c.atNewSheet.rule != NewSheet::Default) newSheet_[c.ref] = c.atNewSheet;
    const QRect r = pixels(c.rect);
    const int i = c.ref.index;
    QWidget* made = nullptr;
    switch (c.ref.ctl) {
        case Ctl::Text: {
            auto* e = new QLineEdit(in);
            // An alignment of 0 means the table names none, and the box keeps Qt's own.
            if (c.align.toInt() != 0) e->setAlignment(c.align);
            texts_[i] = e;
            made = e;
            break;
        }
        case Ctl::Mask: {
            auto* m = new ui::MaskedEdit(c.mask, in);
            masks_[i] = m;
            made = m;
            break;
        }
        case Ctl::Date: {
            auto* d = new ui::DateBox(in);
            if (c.mask == u"DD-MM-YYYY") d->setOrder(ui::DateBox::Order::DayFirst);
            // The typing focus lies in the inner line edit, so the form's filter goes there and
            // not on the date box, as the shared ending would have it.
            d->lineEdit()->installEventFilter(this);
            connect(d, &ui::DateBox::calendarClosed, this, [this, i] { calendarClosed(i); });
            dates_[i] = d;
            d->setGeometry(r);
            d->setVisible(!c.hidden);
            return;
        }
        case Ctl::Option: {
            auto* o = new QRadioButton(c.caption, in);
            options_[i] = o;
            made = o;
            break;
        }
        case Ctl::Check: {
            auto* b = new QCheckBox(c.caption, in);
            // clicked fires for the user's action only, so a tick set or cleared by setChecked
            // does not run checkClicked.
            connect(b, &QCheckBox::clicked, this, [this, i] { checkClicked(i); });
            checks_[i] = b;
            made = b;
            break;
        }
        case Ctl::Combo: {
            auto* b = new QComboBox(in);
            b->addItems(c.items);
            // Qt selects the first item added to an empty combo by itself; -1 leaves the box blank
            // until something is chosen.
            b->setCurrentIndex(-1);
            combos_[i] = b;
            made = b;
            break;
        }
        case Ctl::Label: {
            auto* p = new ui::Panel3D(c.caption, in, panelBevel(c.bevel));
            p->setAlignment(c.align.toInt() != 0 ? c.align : Qt::AlignCenter);
            if (c.fill.isValid()) {
                QPalette colours = p->palette();
                colours.setColor(QPalette::Window, c.fill);
                p->setPalette(colours);
                p->setAutoFillBackground(true);
            }
            labels_[i] = p;
            p->setGeometry(r);
            p->setVisible(!c.hidden);
            return;
        }
        case Ctl::Command: {
            auto* b = new ui::CommandButton(c.caption, in);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
            commands_[i] = b;
            made = b;
            break;
        }
        case Ctl::Grid: buildGrid(c); return;
    }
    made->installEventFilter(this);
    made->setGeometry(r);
    made->setVisible(!c.hidden);
}

void Diag_Form::buildGrid(const ControlSpec& c) {
    const GridSpec& g = c.grid;
    auto sheet = std::make_unique<sheet::Sheet>(g.cols, g.rows);
    sheet->setHeadersVisible(false, false);
    // the rows share the grid's height; rows too low to read scroll instead
    const double rowHeight = c.rect.height() / 20.0 / std::max(1, g.rows);
    // Twenty twips make a point. A grid 4800 high with 10 rows gets 24 points a row and needs no
    // scrolling; with 25 rows it would get 9.6, so the rows become 13.5 and the grid scrolls. A
    // grid that grows on Enter may scroll whatever its row height.
    const bool scrolls = rowHeight < 12 || g.growOnEnter;
    sheet->setDefaultRowHeight(rowHeight < 12 ? 13.5 : rowHeight);
    // The width list counts from 0 and the sheet's columns from 1, so colWidths[0] goes to column
    // 1.
    for (size_t i = 0; i < g.colWidths.size(); ++i) sheet->setColWidth(static_cast<int>(i) + 1, g.colWidths[i]);
    if (!g.design.isEmpty()) Load_Screen_Design(*sheet, g.design);  // captions and labels of the grid's design
    // Latin columns and picture cells are set after the design is loaded, so they are laid over
    // whatever it brought.
    for (int col : g.latinCols) sheet->colFormat(col).latinInput = 1;
    for (const PictureCell& p : g.pictures) {
        sheet->setCellType(p.col, p.row, sheet::CellType::Pic);
        sheet->formatOf(p.col, p.row)->mask = p.mask;
    }
    auto* view = new sheet::SheetView(*sheet, placeOf(c.place));
    view->setGeometry(pixels(c.rect));
    view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVisible(!c.hidden);
    if (g.entryOnTab) view->installEventFilter(new GridEntryOnTab(*sheet, view, g.entry));
    const int index = c.ref.index;
    connect(view, &sheet::SheetView::keyDown, this,
            [this, index](int key, Qt::KeyboardModifiers, bool* consumed) { grid_KeyDown(index, key, consumed); });
    // Moving the pointer does not move the sheet, so the references held by the view and the Tab
    // filter stay good.
    grids_[index] = std::move(sheet);
    gridViews_[index] = view;
    // This points into spec_.controls, so that list must not be replaced or resized once the body
    // is built.
    gridSpecs_[index] = &g;
}

}  // namespace qel::cert
