/*
 * Supplies what the pages of the data window share: answering a pick, wiring a result grid to
 * handlers, and an editor's status, buttons and write outcome. A derived page calls
 * addEditorFrame() before it uses the status, because `status_` is null until then. A look-up sets
 * the status through lookedUp(), and a save or delete ends in afterWrite().
 */
#include "DataPage.h"

#include <QProgressBar>

#include "core/startup/Startup.h"
#include "core/store/WriteFailure.h"
#include "PageLayout.h"
#include "PageRecords.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

bool DataPage::answersPick() const { return Pick_Kind > 0; }

void DataPage::answer(const QString& code, const QString& name) {
    // Both globals are set before the signal, so whoever handles picked() already finds the answer
    // there.
    Pick_Code = code;
    Pick_Name = name;
    Q_EMIT picked();
}

void DataPage::bindResults(sheet::SheetView* view, const ResultActions& a) {
    if (a.click) {
        // The handler is copied into the lambda, since the connection outlives the caller's `a`.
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

std::function<void(int, int)> DataPage::progressBar() {
    return [this](int value, int maximum) {
        // The maximum goes first: QProgressBar ignores a value outside its range, so 50 of 200
        // would be lost on a bar still ending at 10.
        progress_->setMaximum(maximum);
        progress_->setValue(value);
    };
}

void DataPage::showFound(sheet::SheetView* view, const db::DbError& e) {
    showReadError(e);
    view->showActiveCell();
    view->setFocus();
}

void DataPage::addEditorFrame(int x, int y, int width) {
    status_ = statusPanel(this, x, y, width);
    save_ = new ui::CommandButton(QStringLiteral("저장(Ins)"), this);
    save_->setGeometry(x, y + 30, 74, 44);
    delete_ = new ui::CommandButton(QStringLiteral("삭제(F12)"), this);
    delete_->setGeometry(x + 78, y + 30, 74, 44);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
}

QString DataPage::status() const { return status_->caption(); }

void DataPage::setStatus(const QString& status) { status_->setCaption(status); }

bool DataPage::lookedUp(const ReadResult& read) {
    if (read.failed()) {
        showReadError(read.error);
        // False covers a failed read as well as a number not found; `read.failed()` tells them
        // apart.
        return false;
    }
    setStatus(read.found ? kStatusEdit : kStatusNew);
    return read.found;
}

void DataPage::afterWrite(int result, const QString& failure, QWidget* codeBox, const db::DbError* told) {
    if (result > 0) {
        tellWriteFailure(told ? *told : db::DbError(), told ? FailureTelling::StoreThenCheck : FailureTelling::Check, failure);
        return;
    }
    codeBox->setFocus();
}

}  // namespace qel::pickers
