#include "OwnFeePage.h"

#include <QCheckBox>
#include <QLineEdit>

#include "FeeClasses.h"
#include "MediPage.h"
#include "PageKeys.h"
#include "PageRecords.h"
#include "core/layout/DiagLayout.h"
#include "core/store/RecordStore.h"
#include "core/store/WriteFailure.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

OwnFeePage::OwnFeePage(QProgressBar* progress, MediPage& fees, QWidget* parent) : DataPage(progress, parent), fees_(fees) {
    auto* keys = new PageKeys(this);
    search_ = std::make_unique<FeeSearchRow>(this, keys, 2, QString(), [this](int mode) {
        showFound(resultView_, Search_Fees(mode, search_->values(), result_, fee_target::OwnFees, progressBar()));
    });
    Load_Sheet_Design(result_, QStringLiteral("datamedi3.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 52, 996, 252);
    reload_ = new ui::CommandButton(QStringLiteral("자기수가만 다시 읽어 오기"), this);
    reload_->setGeometry(4, 308, 200, 34);
    saveAll_ = new ui::CommandButton(QStringLiteral("저장하기"), this);
    saveAll_->setGeometry(208, 308, 100, 34);
    deleteRow_ = new ui::CommandButton(QStringLiteral("삭제하기"), this);
    deleteRow_->setGeometry(312, 308, 100, 34);
    Load_Sheet_Design(work_, QStringLiteral("datamedi4.ss2"));
    designWorkList();
    work_.setMaxRows(0);  // empty until fees are added or read
    workView_ = new sheet::SheetView(work_, this);
    workView_->setGeometry(4, 346, 996, 286);

    bindResults(resultView_, {.doubleClick = [this](int row) { addToWorkList(result_, row, work_); }});
    connect(workView_, &sheet::SheetView::cellChanged, this, [this](int col, int row) {
        if (row >= 1 && col != own_col::Changed) work_.setText(own_col::Changed, row, kChangedMark);
    });
    connect(reload_, &QPushButton::clicked, this, &OwnFeePage::reloadOwnFeeList);
    connect(saveAll_, &QPushButton::clicked, this, &OwnFeePage::saveWorkList);
    connect(deleteRow_, &QPushButton::clicked, this, &OwnFeePage::deleteActiveRow);
}

// The class cells choose from their lists: columns 6 to 9 from lists A, D, C and B.
void OwnFeePage::designWorkList() {
    const FeeList lists[] = {FeeList::A, FeeList::D, FeeList::C, FeeList::B};
    for (int i = 0; i < 4; ++i) {
        sheet::CellFormat& f = work_.colFormat(own_col::FirstClass + i);
        f.type = sheet::CellType::Combo;
        f.items = feeList(lists[i]);
    }
}

void OwnFeePage::reloadOwnFeeList() {
    workView_->finishEdit();
    showReadError(reloadOwnFees(work_, progressBar()));
    workView_->setFocus();
}

// Each changed row with an own code goes through the fee page's editor and its save: its base fee looked up there
// (a row without a stored base is left), the row's values put over it, the save run with the fee page's messages.
// A row the program refuses tells why as it comes; "저장 완료" ends the run whatever was saved.
void OwnFeePage::saveWorkList() {
    workView_->finishEdit();
    const int rows = work_.maxRows();
    if (rows < 1) return;
    const auto progress = progressBar();
    for (int row = 1; row <= rows; ++row) {
        progress(row, rows);
        if (!ownFeeRowMarked(work_, row)) continue;
        const OwnFeeRow r = readOwnFeeRow(work_, row);
        if (!r.refusal.isEmpty()) {
            ui::showMessage(QStringLiteral("%1행 %2: %3").arg(row).arg(r.own, r.refusal));
            continue;
        }
        if (fees_.lookUp(r.base)) saveThroughFeeEditor(row, r);
        workView_->setFocus();
    }
    ui::showMessage(QStringLiteral("저장 완료"));
    workView_->setFocus();
}

void OwnFeePage::saveThroughFeeEditor(int row, const OwnFeeRow& r) {
    fees_.Text16()->setText(r.own);
    fees_.Check7()->setChecked(true);
    fees_.Text28()->setText(r.base);
    for (int i = 0; i < 5; ++i) fees_.MediCombo(i)->setPosition(r.classes[static_cast<size_t>(i)]);
    putOwnFeeRow(work_, row, fees_.MediSpread(0), fees_.MediSpread(1));
    fees_.Text12()->setText(r.unit);
    fees_.Text13()->setText(r.claimFrom);
    fees_.Text14()->setText(r.claimWeek);
    fees_.Text15()->setText(r.claimMonth);
    fees_.save();
}

void OwnFeePage::deleteActiveRow() {
    workView_->finishEdit();
    const int row = work_.activeRow();
    const QString code = row >= 1 && row <= work_.maxRows() ? text::trimBlanks(work_.text(own_col::Own, row)) : QString();
    if (code.isEmpty()) return;
    if (!confirmDelete()) return;
    db::DbError e;
    switch (deleteOwnFee(code, &e)) {
        case OwnFeeDelete::NotOwnFee:
            ui::showMessage(QStringLiteral("'%1'은(는) 자기수가가 아니므로 지우지 않습니다.").arg(code));
            break;
        case OwnFeeDelete::Failed:
            tellWriteFailure(e, FailureTelling::Check, QStringLiteral("데이타베이스 확인"));
            break;
        case OwnFeeDelete::Deleted:
        case OwnFeeDelete::NotStored:  // nothing stored: the row only leaves the list
            work_.deleteRows(row, 1);
            break;
    }
    workView_->setFocus();
}

}  // namespace qel::pickers
