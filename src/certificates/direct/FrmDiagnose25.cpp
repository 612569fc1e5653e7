/*
 * Sets the medical-aid class and the two diseases on the application from the patient's stored
 * data. A chart number entered runs Fill_Dis_Chart, which puts the chart's codes into the code
 * boxes and passes each non-blank one to lookUpBox; Enter in a code box calls the same lookup.
 * Fill_Person lets the base fill the boxes first.
 */
#include "FrmDiagnose25.h"

#include "core/person/MedicalAid.h"
#include "core/schema/DbSpread.h"
#include "platform/text/VbText.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

constexpr int kClass = 0;  // the option group "1종" / "2종"
// A name box sits one number below its code box, 7 for 8 and 9 for 10, and lookUpBox counts on
// that.
constexpr int kCodeBoxes[] = {8, 10};

}  // namespace

FrmDiagnose25::FrmDiagnose25(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

bool FrmDiagnose25::Fill_Person(const QString& chart) {
    if (!Diag_Form::Fill_Person(chart)) return false;
    const MedicalAidClass c = medicalAidClass(bufferText(table_col::Person, QStringLiteral("Gb1")));
    // Grades count from 1 and options from 0, so grade 2 chooses option 1, "2종".
    if (c.grade > 0) optionGroup(kClass)->choose(c.grade - 1);
    return true;
}

void FrmDiagnose25::Fill_Dis_Chart() {
    if (!readChartRecord(QStringLiteral("^02"), false) && !readChartRecord(QStringLiteral("^01"), true)) return;
    for (int i = 0; i < 2; ++i) {
        const int box = kCodeBoxes[i];
        setControlText(Ref::text(box), text::trimBlanks(bufferText(table_col::ChartDis, QStringLiteral("Code%1").arg(i + 1))).toUpper());
        if (!controlText(Ref::text(box)).isEmpty()) lookUpBox(box);
    }
}

void FrmDiagnose25::lookUpBox(int codeBox) {
    const QString code = controlText(Ref::text(codeBox));
    if (code.isEmpty()) return setControlText(Ref::text(codeBox - 1), QString());
    const DiseaseHit hit = lookUpDisease(code);
    if (!hit.found) return;
    setControlText(Ref::text(codeBox), hit.code.toUpper());
    setControlText(Ref::text(codeBox - 1), hit.name);
}

void FrmDiagnose25::afterPatientIndex(bool) { focusRef(Ref::text(0)); }

}  // namespace qel::cert
