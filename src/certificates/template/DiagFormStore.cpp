// The certificate's store behind the screen: save (a sheet marked new insert-only, the loaded one over itself),
// delete, and the List tab with the opening of a listed certificate.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>

#include "DiagForm.h"
#include "StoreSupport.h"
#include "core/numbering/Numbering.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "core/store/RecordStore.h"
#include "core/store/WriteFailure.h"
#include "platform/db/LockWait.h"
#include "platform/text/Particles.h"
#include "platform/text/VbText.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

CertKey Diag_Form::certKey() const {
    return {controlText(Ref::mask(0)), spec_.numbered && Diagmask(1) ? Diagmask(1)->value() : QString(), spec_.sw};
}

QString Diag_Form::sheetKey() const {
    const CertKey k = certKey();
    return text::trimBlanks((spec_.numbered ? k.number : k.chart) + spec_.sw);
}

bool Diag_Form::checkDates() {
    const auto refuse = [this](const Ref& control, const QString& typed, QWidget* box) {
        ui::showMessage(text::withObjectParticle(labelOf(control)) + QStringLiteral(" 정확히 입력하세요") +
                            (typed.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(typed)),
                        {}, ui::MsgIcon::Warning);
        box->setFocus();
        return false;
    };
    for (const auto& [i, box] : dates_) {
        const bool calendar =
            std::any_of(spec_.calendars.begin(), spec_.calendars.end(), [i = i](const CalendarPair& p) { return p.date == i; });
        if (calendar) continue;  // a calendar under a masked box holds no value of its own
        const QString typed = box->text();
        const bool isIssueDate = Ref::date(i) == spec_.issueDate;
        if (typed.isEmpty() ? !isIssueDate : box->date().isValid()) continue;
        return refuse(Ref::date(i), typed, box);
    }
    // a masked date or time box: every digit typed makes a real date and time, or a date known to the month or the
    // year only (a box left empty or typed in part stays as it is)
    for (const auto& [i, box] : masks_)
        if (ui::MaskedEdit::isNoMoment(box->mask(), box->value())) return refuse(Ref::mask(i), box->shownText(), box);
    return true;
}

QString Diag_Form::numberedAs(const CertKey& key) const {
    return spec_.numbered ? QStringLiteral("연번호 %1-%2").arg(key.year(), key.serial()) : QStringLiteral("병록번호 %1").arg(key.chart);
}

std::optional<bool> Diag_Form::unsettledStored() {
    bool settled = false;
    if (db::Database::commitSettled(unsettled_->cut, settled) || !settled) return std::nullopt;
    StoredRows rows;
    if (readCertificate([&](db::Database& d) { return store_->readStored(d, unsettled_->key, rows); })) return std::nullopt;
    return rows.state() == unsettled_->written;
}

void Diag_Form::settleSave() {
    if (!unsettled_) return;
    const std::optional<bool> stored = unsettledStored();
    if (!stored) return;  // not known yet: a server that cannot be asked is told by the action that needed it
    const UnsettledSave s = *unsettled_;
    unsettled_.reset();
    ui::showMessage(*stored ? QStringLiteral("%1 증명서는 저장되어 있습니다.").arg(numberedAs(s.key))
                            : QStringLiteral("%1 증명서는 저장되지 않았습니다. 다시 저장하세요.").arg(numberedAs(s.key)),
                    {}, *stored ? ui::MsgIcon::Information : ui::MsgIcon::Warning);
    // the sheet that still shows it is that certificate as stored: a save updates it
    const QString key = text::trimBlanks((spec_.numbered ? s.key.number : s.key.chart) + spec_.sw);
    if (*stored && key == sheetKey() && !sheetIsStored()) {
        sheet_.stored(key, s.written);
        if (spec_.captionMarks) setWindowTitle(baseCaption_ + QStringLiteral("     수정"));
    }
}

