// The patient a certificate screen's sheet shows: a chart number entered that is another patient's begins his
// sheet, whatever route the focus took into the chart box, so that nothing of one patient reaches another
// patient's certificate; a save or a print while the box holds such a number is refused until it is looked up.
#include "DiagForm.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

bool Diag_Form::isAnotherPatient(const QString& chart) const { return sheet_.isAnotherPatient(chart); }

void Diag_Form::newSheetFor(const QString& chart) {
    startSheet(isAnotherPatient(chart) ? SheetStart::AnotherPatient : SheetStart::SamePatient);
}

bool Diag_Form::leaveSheet(const QString& chart) {
    const bool another = isAnotherPatient(chart);
    sheet_.startNew(another);
    noteShownSheet();
    return another;
}

bool Diag_Form::takeAnotherPatient(LookUp how) {
    const QString chart = controlText(Ref::mask(0));
    if (!isAnotherPatient(chart)) return false;
    newSheetFor(chart);
    setControlText(Ref::mask(0), chart);  // put back as a hand-over does, where the kind's new sheet empties the box
    lookUpChart(how);
    return true;
}

QString Diag_Form::chartLabel() const {
    for (const HeaderBox& b : spec_.header.boxes)
        if (b.index == 0 && !b.label.simplified().isEmpty()) return b.label.simplified();
    return QStringLiteral("병록번호");
}

bool Diag_Form::chartLookedUp(const QString& notDone) {
    const QString chart = controlText(Ref::mask(0));
    if (!isAnotherPatient(chart)) return true;
    const QString label = chartLabel();
    ui::showMessage(QStringLiteral("%1 %2은(는) 화면에 있는 환자(%1 %3)의 번호가 아닙니다.\n%1에서 Enter를 눌러 환자를 먼저 조회하세요.\n%4")
                        .arg(label, chart, sheet_.patient(), notDone),
                    {}, ui::MsgIcon::Warning);
    return false;
}

}  // namespace qel::cert
