/*
 * Shows the holiday grid beside the diary and writes each edited row at once. Choosing the tab
 * reloads the list; a changed cell goes through holidayChanged, which checks the date, brings it
 * to the dashed form and has the row written by the binding from HolidayList.
 */
#include "HolidayPage.h"

#include "DiaryPanel.h"
#include "HolidayList.h"
#include "PageLayout.h"
#include "PageRecords.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/store/WriteFailure.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

HolidayPage::HolidayPage(QProgressBar* progress, QWidget* parent) : DataPage(progress, parent) {
    Load_Sheet_Design(holidays_, QStringLiteral("DataHol.ss2"));
    auto* caption = new ui::Panel3D(QStringLiteral("공  휴  일"), this);
    caption->setGeometry(4, 2, 296, 22);
    holidayView_ = new sheet::SheetView(holidays_, this);
    holidayView_->setGeometry(4, 26, 296, 606);
    diary_ = new DiaryPanel(this);
    diary_->setGeometry(306, 2, 694, 632);
    connect(holidayView_, &sheet::SheetView::cellChanged, this, &HolidayPage::holidayChanged);
}

void HolidayPage::chosen() { Load_Holiday_Grid(); }

void HolidayPage::Load_Holiday_Grid() { showReadError(loadHolidays(holidays_)); }

void HolidayPage::holidayChanged(int col, int row) {
    // Edits of the heading or of the hidden key column write nothing.
    if (row < 1 || (col != holiday_col::Date && col != holiday_col::Name)) return;
    const QString date = text::trimBlanks(holidays_.text(holiday_col::Date, row));
    if (date.isEmpty()) {
        // the record the row showed is deleted; a failure is not told: the list shows the record again
        writeBoundRow(holidayRows(), holidays_, row);
        // The reload closes the gap left by the erased row and brings the grid back in line with
        // the database.
        Load_Holiday_Grid();
        return;
    }
    const QString day = holidayDay(date);
    if (day.isEmpty()) {
        ui::showMessage(QStringLiteral("\"%1\"은(는) 날짜(YYYY-MM-DD)가 아닙니다.").arg(date));
        // The typed text stays in the cell to be corrected, and the stored record is untouched.
        return;
    }
    // Both accepted forms end up alike in the grid: "20240301" becomes "2024-03-01" before the row
    // is written.
    holidays_.setText(holiday_col::Date, row, QStringLiteral("%1-%2-%3").arg(day.left(4), day.mid(4, 2), day.mid(6)));
    const RowWriteResult w = writeBoundRow(holidayRows(), holidays_, row);
    if (w.what == RowWrite::Failed) tellWriteFailure(w.error, FailureTelling::StoreThenCheck, Holiday_Db_Path + QStringLiteral("데이타베이스 확인"));
}

}  // namespace qel::pickers
