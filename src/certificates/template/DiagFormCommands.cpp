// The command bar of the certificate screens: save, patient index, delete, print, close.
#include <QComboBox>
#include <QCoreApplication>

#include "DiagForm.h"
#include "core/numbering/Numbering.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "patient/FrmList.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"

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
            if (checksBeforePrint()) Print_Diag();
            break;
        case 4: close(); break;
        default: break;
    }
    return true;
}

namespace {

// "발행 일자" takes "를", "생년월일" "을"; a word that does not end in a Hangul syllable takes "을(를)".
QString withObjectParticle(const QString& word) {
    const char16_t last = word.isEmpty() ? 0 : word.back().unicode();
    if (last < 0xAC00 || last > 0xD7A3) return word + QStringLiteral("을(를)");
    return word + ((last - 0xAC00) % 28 ? QStringLiteral("을") : QStringLiteral("를"));
}

}  // namespace

bool Diag_Form::checkDates() {
    for (const auto& [i, box] : dates_) {
        if (i == spec_.birthCalendar.index) continue;  // the calendar over the birth box holds no value of its own
        const QString typed = box->text();
        const bool isIssueDate = Ref::date(i) == spec_.issueDate;
        if (typed.isEmpty() ? !isIssueDate : box->date().isValid()) continue;
        const QString label = fieldLabel(Ref::date(i));
        ui::showMessage(withObjectParticle(label) + QStringLiteral(" 정확히 입력하세요") +
                            (typed.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(typed)),
                        {}, ui::MsgIcon::Warning);
        box->setFocus();
        return false;
    }
    return true;
}

QString Diag_Form::sheetKey() const { return text::trimBlanks(Diagmask(1)->value() + spec_.sw); }

bool Diag_Form::storeSheet() {
    const QString number = Diagmask(1)->value();
    if (number.size() != 8) {
        ui::showMessage(QStringLiteral("년번호를 정확히 입력하세요"));
        return false;
    }
    const QString key = sheetKey();
    if (!checksBeforeSave() || !checkDates()) return false;
    Set_Diag_Buffer();
    // a sheet marked new is stored only under a number nobody has taken meanwhile; a loaded one updates itself
    const SaveMode mode = sheetIsStored() ? SaveMode::InsertOrUpdate : SaveMode::InsertOnly;
    db::DbError e;
    const int n = Save_Record(table_col::Diagnose, key, Diagnose_Db_Path, 1, mode, false, &e);
    if (n == db::kDuplicateValue && mode == SaveMode::InsertOnly) {
        const NextNumber next = Set_Next_Diag_No(issueDateText(), spec_.sw);
        QString message = QStringLiteral("연번호 %1-%2은(는) 그 사이에 다른 증명서가 저장된 번호입니다.\n저장하지 않았습니다.")
                              .arg(number.left(4), number.mid(4));
        if (!next.yearNo.isEmpty()) {
            Diagmask(1)->setValue(next.yearNo);
            message += QStringLiteral(" 다음 번호 %1-%2(으)로 바꾸었으니 다시 저장하세요.").arg(next.yearNo.left(4), next.yearNo.mid(4));
        } else if (next.error) {
            message += u'\n' + next.error.description;
        }
        ui::showMessage(message, {}, ui::MsgIcon::Warning);
        return false;
    }
    if ((n == db::kFieldTooSmall || n == db::kNumericOverflow || n == db::kTypeMismatch) && !e.field.isEmpty()) {
        // a value its field cannot hold: one message that names it as the user knows it; the sheet stays
        ui::showMessage(n == db::kFieldTooSmall ? QStringLiteral("%1의 내용이 너무 깁니다. 줄여서 다시 저장하세요.").arg(fieldLabel(e.field))
                                                : QStringLiteral("%1의 값을 저장할 수 없습니다.").arg(fieldLabel(e.field)),
                        {}, ui::MsgIcon::Warning);
        return false;
    }
    if (n > 0) {
        showStoreError(e);
        ui::showMessage(Diagnose_Db_Path + QStringLiteral(" 데이타베이스 확인"));
        return false;
    }
    loadedKey_ = key;
    return true;
}

void Diag_Form::save() {
    if (!storeSheet()) return;
    Print_Diag();
    QCoreApplication::processEvents();
    focusChartBox();
}

void Diag_Form::remove() {
    const QString chart = controlText(Ref::mask(0));
    const QString number = controlText(Ref::mask(1));
    if (chart.isEmpty() || number.isEmpty()) return;
    if (!ui::askYesNo(QStringLiteral("자료를 지웁니다."), QStringLiteral("자료 삭제"))) return;
    if (Delete_Record_I(table_col::Diagnose, number + spec_.sw, Diagnose_Db_Path, 1) > 0) {
        ui::showMessage(QStringLiteral("데이타베이스 확인"));
        return;
    }
    focusChartBox();
}

void Diag_Form::patientIndex() {
    Pick_Tab = 3;
    Pick_Date = QString(issueDateText()).remove(u'-');
    Pick_Code.clear();
    Pick_Name.clear();
    Pick_Value2.clear();
    pickers::FrmList finder(this);
    finder.exec();
    if (text::trimBlanks(Pick_Code).isEmpty()) return;
    setControlText(Ref::mask(0), Pick_Code);
    New_Sheet();
    QCoreApplication::processEvents();
    DiagMask_Enter(0);
}

int Diag_Form::copies() const {
    if (copies_->currentIndex() < 0 || copies_->currentText() != copies_->itemText(copies_->currentIndex())) {
        copies_->setCurrentIndex(0);  // a text typed into the box: the first item, one copy
        return 1;
    }
    return copies_->currentIndex() + 1;
}

}  // namespace qel::cert
