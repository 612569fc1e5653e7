#include "FrmDIagnose19.h"

namespace qel::cert {

FrmDIagnose19::FrmDIagnose19(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

void FrmDIagnose19::optionClicked(int group, int position) {
    // a cause chosen: on to when the disability arose; "기타" first to its text
    if (group == kCause) focusRef(position == kOtherCause ? Text(4) : MaskYear(1));
}

}  // namespace qel::cert
