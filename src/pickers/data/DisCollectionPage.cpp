/*
 * Builds a collection page for diseases, adding a search row, a result grid and a classification
 * browser to what CollectionPage provides. A search started in the row reads its boxes, lets
 * searchDiseases fill result_ and shows what was found through resultView_. The browser is handed
 * the same view, together with the block index that chosen() builds from the dictionary.
 */
#include "DisCollectionPage.h"

#include "ClassificationBrowser.h"
#include "PageKeys.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"

namespace qel::pickers {

DisCollectionPage::DisCollectionPage(QProgressBar* progress, BlockIndex& blocks, QWidget* parent)
    : CollectionPage(progress, CollectionKind::Diseases,
                     {QStringLiteral("병명자료 모음장 Head부분"), QStringLiteral("병명자료 모음 제1장"), QStringLiteral("병명자료 모음 제2~장")}, parent),
      blocks_(blocks) {
    auto* keys = new PageKeys(this);
    // The callback runs on a later search, so it may use resultView_, which is assigned further
    // down. Passing false leaves out the department list, and values() then reports department 0.
    search_ = std::make_unique<DiseaseSearchRow>(this, keys, kCollectionSearchTop, false, [this](DiseaseTrigger t) {
        showFound(resultView_, searchDiseases(result_, t, search_->values(), progressBar()));
    });
    // the disease page's result grid unless the data folder has one of this page's own
    Load_Designed_Sheet(result_, QStringLiteral("datadis.ss2"));
    Load_Layout_File(result_, QStringLiteral("datadis2.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, kCollectionSearchTop + 50, 996, 150);
    (new ui::Panel3D(QStringLiteral("대 분 류"), this))->setGeometry(4, kCollectionSearchTop + 206, 326, 22);
    (new ui::Panel3D(QStringLiteral("중 분 류"), this))->setGeometry(334, kCollectionSearchTop + 206, 296, 22);
    browser_ = new ClassificationBrowser(blocks_, 3, resultView_, progressBar(), this);
    browser_->setGeometry(4, kCollectionSearchTop + 230, 996, 130);
    bindCollectionResults(resultView_);
}

void DisCollectionPage::chosen() {
    blocks_.Build_Dis_Block_Index();
    CollectionPage::chosen();
}

}  // namespace qel::pickers
