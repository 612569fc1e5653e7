#pragma once
// What the disease and fee collection pages share: the heads grid and the two member grids under their panels,
// the button "정리" that loads them again, the rows written as they change, and a search result added to the first
// free row. The pages add their search below (from kCollectionSearchTop on).
#include "Collections.h"
#include "DataPage.h"
#include "platform/sheet/Sheet.h"

class QPushButton;

namespace qel::pickers {

constexpr int kCollectionSearchTop = 272;

class CollectionPage : public DataPage {
    Q_OBJECT
public:
    // `captions`: the panels over the heads, the first page and the later pages.
    CollectionPage(QProgressBar* progress, CollectionKind kind, const std::array<QString, 3>& captions, QWidget* parent = nullptr);

    void chosen() override;  // the collection is loaded on the first choice of the tab

    // 0 the heads, 1 the first page, 2 the later pages (ChtSp(0) to ChtSp(2), or ChtSp(3) to ChtSp(5))
    sheet::Sheet& ChtSp(int i) { return i == 0 ? heads_ : i == 1 ? firstPage_ : pages_; }
    sheet::SheetView* gridView(int i) const { return views_[static_cast<size_t>(i)]; }
    QPushButton* regroupButton() const { return regroup_; }

    void Load_Collections();
    // A search result's code into the first free member row (double-click or Enter on the results).
    void addResult(const QString& code);

protected:
    // The results' double-click and Enter add the row's code.
    void bindCollectionResults(sheet::SheetView* results);

private:
    void rowChanged(sheet::Sheet& grid, int col, int row);

    CollectionKind kind_;
    sheet::Sheet heads_, firstPage_, pages_;
    std::array<sheet::SheetView*, 3> views_{};
    QPushButton* regroup_;
    bool loaded_ = false;
};

}  // namespace qel::pickers
