// The activation of a certificate screen (the focus into the chart box, the hand-over of the chart number, the
// reload of a certificate whose boxes are filled, the list refilled), a certificate opened from the issued-
// certificate list, and the load of a certificate by its chart and number.
#include <QCoreApplication>

#include "DiagForm.h"
#include "core/startup/Startup.h"
#include "platform/text/VbText.h"
#include "platform/widgets/MaskedEdit.h"

namespace qel::cert {

void Diag_Form::Form_Activate() {
    BusyScope busy(*this);  // a key queued meanwhile does not run against the half-built sheet
    if (!busy.entered()) return;
    using A = ActivationSpec;
    const A& a = spec_.activation;
    // the boxes are read before any focus move can start a new sheet: a certificate preset from the list survives
    const bool fromList = opening_.preset.has_value();
    auto [chart, number] = fromList ? *opening_.preset : std::pair{controlText(Ref::mask(0)), controlText(Ref::mask(1))};
    opening_.preset.reset();
    const bool toChartBox = a.chartFocus == A::ChartFocus::Always || (a.chartFocus == A::ChartFocus::FirstActivation && !opening_.activated);
    opening_.activated = true;
    if (toChartBox) focusChartBox(a.chartFocusStartsSheet);
    bool handedOver = false;
    if (a.handOver == A::HandOver::First && opening_.handOverDue && !text::trimBlanks(Start_Chart_No).isEmpty() && Diagmask(0)) {
        opening_.handOverDue = false;
        newSheetFor(text::trimBlanks(Start_Chart_No));
        QCoreApplication::processEvents();
        setControlText(Ref::mask(0), Start_Chart_No);
        DiagMask_Enter(0);
        handedOver = true;
        chart = controlText(Ref::mask(0));
        number = controlText(Ref::mask(1));
    }
    if (fromList || a.reload != A::Reload::None) reloadAtActivation(chart, number, handedOver, fromList);
    if (a.refillList) refillList(true);
}

void Diag_Form::reloadAtActivation(const QString& chart, const QString& number, bool handedOver, bool fromList) {
    // only a screen whose two boxes hold something shows a stored certificate
    if (chart.isEmpty() || number.isEmpty()) return;
    // coming back to the sheet the boxes were last looked up for keeps what was typed into it since
    if (!handedOver && !fromList && sheet_.isShownAs(chart, number)) return;
    // a certificate kept by the chart number is loaded by it alone
    const bool byChart = fromList ? spec_.listOpen.key == ListOpenSpec::Key::Chart : spec_.activation.reload == ActivationSpec::Reload::Chart;
    loadCertificate(chart, byChart ? QString() : number, handedOver);
}

void Diag_Form::noteShownSheet() { sheet_.shownAs(controlText(Ref::mask(0)), controlText(Ref::mask(1))); }

void Diag_Form::openFromList(const QString& chart, const QString& number) {
    opening_.preset = std::pair{chart, number};
    setControlText(Ref::mask(0), chart);
    // a kind kept by chart number has no certificate number: its second box keeps what it holds
    if (spec_.numbered && spec_.listOpen.key != ListOpenSpec::Key::Chart) setControlText(Ref::mask(1), number);
    if (!isVisible()) return;  // the activation loads it
    {
        BusyScope busy(*this);
        if (!busy.entered()) return;
        opening_.preset.reset();
        reloadAtActivation(chart, number, false, true);
    }
    raise();
    activateWindow();
}

void Diag_Form::loadCertificate(const QString& chart, const QString& number, bool chartEntered) {
    openCertificate(chart, number, chartEntered, nullptr);
}

void Diag_Form::openCertificate(const QString& chart, const QString& number, bool chartEntered, const StoredSheet* read) {
    // right after a hand-over the sheet is already the chart's: reading it all again would change nothing
    if (!chartEntered) {
        newSheetFor(chart);
        if (Diagmask(0)) {
            setControlText(Ref::mask(0), chart);
            QCoreApplication::processEvents();
            chartNumberEnter(LookUp::Load);
            QCoreApplication::processEvents();
        }
    }
    if (spec_.numbered && !number.isEmpty() && Diagmask(1)) {
        Diagmask(1)->setValue(number);
        if (read) showCertificate(*read);
        else findCertificate(LookUp::Load);
        QCoreApplication::processEvents();
    }
    focusRef(spec_.firstField);
}

}  // namespace qel::cert
