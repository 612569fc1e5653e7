/*
 * Three lists narrow a disease search step by step. A chapter click chooses a row of the
 * sub-chapter list and runs that list's own click handler, which refills the block list from the
 * shared block index; a block click lists its diseases in the sheet of the result view given at
 * construction. The index is filled when a sub-chapter is first shown, not when the page opens.
 */
#include "ClassificationBrowser.h"

#include <QHBoxLayout>

#include "DiseaseDictionary.h"
#include "core/layout/DiagLayout.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

void BlockIndex::Build_Dis_Block_Index() {
    if (built_) return;
    // Set before the build, so a failed read is told once and not tried again at each later click.
    built_ = true;
    showReadError(buildBlockIndex(index_));
}

ClassificationBrowser::ClassificationBrowser(BlockIndex& index, int firstLayout, sheet::SheetView* results, Progress progress,
                                             QWidget* parent)
    : QWidget(parent), index_(index), results_(results), progress_(std::move(progress)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    int n = 0;
    for (auto [sheet, view, stretch] : {std::tuple{&chapters_, &chapterView_, 33}, {&subchapters_, &subchapterView_, 30}, {&blocks_, &blockView_, 35}}) {
        Load_Designed_Sheet(*sheet, QStringLiteral("datadissel%1.ss2").arg(n));
        // With firstLayout 3, the second list takes its design from datadissel1.ss2 and then its
        // layout from datadissel4.ss2.
        Load_Layout_File(*sheet, QStringLiteral("datadissel%1.ss2").arg(firstLayout + n));
        *view = new sheet::SheetView(*sheet, this);
        row->addWidget(*view, stretch);
        ++n;
    }
    connect(chapterView_, &sheet::SheetView::cellClicked, this, [this](int, int r) { chapterClick(r); });
    connect(subchapterView_, &sheet::SheetView::cellClicked, this, [this](int, int r) { subchapterClick(r); });
    connect(blockView_, &sheet::SheetView::cellClicked, this, [this](int, int r) { blockClick(r); });
}

void ClassificationBrowser::chapterClick(int row) {
    if (row < 1) return;
    // Column 2 starts with the row of the chapter's first sub-chapter in two digits, so "05" leads
    // to row 5. A number outside the list leaves all lists as they are.
    const int s = static_cast<int>(text::leadingNumber(QStringView(chapters_.text(2, row)).left(2)));
    if (s < 1 || s > subchapters_.maxRows()) return;
    // Showing the last row first makes the list come back to row s from below, so that the
    // sub-chapters after s come into view with it.
    subchapters_.setActiveCell(1, subchapters_.maxRows());
    subchapterView_->showActiveCell();
    subchapters_.setActiveCell(1, s);
    subchapterView_->showActiveCell();
    subchapterClick(s);
}

void ClassificationBrowser::subchapterClick(int row) {
    if (row < 1) return;
    index_.Build_Dis_Block_Index();
    showSubchapterBlocks(subchapters_, row, index_.vaSpread10(), blocks_);
    blockView_->showActiveCell();
}

void ClassificationBrowser::blockClick(int row) {
    if (row < 1) return;
    db::DbError e;
    if (!listBlock(results_->sheet(), blocks_.text(3, row), &e, progress_)) return;
    showReadError(e);
    results_->showActiveCell();
}

}  // namespace qel::pickers