bool Diag_Form::storeSheet() {
    settleSave();
    const CertKey key = certKey();
    const KindMessages& m = spec_.messages;
    if (spec_.numbered && key.number.size() != 8) {
        if (!m.badNumber.isEmpty())
            ui::showMessage(m.badNumber, m.badNumberTitle, m.badNumberWarns ? ui::MsgIcon::Warning : ui::MsgIcon::Information);
        return false;
    }
    if (!checksBeforeSave() || !checkDates()) return false;
    // a sheet marked new is stored only under a number nobody has taken meanwhile; a loaded one updates itself
    // while it is stored as this screen loaded it, else only on the user's word
    const SheetValues values = snapshot();
    SaveResult r = store_->save(key, values, sheetIsStored() ? SaveAs(sheet_.storedAs()) : SaveAs(SaveMode::InsertOnly));
    while (r.changedElsewhere || r.deletedElsewhere) {
        if (!storeOverAnswered(key, r)) return false;
        // over the certificate as now stored (asked again when it changes once more); one deleted as a new one
        r = store_->save(key, values, r.changedElsewhere ? SaveAs(r.state) : SaveAs(SaveMode::InsertOnly));
    }
    const auto tellFailure = [&m](const db::DbError& e) {
        using F = KindMessages::SaveFailure;
        // a locked database is told once in the user's action, whichever of the store's forms met it
        const FailureTelling how = m.saveFailure == F::StoreAndPath  ? FailureTelling::StoreAndCheckOnce
                                   : m.saveFailure == F::Description ? FailureTelling::DescriptionOnce
                                                                     : FailureTelling::CheckOnce;
        tellWriteFailure(e, how, Diagnose_Db_Path + QStringLiteral(" 데이타베이스 확인"));
    };
    if (r.fellBackFrom) tellFailure(r.fellBackFrom);  // then the result of the store's second form
    if (r.error.outcomeUnknown && r.state.stored()) {
        // the commit was sent and its answer never came: asked at once when the server can be asked, else told
        // as not known and settled by the next save or look-up
        db::lockwait::shouldTell(r.error);  // the server's failure is told here
        unsettled_ = UnsettledSave{key, r.state, r.error};
        const std::optional<bool> stored = unsettledStored();
        if (!stored) {
            ui::showMessage(QStringLiteral("%1 증명서를 저장하는 도중에 데이타베이스 서버의 응답이 끊어져 저장되었는지 알 수 없습니다.\n(%2)\n"
                                           "서버에 다시 연결되면 저장되었는지 확인하여 알려 드립니다.")
                                .arg(numberedAs(key), r.error.description),
                            {}, ui::MsgIcon::Warning);
            return false;
        }
        unsettled_.reset();
        if (!*stored) {
            ui::showMessage(QStringLiteral("%1 증명서는 저장되지 않았습니다 (데이타베이스 서버와의 연결이 저장 도중에 끊어졌습니다). 다시 저장하세요.")
                                .arg(numberedAs(key)),
                            {}, ui::MsgIcon::Warning);
            return false;
        }
        r.error = {};  // it was stored: the save is done
    }
    if (r.numberTaken) {
        const NextNumber next = Set_Next_Diag_No(issueDateText(), spec_.sw);
        QString message = QStringLiteral("연번호 %1-%2은(는) 그 사이에 다른 증명서가 저장된 번호입니다.\n저장하지 않았습니다.")
                              .arg(key.year(), key.serial());
        if (!next.yearNo.isEmpty()) {
            Diagmask(1)->setValue(next.yearNo);
            noteShownSheet();
            message += QStringLiteral(" 다음 번호 %1-%2(으)로 바꾸었으니 다시 저장하세요.").arg(next.yearNo.left(4), next.yearNo.mid(4));
        } else if (next.error) {
            message += u'\n' + next.error.description;
        }
        ui::showMessage(message, {}, ui::MsgIcon::Warning);
        return false;
    }
    if (!r.refused.isEmpty()) {  // a value its field cannot hold: one message that names it; the sheet stays
        ui::showMessage(refusalMessage(r), {}, ui::MsgIcon::Warning);
        return false;
    }
    if (r.failed()) {
        tellFailure(r.error);
        return false;
    }
    sheet_.stored(sheetKey(), r.state);
    return true;
}

bool Diag_Form::storeOverAnswered(const CertKey& key, const SaveResult& r) {
    const QString which = numberedAs(key);
    const QString question =
        r.changedElsewhere
            ? QStringLiteral("%1 증명서는\n이 화면에 불러온 뒤 그 사이에 다른 곳에서 수정되었습니다.\n\n이 화면의 내용으로 덮어 저장합니다.\n"
                             "(아니요: 저장된 내용을 다시 불러옵니다.)")
            : QStringLiteral("%1 증명서는\n이 화면에 불러온 뒤 그 사이에 다른 곳에서 삭제되었습니다.\n\n이 화면의 내용으로 다시 저장합니다.\n"
                             "(아니요: 저장하지 않고 새 증명서로 둡니다.)");
    if (ui::askYesNo(question.arg(which), QStringLiteral("자료 저장"), ui::MsgIcon::Warning)) return true;
    if (r.changedElsewhere) {
        findCertificate();  // the certificate as it is stored now
        return false;
    }
    // the sheet stays as typed, a new certificate now: a later save stores it under a free number only
    sheet_.markNew();
    if (spec_.captionMarks) setWindowTitle(baseCaption_ + QStringLiteral("     신규"));
    return false;
}

bool Diag_Form::storedForPrint() {
    if (sheetIsStored() || !spec_.printStoresNewSheet) return true;  // printing a stored certificate does not save it
    // a sheet never stored is stored first, under its own number only: no number is printed that another
    // certificate is later given
    if (!storeSheet()) return false;
    if (spec_.captionMarks) setWindowTitle(baseCaption_ + QStringLiteral("     수정"));
    refillList();
    return true;
}

