// The grids' keys (the disease entry and Delete in a code, Enter and Down through the lines of text with their phrase
// codes expanded, a line added on Enter in the last) and the phrase book: picking phrases into the kind's lines or
// boxes, and switching to editing.
#include <QLineEdit>

#include "DiagForm.h"
#include "core/phrases/PhraseBook.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void tellFull(int lines) {
    ui::showMessage(QStringLiteral("더 쓸 줄이 없습니다 (%1줄까지).").arg(lines), {}, ui::MsgIcon::Information);
}

}  // namespace

// -- the grids' keys

namespace {

// A cell the user types into: no caption of the design, no cell another covers, nothing hidden or locked.
bool writable(const sheet::Sheet& s, int col, int row) {
    if (s.rowHidden(row) || s.colHidden(col)) return false;
    const sheet::CellFormat f = s.effective(col, row);
    if (f.type == sheet::CellType::Static || f.locked > 0) return false;
    const sheet::Span* span = s.spanAt(col, row);
    return !span || (span->col == col && span->row == row);
}

// The next line's cell of `col` below `row` that takes typing; 0 when there is none.
int nextLine(const sheet::Sheet& s, int col, int row) {
    for (int r = row + 1; r <= s.maxRows(); ++r)
        if (writable(s, col, r)) return r;
    return 0;
}

// The next cell of the line right of `col` that takes typing; 0 when there is none.
int nextInLine(const sheet::Sheet& s, int col, int row) {
    for (int c = col + 1; c <= s.maxCols(); ++c)
        if (writable(s, c, row)) return c;
    return 0;
}

}  // namespace

void Diag_Form::grid_KeyDown(int index, int key, bool* consumed) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    sheet::Sheet& s = DiagSpread(index);
    const GridSpec& g = *gridSpecs_.at(index);
    const int row = s.activeRow();
    const int col = s.activeCol();
    if (g.role == GridRole::Disease) {
        if (key == Qt::Key_Delete && col == 1) {  // an emptied code empties its row, as a code looked up does
            *consumed = true;
            s.blockAction(1, row, -1, row, sheet::Sheet::ActionClearText);
            return;
        }
        if (!enter) return;
        *consumed = true;
        if (col == 1) {
            diseaseEntry(row);
        } else if (col == 5) {
            s.setActiveCell(1, std::min(row + 1, s.maxRows()));
            DiagSpreadView(index)->showActiveCell();
        }
        return;
    }
    if (g.role != GridRole::Lines || (!enter && key != Qt::Key_Down)) return;
    // Enter and Down: a line of phrase codes becomes their phrases, then the next line (Enter in a grid that
    // crosses its lines the next cell first); Enter on the last line of a grid that grows adds one, and past the
    // last line any other gives the focus to the control after it
    *consumed = true;
    if (contains(g.expandCols, col)) s.setText(col, row, Expand_Sel_Code_T(selSheet_, text::trimBlanks(s.text(col, row))));
    const int lineStart = enter && g.enterCrossesLine ? std::max(1, nextInLine(s, 0, row)) : col;
    int toCol = 0, toRow = 0;
    if (enter && g.growOnEnter && row == s.maxRows() && (g.maxRows == 0 || row < g.maxRows)) {
        s.setMaxRows(row + 1);
        toCol = lineStart;
        toRow = row + 1;
    } else {
        toCol = enter && g.enterCrossesLine ? nextInLine(s, col, row) : 0;
        toRow = toCol > 0 ? row : 0;
        if (toRow == 0) {
            toCol = lineStart;
            toRow = nextLine(s, toCol, row);
        }
    }
    if (toRow == 0) return focusAfterGrid(index, key);
    s.setActiveCell(toCol, toRow);
    DiagSpreadView(index)->showActiveCell();
}

void Diag_Form::focusAfterGrid(int index, int key) {
    if (const FocusStep* step = stepFrom(Ref::grid(index), key)) {
        if (step->action) step->action(*this);
        return focusRef(step->to);
    }
    // the next field in the screen's order (a box, a date, a list or a grid; no button, tick or option, none of the
    // header's own boxes), short of the tabs on the right; past the last the issue date of the footer
    sheet::SheetView* view = DiagSpreadView(index);
    for (QWidget* w = view->nextInFocusChain(); w && w != view && !tabs_->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        const Ref r = refOf(w);
        const bool header = r.ctl == Ctl::Mask && (r.index == spec_.newSheetBox || r.index <= 1);
        const bool field = r.ctl == Ctl::Text || r.ctl == Ctl::Mask || r.ctl == Ctl::Date || r.ctl == Ctl::Combo;
        if (r.valid() && field && !header) return focusRef(r);
        for (const auto& [g, other] : gridViews_)
            if (other == w) return focusRef(Ref::grid(g));
    }
    if (!spec_.issueDateRect.isEmpty() && spec_.issueDate.valid()) focusRef(spec_.issueDate);
}

// -- the phrase book

