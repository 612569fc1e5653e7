/*
 * Lays out the three collection grids and passes each cell change to the row binding, which stores
 * it at once. User edits arrive through the views' cellChanged signal, search results through
 * addResult; both end in rowChanged, so they follow the same rules for names, keys and failures.
 * The grids are filled at the first choice of the tab, and after that only when the button is
 * clicked.
 */
#include "CollectionPage.h"

#include "DiseaseDictionary.h"
#include "PageRecords.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/store/WriteFailure.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"

namespace qel::pickers {

namespace {

// The grids stand 4 pixels apart: 4 + 296 + 4 = 304 and 304 + 346 + 4 = 654, with the right edge
// at 1000.
constexpr int kGridX[] = {4, 304, 654};
constexpr int kGridWidth[] = {296, 346, 346};
constexpr int kRegroupWidth = 70;

}  // namespace

CollectionPage::CollectionPage(QProgressBar* progress, CollectionKind kind, const std::array<QString, 3>& captions, QWidget* parent)
    : DataPage(progress, parent), kind_(kind) {
    // datachtsp0.ss2 to datachtsp2.ss2 (diseases) or 3 to 5 (fees); the first of each gives the design
    const int first = kind == CollectionKind::Diseases ? 0 : 3;
    for (int i = 0; i < 3; ++i) {
        sheet::Sheet& s = ChtSp(i);
        Load_Designed_Sheet(s, QStringLiteral("datachtsp%1.ss2").arg(first));
        Load_Layout_File(s, QStringLiteral("datachtsp%1.ss2").arg(first + i));
        if (kind == CollectionKind::Diseases) {
            sheet::CellFormat& department = s.colFormat(collection_col::Department);
            department.type = sheet::CellType::Combo;
            // The order of this list matters, because the record stores the position of the chosen
            // department and not its text.
            department.items = editorDepartments();
        }
        // The third caption leaves room for the button: 346 - 74 = 272 puts its end at 926, and
        // the button starts at 930.
        const int captionWidth = kGridWidth[i] - (i == 2 ? kRegroupWidth + 4 : 0);
        (new ui::Panel3D(captions[static_cast<size_t>(i)], this))->setGeometry(kGridX[i], 2, captionWidth, 22);
        auto* view = new sheet::SheetView(s, this);
        view->setGeometry(kGridX[i], 26, kGridWidth[i], 240);
        view->setReadOnlyWithoutFocus(true);
        views_[static_cast<size_t>(i)] = view;
        // The captured s refers to the member sheet itself, not to the loop's local name, so it
        // stays valid as long as the page does.
        connect(view, &sheet::SheetView::cellChanged, this, [this, &s](int col, int row) { rowChanged(s, col, row); });
    }
    regroup_ = new ui::CommandButton(QStringLiteral("정리"), this);
    regroup_->setGeometry(kGridX[2] + kGridWidth[2] - kRegroupWidth, 2, kRegroupWidth, 22);
    connect(regroup_, &QPushButton::clicked, this, &CollectionPage::Load_Collections);
}

void CollectionPage::chosen() {
    if (loaded_) return;
    Load_Collections();
}

void CollectionPage::Load_Collections() {
    // Set even when the read then fails, so choosing the tab again does not repeat it; the button
    // does.
    loaded_ = true;
    // Open cell editors are closed while the grids still hold the old rows. After the reload the
    // same row number may belong to another record.
    for (sheet::SheetView* v : views_) v->finishEdit();
    showReadError(loadCollection(kind_, {heads_, firstPage_, pages_}));
}

void CollectionPage::rowChanged(sheet::Sheet& grid, int col, int row) {
    // Columns from loadedCodeCol on hold the stored key, not user input, so a change there must
    // not start a write.
    if (row < 1 || col < collection_col::Code || col >= loadedCodeCol(kind_)) return;
    const RowWriteResult w = editCollectionRow(kind_, grid, row, col);
    // a row written (it has a code and a group) gives the heads and the later pages one empty row more at their end
    const bool written = !text::trimBlanks(grid.text(collection_col::Code, row)).isEmpty() &&
                         !text::trimBlanks(grid.text(collection_col::Group, row)).isEmpty();
    // The first page keeps its fixed row count, since further members belong to the later pages.
    if (written && &grid != &firstPage_) grid.setMaxRows(grid.maxRows() + 1);
    if (w.what == RowWrite::Failed) tellWriteFailure(w.error, FailureTelling::StoreThenCheck, Select_Db_Path + QStringLiteral(" 데이타베이스 확인"));
}

void CollectionPage::addResult(const QString& code) {
    const QString c = text::trimBlanks(code).toUpper();
    const CollectionTarget t = collectionTarget({heads_, firstPage_, pages_}, c);
    if (!t.grid) return;
    t.grid->setText(collection_col::Code, t.row, c);
    t.grid->setActiveCell(collection_col::Code, t.row);
    views_[t.grid == &firstPage_ ? 1 : 2]->showActiveCell();
    // The code column is passed so that the name is looked up. A new row whose group is still
    // empty makes no key, so nothing is stored until a group is entered.
    rowChanged(*t.grid, collection_col::Code, t.row);
}

void CollectionPage::bindCollectionResults(sheet::SheetView* results) {
    auto add = [this, results](int row) {
        // Rows below 1 are not results and add nothing.
        if (row >= 1) addResult(results->sheet().text(1, row));
    };
    bindResults(results, {.doubleClick = add, .enter = add});
}

}  // namespace qel::pickers
