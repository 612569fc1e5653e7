// The chart-number Enter (the patient block, the visit list, the next number, the chart's diagnoses, the kind's
// own step, a certificate kept by chart number) and the look-up of a number in the kind's store.
#include <QLabel>

#include "DiagForm.h"
#include "core/numbering/Numbering.h"
#include "core/store/RecordStore.h"
#include "core/visits/VisitList.h"
#include "platform/widgets/MaskedEdit.h"

namespace qel::cert {

void Diag_Form::chartNumberEnter(LookUp how) {
    // another patient's number than the sheet shows begins from his new sheet
    if (!takeAnotherPatient(how)) lookUpChart(how);
    focusRef(spec_.afterChartEnter);
}

void Diag_Form::lookUpChart(LookUp how) {
    const ChartEnterSpec& steps = spec_.chartEnter;
    const QString chart = controlText(Ref::mask(0));
    chartNote_->clear();
    // a reload of a kind that keeps its patient block takes it from the certificate, not from the register
    if (!chart.isEmpty() && (how == LookUp::User || steps.personOnReload)) {
        // a number the register lacks leaves the patient block empty, without a word, and is still numbered
        if (steps.person) Fill_Person(chart);
        if (steps.visits) showReadError(Load_Visit_List(visitSheet_, chart));
    }
    if (steps.nextNumber) proposeNextNumber();
    if (spec_.chartDiseases.onChartEnter && diseaseGrid() >= 0) Fill_Dis_Chart();
    chartEntered();
    if (steps.loadByChart && !chart.isEmpty()) findCertificate(how);
    sheet_.lookedUp(chart);
    noteShownSheet();
}

void Diag_Form::proposeNextNumber() {
    if (!spec_.numbered || !Diagmask(1)) return;
    const NextNumber n = Set_Next_Diag_No(issueDateText(), spec_.sw);
    showReadError(n.error);
    if (!n.yearNo.isEmpty() || n.exhausted) Diagmask(1)->setValue(n.yearNo);
    noteShownSheet();
}

void Diag_Form::numberEnter() {
    if (spec_.numberEnterLoads) findCertificate();
    focusRef(spec_.afterNumberEnter);
}

void Diag_Form::findCertificate() { findCertificate(LookUp::User); }

std::optional<Diag_Form::StoredSheet> Diag_Form::readNamed() {
    StoredSheet read{certKey(), {}, {}};
    // a number that is not the year and the serial names no certificate
    const bool named = !spec_.numbered || read.key.number.size() == 8;
    if (named) read.result = store_->load(read.key, read.values);
    if (!read.result.failed()) return read;
    showReadError(read.result.error);  // the sheet stays what it was
    return std::nullopt;
}

void Diag_Form::findCertificate(LookUp how) {
    settleSave();
    const std::optional<StoredSheet> read = readNamed();
    if (!read) return;
    // another patient's certificate the user's look-up finds opens as the reload opens it: his own sheet and
    // look-up first, so that it never shows under the name of the patient the sheet was begun for (and a save never
    // stores it as his); a load shows what it finds, being that patient's sheet already
    const SheetValues& v = read->values;
    if (how == LookUp::User && read->result.found && v.wasSet(Ref::mask(0)) && isAnotherPatient(v.text(Ref::mask(0))))
        return openCertificate(v.text(Ref::mask(0)), read->key.number, false, &*read);
    showCertificate(*read);
}

void Diag_Form::showCertificate(const StoredSheet& read) {
    const LoadResult& r = read.result;
    sheet_.markNew();  // until a certificate is found, the sheet is a new one
    if (r.found) apply(read.values);
    noteShownSheet();
    if (!r.found) return markNew();
    sheet_.loaded(sheetKey(), r.state, controlText(Ref::mask(0)));  // the certificate's patient, by its chart number
    if (spec_.captionMarks) setWindowTitle(baseCaption_ + QStringLiteral("     수정"));
    afterLoad(true);
}

void Diag_Form::markNew() {
    if (spec_.captionMarks) setWindowTitle(baseCaption_ + QStringLiteral("     신규"));
    if (spec_.chartDiseases.onNewNumber && diseaseGrid() >= 0) Fill_Dis_Chart();
    afterLoad(false);
}

}  // namespace qel::cert
