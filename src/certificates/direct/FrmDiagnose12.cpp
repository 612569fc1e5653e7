#include "FrmDiagnose12.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/setup/SetupValues.h"
#include "core/text/Age.h"
#include "core/visits/VisitDates.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int kInpatientClasses[] = {6, 7, 8, 9};  // the patient classes (`Gb1`) of a visit in inpatient care

}  // namespace

FrmDiagnose12::FrmDiagnose12(QWidget* parent) : Diag_Form(kindSpec(), parent) {
    // a date not fixed yet is not typed: its box is off while its "미확정" is ticked, however the tick was set
    for (int i : {kAdmissionOpen, kDischargeOpen}) {
        ui::DateBox* date = DiagCombo(i);
        connect(DiagCheck(i), &QCheckBox::toggled, date, [date](bool open) { date->setEnabled(!open); });
    }
    setDefaultDepartment();
}

void FrmDiagnose12::Fill_Dis_Chart() {
    const QString issue = issueDateText();
    if (fillChartDiseases(issue.mid(2, 2) + issue.mid(5, 2))) return;
    // no inpatient record in the issue month: the month of the latest inpatient visit of this calendar year
    QString day;
    const db::DbError e = latestVisitDay(controlText(Ref::mask(0)), QDate::currentDate().year(),
                                         QList<int>(std::begin(kInpatientClasses), std::end(kInpatientClasses)), day);
    if (e) return ui::showMessage(e.description, {}, ui::MsgIcon::Warning);
    if (day.size() == 8) fillChartDiseases(day.mid(2, 4));
}

void FrmDiagnose12::Clear_DiagSpread2() {
    sheet::Sheet& contents = DiagSpread(kContents);
    for (int r = 1; r <= contents.maxRows(); ++r) contents.setText(1, r, QString());
    contentsPrinted_ = false;
}

void FrmDiagnose12::afterNewSheet() {
    setDefaultDepartment();
    if (contentsPrinted_) Clear_DiagSpread2();
}

// the sex is not stored: a loaded certificate shows its own patient's, from its registration number; the contents
// lines are the loaded certificate's own
void FrmDiagnose12::afterLoad(bool found) {
    if (!found) return;
    setControlText(Ref::text(4), sexOfNumber(controlText(Ref::mask(2))));
    contentsPrinted_ = false;
}

// the contents of one certificate stay out of the next: after the print step of a save and of F7, whatever the
// print question's answer or the print's outcome. Emptied at once, a printed certificate still on the screen would
// print again without them, and a save of it would store them empty; they go with the next sheet instead. A sheet
// that is not stored keeps them: they are nowhere else.
void FrmDiagnose12::Print_Diag() {
    Diag_Form::Print_Diag();
    if (sheetIsStored()) contentsPrinted_ = true;
}

void FrmDiagnose12::afterSave() { Clear_DiagSpread2(); }

void FrmDiagnose12::afterPatientIndex(bool picked) {
    if (picked) Clear_DiagSpread2();
}

void FrmDiagnose12::setDefaultDepartment() {
    // the clinic's department by its number in setup code 12; none where it names no department of the list
    QComboBox* list = listBox(kDepartment);
    const int n = setupNumber(12, 2);
    list->setCurrentIndex(n >= 1 && n <= list->count() ? n - 1 : -1);
}

}  // namespace qel::cert
