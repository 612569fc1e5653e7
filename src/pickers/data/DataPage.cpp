#include "DataPage.h"

#include <QProgressBar>

#include "core/startup/Startup.h"
#include "platform/sheet/SheetView.h"

namespace qel::pickers {

namespace {
constexpr int kDiseasePick = 3;
}

bool DataPage::answersPick() const { return Pick_Kind > 0 && (Pick_Kind != kDiseasePick || pickKind_ == kDiseasePick); }

void DataPage::answer(const QString& code, const QString& name) {
    Pick_Code = code;
    Pick_Name = name;
    Q_EMIT picked();
}

void DataPage::bindResults(sheet::SheetView* view, const ResultActions& a) {
    if (a.click) {
        connect(view, &sheet::SheetView::cellClicked, this, [f = a.click](int, int row) { f(row); });
        if (a.rightClick) connect(view, &sheet::SheetView::cellRightClicked, this, [f = a.click](int, int row) { f(row); });
    }
    if (a.doubleClick) connect(view, &sheet::SheetView::cellDoubleClicked, this, [f = a.doubleClick](int, int row) { f(row); });
    if (a.enter)
        connect(view, &sheet::SheetView::keyDown, this, [view, f = a.enter](int key, Qt::KeyboardModifiers, bool* consumed) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            *consumed = true;
            f(view->sheet().activeRow());
        });
}

void DataPage::showProgress(int value, int maximum) {
    progress_->setMaximum(maximum);
    progress_->setValue(value);
}

}  // namespace qel::pickers
