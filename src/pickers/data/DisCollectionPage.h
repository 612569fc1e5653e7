#pragma once
// "병명모음": the disease collection, with the disease search and the classification browser that add to it.
#include <memory>

#include "CollectionPage.h"
#include "DiseaseSearchRow.h"

namespace qel::pickers {

class BlockIndex;
class ClassificationBrowser;

class DisCollectionPage : public CollectionPage {
    Q_OBJECT
public:
    DisCollectionPage(QProgressBar* progress, BlockIndex& blocks, QWidget* parent = nullptr);

    void chosen() override;  // the block index, then the collection

    const DiseaseSearchRow& searchRow() const { return *search_; }  // Check6, DisText23, DisText22, DisText21, DisText20
    sheet::Sheet& vaSpread14() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }
    ClassificationBrowser* browser() const { return browser_; }  // vaSpread13, vaSpread12, vaSpread5

private:
    BlockIndex& blocks_;
    std::unique_ptr<DiseaseSearchRow> search_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
    ClassificationBrowser* browser_;
};

}  // namespace qel::pickers
