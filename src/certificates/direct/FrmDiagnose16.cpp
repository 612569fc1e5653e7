#include "FrmDiagnose16.h"

#include <QCheckBox>
#include <QCoreApplication>

#include "VaccineGrid.h"
#include "core/ini/IniFiles.h"
#include "core/store/RecordStore.h"
#include "platform/text/Cp949.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

const QString kDoctorSection = QStringLiteral("영문진단서2");
QString doctorKey(int line) { return QStringLiteral("주소%1").arg(line); }
constexpr int kLastText = 10;

}  // namespace

FrmDiagnose16::FrmDiagnose16(QWidget* parent) : Diag_Form(kindSpec(), parent) { Fill_Vac_Rows(); }

// -- the vaccinations

void FrmDiagnose16::Fill_Vac_Rows() {
    std::vector<Vaccine> vaccines;
    db::DbError e = readVaccines(vaccines);
    if (!e) e = readEnglishVaccineNames(vaccines);  // without them each vaccine shows its own name
    showReadError(e);
    putVaccineRows(DiagSpread(kVaccines), vaccines);
}

void FrmDiagnose16::Fill_Vac_History(const QString& chart) {
    fillVaccinationHistory(DiagSpread(kVaccines), chart, 2, putDosesByVaccine, doseDateDmy);  // the vaccines' names stay
}

// -- the certifying doctor's lines, kept for the next certificate

void FrmDiagnose16::Read_Doctor_Lines() {
    for (int line = 1; line <= 3; ++line) DiagSpread(kDoctor).setText(1, line, Read_Diag_Ini_T(kDoctorSection, doctorKey(line), QString()));
}

void FrmDiagnose16::boxFocused(const Ref& box) {
    if (box == Ref::mask(1)) Read_Doctor_Lines();  // the chart box's focus starts a new sheet, which reads them
}

void FrmDiagnose16::beforeSave() {
    for (int line = 1; line <= 3; ++line) Write_Diag_Ini(kDoctorSection, doctorKey(line), controlText(Ref::cell(kDoctor, line, 1)));
}

// -- save, delete, print and the patient index

bool FrmDiagnose16::checksBeforeSave() {
    // a text put into a box by the register or an older certificate may be longer than the box takes
    std::vector<std::pair<Ref, int>> over;
    for (const TypingLimitSpec& l : spec().typingLimits)
        if (l.at.ctl == Ctl::Text && l.at.index <= kLastText && text::cp949Length(controlText(l.at)) > l.bytes)
            over.emplace_back(l.at, l.bytes);
    if (over.empty()) return true;
    if (!ui::askYesNo(QStringLiteral("입력하신 문자열의 길이가 입력한계를 초과했습니다.\n저장하시겠습니까?\n(입력한계를 넘어서는 문자열은 저장되지 "
                                     "않습니다.)"),
                      QStringLiteral("입력 오버플로우")))
        return false;
    for (const auto& [box, bytes] : over) setControlText(box, text::cp949Prefix(controlText(box), bytes));
    return true;
}

bool FrmDiagnose16::beforePatientIndex() {
    Clear_Diag();  // also when nothing is picked
    return true;
}

void FrmDiagnose16::sheetForPick(const QString& chart) {
    // the sheet was cleared before the finder: the chart number and the number box's steps, no new sheet
    leaveSheet(chart);
    Read_Doctor_Lines();
}

void FrmDiagnose16::afterDelete() {
    Clear_Diag();
    refillList(true);
    QCoreApplication::processEvents();
}

void FrmDiagnose16::beforeListOpen() {
    Clear_Diag_Body();
    Clear_Diag();  // whatever the row holds
}

void FrmDiagnose16::clearDoctorLines() {
    for (int line = 1; line <= 3; ++line) DiagSpread(kDoctor).setText(1, line, QString());
}

void FrmDiagnose16::Clear_Diag() {
    for (int box : {0, 1}) setControlText(Ref::mask(box), QString());
    for (int i = 0; i <= kLastText; ++i) setControlText(Ref::text(i), QString());
    for (const Ref& date : {kIssue, kBirth}) DiagCombo(date.index)->setToday();
    for (int tick : {kMale, kFemale}) DiagCheck(tick)->setChecked(false);
    clearDoctorLines();
    clearVaccineRows(DiagSpread(kVaccines), 2);  // the doses; the vaccines stay
}

void FrmDiagnose16::Clear_Diag_Body() {
    clearChartLoaded();
    for (int i = 4; i <= kLastText; ++i) setControlText(Ref::text(i), QString());
    clearDoctorLines();
    clearVaccineRows(DiagSpread(kVaccines), 2);
}

void FrmDiagnose16::Print_Diag() {
    Diag_Form::Print_Diag();
    Clear_Diag();
}

}  // namespace qel::cert
