#pragma once
// "공휴일": the clinic's holidays, edited in place, and the user diary.
#include "DataPage.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

class DiaryPanel;

class HolidayPage : public DataPage {
    Q_OBJECT
public:
    explicit HolidayPage(QProgressBar* progress, QWidget* parent = nullptr);

    void chosen() override;  // Load_Holiday_Grid

    sheet::Sheet& HolidaySpread() { return holidays_; }
    sheet::SheetView* holidayView() const { return holidayView_; }
    DiaryPanel* diary() const { return diary_; }

    void Load_Holiday_Grid();

private:
    void holidayChanged(int col, int row);

    sheet::Sheet holidays_;
    sheet::SheetView* holidayView_;
    DiaryPanel* diary_;
};

}  // namespace qel::pickers