void Diag_Form::DiagSelSpread_Click(int col, int row) {
    const PhrasePick& p = spec_.phrases;
    if (row == 0) {
        if (!p.headingToggles) return;
        if (selSheet_.operationMode() == sheet::OperationMode::ReadOnly) {
            selSheet_.setOperationMode(sheet::OperationMode::Normal);
        } else {
            selSheet_.setOperationMode(sheet::OperationMode::ReadOnly);
            showReadError(Load_Sel_List(selSheet_));
        }
        selSheet_.setBlockSelection(false);
        return;
    }
    if (p.rule == PhrasePick::Rule::None || selSheet_.operationMode() != sheet::OperationMode::ReadOnly) return;
    if (text::trimBlanks(selSheet_.text(p.groups || p.byCode ? 1 : 3, row)).isEmpty()) return;
    if (!p.boxes.empty()) return pickIntoBoxes(row);
    const int gi = p.target.index;
    if (!grids_.count(gi)) return;
    sheet::Sheet& lines = DiagSpread(gi);
    const int limit = gridSpecs_.at(gi)->maxRows;
    const int input = p.target.col;
    const auto filled = [&](int r) { return !text::trimBlanks(lines.text(input, r)).isEmpty(); };
    int target = 0;  // none free
    if (p.rule == PhrasePick::Rule::AfterLast) {
        target = 1;
        for (int r = lines.maxRows(); r >= 1; --r)
            if (filled(r)) {
                target = r + 1;
                break;
            }
    } else {
        const int last = limit > 0 ? std::min(limit, lines.maxRows()) : lines.maxRows();
        for (int r = 1; r <= last && target == 0; ++r)
            if (!filled(r)) target = r;
    }
    // a line the grid does not have is written only where the grid grows, and never past the grid's limit (a
    // certificate stored with more lines still has them); else the user is told
    bool full = false;
    int written = 0;
    const auto write = [&](int r, const QString& phrase) {
        if (r < 1 || (limit > 0 && r > limit) || (r > lines.maxRows() && !p.grow)) {
            full = true;
            return false;
        }
        ++written;
        if (r > lines.maxRows()) lines.setMaxRows(r);
        lines.setText(input, r, p.trim ? text::trimBlanks(phrase) : phrase);
        // a phrase in the last line of a growing grid gives it a line after it
        if (p.grow && p.rule == PhrasePick::Rule::FirstEmpty && r == lines.maxRows() && (limit == 0 || r < limit)) lines.setMaxRows(r + 1);
        return true;
    };
    const QString group = text::trimBlanks(selSheet_.text(2, row));
    if (p.groups && col == 3 && group == u"*") {  // a group head: the phrase book scrolls to its first member
        const QString head = text::trimBlanks(selSheet_.text(1, row));
        for (int r = row + 1; r <= selSheet_.maxRows(); ++r)
            if (text::trimBlanks(selSheet_.text(2, r)) == head) {
                selSheet_.setActiveCell(1, selSheet_.maxRows());
                selView_->showActiveCell();
                selSheet_.setActiveCell(1, r);
                selView_->showActiveCell();
                return;
            }
        return;
    }
    int last = target;
    if (!p.groups || col == 3) {
        write(target, selSheet_.text(3, row));
    } else if (col == 2) {
        write(target, selSheet_.text(3, row));
        for (int r = row + 1; !full && r <= selSheet_.maxRows() && text::trimBlanks(selSheet_.text(2, r)) == group; ++r) {
            if (write(last + 1, selSheet_.text(3, r))) ++last;
        }
    } else if (col == 1) {  // the code column scrolls the phrase book back to its top; nothing is written
        selSheet_.setActiveCell(1, 1);
        selView_->showActiveCell();
    }
    if (full && p.tellsFull) {  // the lines a user writes: a caption of the grid's design is none
        int writable = 0;
        for (int r = 1; r <= lines.maxRows(); ++r) writable += lines.cellType(input, r) != sheet::CellType::Static ? 1 : 0;
        tellFull(limit > 0 ? limit : writable);
    }
    // a phrase that found no line leaves the cursor where it was; a click that writes nothing (the code column,
    // any other) sends it to the line a phrase would go to, as after a phrase written
    if (full && written == 0) return;
    const int to = written == 0 ? target : last + (p.cursor == PhrasePick::Cursor::Next ? 1 : 0);
    if (p.cursor == PhrasePick::Cursor::First) lines.setActiveCell(1, 1);
    else lines.setActiveCell(input, std::clamp(to, 1, lines.maxRows()));
    DiagSpreadView(gi)->showActiveCell();
    DiagSpreadView(gi)->setFocus();
}

void Diag_Form::pickIntoBoxes(int row) {
    const PhrasePick& p = spec_.phrases;
    for (const Ref& box : p.boxes) {
        if (!controlText(box).isEmpty()) continue;
        const QString phrase = selSheet_.text(3, row);
        setControlText(box, p.trim ? text::trimBlanks(phrase) : phrase);
        focusRef(box);
        return;
    }
    if (p.tellsFull) tellFull(static_cast<int>(p.boxes.size()));
}

}  // namespace qel::cert