void Diag_Form::save() {
    beforeSave();
    if (!chartLookedUp(QStringLiteral("저장하지 않았습니다.")) || !storeSheet()) return;
    const AfterSave& after = spec_.afterSave;
    if (!spec_.messages.saved.isEmpty()) ui::showMessage(spec_.messages.saved);
    if (after.print) Print_Diag();
    QCoreApplication::processEvents();
    afterSave();
    if (after.refreshList) refillList(true);  // the kind's every certificate, whatever the tick shows
    if (after.toChartBox) focusChartBox();
}

void Diag_Form::remove() {
    const CertKey key = certKey();
    const KindMessages& m = spec_.messages;
    const DeleteTarget target = deleteTarget(spec_.deleteRule, key, spec_.numbered, Diagmask(0) != nullptr);
    if (target == DeleteTarget::ShortNumber) {
        if (!m.shortNumberToDelete.isEmpty()) ui::showMessage(m.shortNumberToDelete);
        return;
    }
    if (target == DeleteTarget::None) {
        if (!m.nothingToDelete.isEmpty()) ui::showMessage(m.nothingToDelete);
        return afterDelete();
    }
    if (!checksBeforeDelete()) return;
    const bool stored = target == DeleteTarget::Certificate;  // else nothing to delete
    if (stored && !namesShownCertificate(key)) return;
    if (m.askBeforeDelete && !ui::askYesNo(m.deleteQuestion, m.deleteTitle)) return afterDelete();
    const db::DbError e = stored ? store_->remove(key) : db::DbError();
    const db::DbError extra = stored && !e ? extraDelete(key) : db::DbError();  // never the kind's records of a certificate that stays
    if (e || extra) {
        tellWriteFailure(e ? e : extra, FailureTelling::Check, m.deleteFailed);
        return afterDelete();
    }
    focusChartBox();
    afterDelete();
}

bool Diag_Form::namesShownCertificate(const CertKey& key) {
    // the certificate loaded into the sheet or just saved from it, of the patient the sheet shows
    if (sheetIsStored() && !isAnotherPatient(key.chart)) return true;
    // a number typed and not looked up, a chart number of another patient: they may name another stored
    // certificate than the sheet shows, which is never deleted unseen
    bool other = false;
    if (certificateStored(*store_, key, other)) {
        ui::showMessage(spec_.messages.deleteFailed);
        return false;
    }
    if (!other) return true;  // nothing stored under it: the delete removes nothing
    ui::showMessage(QStringLiteral("%1 증명서는 이 화면에 불러온 증명서가 아닙니다.\n그 증명서를 먼저 불러온 뒤 지우세요.\n지우지 않았습니다.")
                        .arg(numberedAs(key)),
                    {}, ui::MsgIcon::Warning);
    return false;
}

// -- the List tab

void Diag_Form::refillList(bool all) {
    const QString chart = controlText(Ref::mask(0));
    if (!all && chkList_->isChecked() && chart.isEmpty()) return;  // ticked with an empty box: the rows stay
    ListRows rows;
    const db::DbError e = store_->list(all || !chkList_->isChecked() ? QString() : chart, rows);
    if (e && !store_->failedListShowsItsRows()) return showReadError(e);  // the rows as they were
    fillListSheet(listSheet_, rows);
    showReadError(e);
}

void Diag_Form::ChkList_Click() { refillList(); }

void Diag_Form::DiagListSpread_DblClick(int col, int row) {
    Q_UNUSED(col);
    DiagListSpread_Open(row);
}

void Diag_Form::DiagListSpread_Open(int row) {
    BusyScope busy(*this);
    if (!busy.entered()) return;
    using K = ListOpenSpec::Key;
    const K by = spec_.listOpen.key;
    const QString chart = by == K::Number ? QString() : text::trimBlanks(listSheet_.text(2, row));
    const QString number = by == K::Chart ? QString() : text::trimBlanks(listSheet_.text(4, row)).remove(u'-');
    beforeListOpen();
    const bool column2 = by != K::Number || spec_.listOpen.needsColumn2;
    if (row < 1 || (column2 && text::trimBlanks(listSheet_.text(2, row)).isEmpty()) || (by != K::Chart && number.isEmpty())) return;
    loadCertificate(chart, number);
    if (const QString shown = controlText(Ref::mask(0)); spec_.listOpen.personAfter && !shown.isEmpty()) {
        // a certificate loaded keeps the patient as stored with it: the register fills only a sheet found empty
        if (!sheetIsStored()) Fill_Person(shown);
        showReadError(Load_Visit_List(visitSheet_, shown));
    }
    focusRef(spec_.listOpen.focus);
}

}  // namespace qel::cert
