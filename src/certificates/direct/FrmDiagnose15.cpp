/*
 * Fills the diagnosis lines from the patient's chart and brings older certificates under the
 * current code. Building the form runs the conversion first; a failure is shown and the form is
 * still built. Entering a chart number then tries the inpatient record and, without one, the
 * outpatient record, whose codes pass through the same dictionary step as Enter in a diagnosis
 * line.
 */
#include "FrmDiagnose15.h"

#include "core/disease/EnglishDiseaseName.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/upgrade/KindConversion.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int kDiagnosisLines = 3;
constexpr int kFirstDiagnosis = 5;  // DiagText(5) to DiagText(7)

// Reads the buffer that readChartRecord fills, so it is only meaningful after that call has
// returned true. "Code" with i = 2 reads the field Code2.
QString chartField(const char* field, int i) { return text::trimBlanks(bufferText(table_col::ChartDis, QString::fromLatin1(field) + QString::number(i))); }

}  // namespace

FrmDiagnose15::FrmDiagnose15(QWidget* parent) : Diag_Form(kindSpec(), parent) { Convert_Diag_Kind(); }

void FrmDiagnose15::Convert_Diag_Kind() {
    const KindConversion c = qel::Convert_Diag_Kind(QStringLiteral("15"), QStringLiteral("98"));
    if (c.error) {
        ui::showMessage(QStringLiteral("예전 영문진단서(15)를 영문진단서(98)로 옮기지 못했습니다.\n") + c.error.description, {},
                        ui::MsgIcon::Warning);
        return;
    }
    if (c.renumbered.empty()) return;
    QStringList moved;
    for (const RenumberedCertificate& r : c.renumbered)
        moved << QStringLiteral("%1-%2 → %1-%3").arg(r.year, r.serial, r.newSerial);
    ui::showMessage(QStringLiteral("예전 영문진단서(15)를 영문진단서(98)로 옮기면서, 영문진단서에 이미 있는 번호는 그 해의 다음 번호로 "
                                   "바꾸었습니다.\n") +
                    moved.join(u'\n'));
}

bool FrmDiagnose15::writeEnglishDiagnosis(Diag_Form& f, const Ref& line) {
    const QString typed = f.controlText(line);
    if (typed.isEmpty()) return true;
    db::DbError e;
    const QString english = Nme_check(typed, e);
    if (e) {  // the dictionary could not be read: the line stays as typed
        showReadError(e);
        return false;
    }
    f.setControlText(line, english);  // a text that is no code of the dictionary leaves the line empty
    return true;
}

void FrmDiagnose15::Fill_Dis_Chart() {
    if (readChartRecord(QStringLiteral("^02"), false)) {  // an inpatient record keeps its own names
        for (int i = 1; i <= kDiagnosisLines; ++i) {
            // The code decides: "j00" with the name "Cold" gives "J00:Cold", while a name stored
            // without a code leaves the line empty.
            const QString code = chartField("Code", i).toUpper();
            setControlText(Ref::text(kFirstDiagnosis + i - 1), code.isEmpty() ? QString() : code + u':' + chartField("Nm", i));
        }
        return;
    }
    if (!readChartRecord(QStringLiteral("^01"), true)) return;
    for (int i = 1; i <= kDiagnosisLines; ++i) {
        const Ref line = Ref::text(kFirstDiagnosis + i - 1);
        // The code goes into the box first because writeEnglishDiagnosis takes its input from
        // there and writes the result back to the same box.
        setControlText(line, chartField("Code", i).toUpper());
        if (!writeEnglishDiagnosis(*this, line)) return;  // the dictionary's failure told once
    }
}

}  // namespace qel::cert
