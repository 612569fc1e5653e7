/*
 * Reads the visit days between the two period boxes for the chart number in the header when the
 * fetch button is pressed, and writes them into the remarks grid. The dates are checked, the days
 * read and the free lines counted before anything is written, so a failed read or too little room
 * leaves the grid as it was. Separately, focus on a header box sets the tick that keeps the
 * diagnoses off the print.
 */
#include "FrmDiagnose14.h"

#include <QCheckBox>

#include "core/store/RecordStore.h"
#include "core/visits/VisitDates.h"
#include "platform/text/VbText.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

FrmDiagnose14::FrmDiagnose14(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

void FrmDiagnose14::commandClicked(int index) {
    if (index == kFetch) CmdDateSelect_Click();
}

void FrmDiagnose14::boxFocused(const Ref& box) {
    // a certificate prints without its diagnoses unless "병명 제외" is taken off after the header was last entered
    if (box.ctl == Ctl::Mask && box.index <= 2) DiagCheck(kNoDiseases)->setChecked(true);
}

void FrmDiagnose14::CmdDateSelect_Click() {
    const QDate from = DiagCombo(0)->date();
    const QDate to = DiagCombo(1)->date();
    if (!from.isValid() || !to.isValid()) return;
    QString days;
    if (const db::DbError e = Visit_Dates_Text(controlText(Ref::mask(0)), from, to, days)) return showReadError(e);
    const QStringList lines = visitTextLines(days);
    sheet::Sheet& remarks = DiagSpread(kRemarks);
    int first = 1;  // the line after the last one written
    // Searching from the bottom means blank rows between written ones are not reused. With text in
    // rows 1 and 4 of ten, first becomes 5 and six lines are free; with row 10 written, none are.
    for (int r = remarks.maxRows(); r >= 1; --r)
        if (!text::trimBlanks(remarks.text(1, r)).isEmpty()) {
            first = r + 1;
            break;
        }
    const int free = remarks.maxRows() - first + 1;
    if (lines.size() > free) {
        ui::showMessage(QStringLiteral("진료일자가 %1줄이어서 특기사항에 남은 %2줄에 다 쓸 수 없습니다.\n"
                                       "특기사항의 줄을 비우거나 기간을 나누어 다시 가져오세요.")
                            .arg(lines.size())
                            .arg(std::max(free, 0)),
                        QStringLiteral("진료일자 가져오기"), ui::MsgIcon::Warning);
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) remarks.setText(1, first + static_cast<int>(i), lines[i]);
}

}  // namespace qel::cert
