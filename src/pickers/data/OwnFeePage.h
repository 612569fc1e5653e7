#pragma once
// "자기수가등록": the fee search, and the work list of own fees made from the fees it finds, saved through the fee
// page's editor and deleted there.
#include <memory>

#include "DataPage.h"
#include "FeeSearchRow.h"
#include "OwnFees.h"
#include "platform/sheet/Sheet.h"

class QPushButton;

namespace qel::pickers {

class MediPage;

class OwnFeePage : public DataPage {
    Q_OBJECT
public:
    // `fees`: the fee page, whose editor and save store each own fee.
    OwnFeePage(QProgressBar* progress, MediPage& fees, QWidget* parent = nullptr);

    // SugaText17, SugaText18, SugaText19, SugaText24, MediCombo(9), MediCombo(10) and Check4
    const FeeSearchRow& searchRow() const { return *search_; }
    sheet::Sheet& vaSpread16() { return result_; }
    sheet::Sheet& vaSpread15() { return work_; }
    sheet::SheetView* resultView() const { return resultView_; }
    sheet::SheetView* workView() const { return workView_; }
    QPushButton* Command4() const { return reload_; }
    QPushButton* Command5() const { return saveAll_; }
    QPushButton* Command6() const { return deleteRow_; }

    void reloadOwnFeeList();  // "자기수가만 다시 읽어 오기"
    void saveWorkList();      // "저장하기"
    void deleteActiveRow();   // "삭제하기"

private:
    void designWorkList();
    void saveThroughFeeEditor(int row, const OwnFeeRow& r);

    MediPage& fees_;

    std::unique_ptr<FeeSearchRow> search_;
    sheet::Sheet result_, work_;
    sheet::SheetView *resultView_, *workView_;
    QPushButton *reload_, *saveAll_, *deleteRow_;
};

}  // namespace qel::pickers
