/*
 * Extends the base form's patient fill with the care type and the household head's registration
 * number, both taken from the person buffer, so the base call must come first.
 */
#include "FrmDIagnose17.h"

#include "core/person/MedicalAid.h"
#include "core/schema/DbSpread.h"
#include "core/store/RecordStore.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

FrmDIagnose17::FrmDIagnose17(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

bool FrmDIagnose17::Fill_Person(const QString& chart) {
    if (!Diag_Form::Fill_Person(chart)) return false;
    constexpr int P = table_col::Person;
    // Returns before the class is judged, so a blank record brings no warning and leaves the care
    // type alone.
    if (text::trimBlanks(bufferText(P, QStringLiteral("Code"))).isEmpty()) return true;  // the register unread, told
    const MedicalAidClass c = medicalAidClass(bufferText(P, QStringLiteral("Gb1")));
    if (c.beneficiary) {
        optionGroup(kCareType)->choose(c.inpatient ? 0 : 1);
    } else {
        // Keeps an earlier patient's choice from staying on this letter.
        optionGroup(kCareType)->clear();
        ui::showMessage(QStringLiteral("의료보호 환자가 아닙니다!!"), QStringLiteral("보험구분 확인"), ui::MsgIcon::Warning);
    }
    // the beneficiary who is the household head has the head's registration number too
    if (controlText(Ref::text(2)) == controlText(Ref::text(3)))
        setControlText(Ref::mask(2), text::trimBlanks(bufferText(P, QStringLiteral("Id"))));
    // True even after the warning, which does not undo the fill.
    return true;
}

}  // namespace qel::cert
