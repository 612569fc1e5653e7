#pragma once
// The disease classification browser that the disease page and the disease-collection page share: chapters,
// sub-chapters and blocks; a block lists its diseases into the page's result grid. The hidden block index behind
// it belongs to the window and is built once per opening, for every page that browses.
#include <QWidget>

#include "PageSearch.h"
#include "platform/sheet/Sheet.h"

namespace qel::sheet {
class SheetView;
}

namespace qel::pickers {

// The block index (vaSpread10): 1 Korean title, 2 English title, 3 code range, 4 the block number as three digits.
class BlockIndex {
public:
    sheet::Sheet& vaSpread10() { return index_; }
    // Builds the index from the disease dictionary; does nothing after its first run.
    void Build_Dis_Block_Index();

private:
    sheet::Sheet index_{4, 0};
    bool built_ = false;
};

class ClassificationBrowser : public QWidget {
    Q_OBJECT
public:
    // `firstLayout`: the number of the chapter list's layout file "datadissel<n>.ss2", the sub-chapter and block
    // lists taking the two after it; a file the data folder lacks gives the disease page's design (0 to 2).
    // A block lists its diseases into the grid of `results`.
    ClassificationBrowser(BlockIndex& index, int firstLayout, sheet::SheetView* results, Progress progress, QWidget* parent);

    sheet::Sheet& chapters() { return chapters_; }
    sheet::Sheet& subchapters() { return subchapters_; }
    sheet::Sheet& blocks() { return blocks_; }

    // A chapter scrolls the sub-chapter list to its first sub-chapter and shows that one's blocks; a sub-chapter
    // shows its blocks; a block lists its diseases.
    void chapterClick(int row);
    void subchapterClick(int row);
    void blockClick(int row);

private:
    BlockIndex& index_;
    sheet::SheetView* results_;
    Progress progress_;
    sheet::Sheet chapters_, subchapters_, blocks_;
    sheet::SheetView *chapterView_, *subchapterView_, *blockView_;
};

}  // namespace qel::pickers
