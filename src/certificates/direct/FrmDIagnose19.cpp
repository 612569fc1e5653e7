#include "FrmDIagnose19.h"

#include <QDate>

#include "platform/widgets/DateBox.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

FrmDIagnose19::FrmDIagnose19(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

void FrmDIagnose19::optionClicked(int group, int position) {
    // a cause chosen: on to when the disability arose; "기타" first to its text
    if (group == kCause) focusRef(position == kOtherCause ? Text(4) : MaskYear(1));
}

void FrmDIagnose19::Clear_Diag() {
    setControlText(Ref::mask(1), QString());
    for (int i = 0; i <= 4; ++i) setControlText(Ref::text(i), QString());
    for (int i = 0; i <= 5; ++i) setControlText(Text1(i), QString());
    for (int n = 2; n <= 14; ++n) setControlText(Text(n), QString());
    for (int n : {16, 18}) setControlText(Text(n), QString());
    for (int group : {kCause, kPurpose}) optionGroup(group)->choose(-1);
    for (int n : {1, 2}) setControlText(MaskYear(n), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

void FrmDIagnose19::sheetForPick(const QString& chart) {
    // not a whole new sheet: the tab, the list and what the register fills stay; of another patient nothing is
    // left, his own register entry fills them again
    if (leaveSheet(chart)) {
        for (int mask : {2, 3}) setControlText(Ref::mask(mask), QString());
        DiagCombo(0)->clear();
    }
    Clear_Diag();
}

}  // namespace qel::cert
