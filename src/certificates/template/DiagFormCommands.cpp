// The command bar of the certificate screens: save, patient index, delete, print, close; and the copies list.
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

#include "DiagForm.h"
#include "core/numbering/Numbering.h"
#include "core/startup/Startup.h"
#include "patient/FrmList.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"

namespace qel::cert {

void Diag_Form::finishEdits() {
    for (auto& [i, view] : gridViews_) view->finishEdit();
    selView_->finishEdit();
}

bool Diag_Form::DiagCom_Click(int index) {
    finishEdits();  // what is still being typed into a cell belongs to the sheet the command reads
    BusyScope busy(*this);
    if (!busy.entered()) return false;
    switch (index) {
        case 0: save(); break;
        case 1: patientIndex(); break;
        case 2: remove(); break;
        case 3:
            if (!chartLookedUp(QStringLiteral("출력하지 않았습니다."))) break;  // the sheet stays as it is
            if (checksBeforePrint()) Print_Diag();
            if (spec_.printKeyStartsSheet) {
                QCoreApplication::processEvents();
                focusChartBox();
            }
            break;
        case 4: close(); break;
        default: break;
    }
    return true;
}

void Diag_Form::patientIndex() {
    if (!spec_.patientIndex.enabled || !beforePatientIndex()) return;
    const bool listShowing = tabs_->currentIndex() == 1;
    const QString picked = pickers::pickPatient(this, QString(issueDateText()).remove(u'-'));
    if (!picked.isEmpty()) {
        setControlText(Ref::mask(0), Pick_Code);
        sheetForPick(text::trimBlanks(Pick_Code));
        if (controlText(Ref::mask(0)).isEmpty()) setControlText(Ref::mask(0), Pick_Code);  // a new sheet that empties it too
        QCoreApplication::processEvents();
        DiagMask_Enter(0);
        if (listShowing && spec_.patientIndex.findsListRow) {
            showTab(1);
            const bool found = Focus_Row_By_Text(listSheet_, 2, picked);
            listView_->showActiveCell();
            if (found) listView_->setFocus();
        }
    }
    afterPatientIndex(!picked.isEmpty());
}

int Diag_Form::copies() const {
    if (copies_->currentIndex() < 0 || copies_->currentText() != copies_->itemText(copies_->currentIndex())) {
        copies_->setCurrentIndex(0);  // a text typed into the box: the first item, one copy
        return 1;
    }
    return copies_->currentIndex() + 1;
}

void Diag_Form::showTab(int tab) {
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab);
}

}  // namespace qel::cert
