#pragma once
// "수가모음": the fee collection, with the fee search that adds to it.
#include <memory>

#include "CollectionPage.h"
#include "FeeSearchRow.h"

namespace qel::pickers {

class MediCollectionPage : public CollectionPage {
    Q_OBJECT
public:
    explicit MediCollectionPage(QProgressBar* progress, QWidget* parent = nullptr);

    // MediText17, MediText18, MediText19, MediText24, MediCombo(7), MediCombo(8), Check5 and "내껏만" Check9
    const FeeSearchRow& searchRow() const { return *search_; }
    sheet::Sheet& vaSpread11() { return result_; }
    sheet::SheetView* resultView() const { return resultView_; }

private:
    std::unique_ptr<FeeSearchRow> search_;
    sheet::Sheet result_;
    sheet::SheetView* resultView_;
};

}  // namespace qel::pickers
