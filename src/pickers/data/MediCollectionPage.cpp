/*
 * Builds the fee collection's tab: the collection base gets its three headings, the search row
 * fills the result grid, and the grid's view is bound so that found fees can go into the
 * collection.
 */
#include "MediCollectionPage.h"

#include "PageKeys.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/SheetView.h"

namespace qel::pickers {

MediCollectionPage::MediCollectionPage(QProgressBar* progress, QWidget* parent)
    : CollectionPage(progress, CollectionKind::Fees,
                     {QStringLiteral("수가자료 Head 모음"), QStringLiteral("수가자료 모음 제1장"), QStringLiteral("수가자료 모음 제2~장")}, parent) {
    auto* keys = new PageKeys(this);
    // The callback uses search_ and resultView_, both assigned later than this lambda is made, so
    // it must not run before the constructor ends.
    search_ = std::make_unique<FeeSearchRow>(this, keys, kCollectionSearchTop, QStringLiteral("내껏만"), [this](int mode) {
        showFound(resultView_, Search_Fees(mode, search_->values(), result_, fee_target::Collections, progressBar()));
    });
    // the fee page's result grid unless the data folder has one of this page's own
    Load_Designed_Sheet(result_, QStringLiteral("datamedi.ss2"));
    Load_Layout_File(result_, QStringLiteral("datamedi2.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, kCollectionSearchTop + 50, 996, 310);
    bindCollectionResults(resultView_);
}

}  // namespace qel::pickers
