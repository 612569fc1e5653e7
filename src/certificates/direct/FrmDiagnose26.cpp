// The treatment confirmation II's own steps: the days of its periods, the visit dates of the outpatient period,
// the opinion shown for a school, the number a print needs.
#include "FrmDiagnose26.h"

#include <QCheckBox>

#include "core/store/RecordStore.h"
#include "core/visits/VisitDates.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int kSchool = 0;
constexpr int kOpinion = 1;
constexpr int kFetch = 5;  // 진료일자 가져오기
constexpr int kVisitRows = 3;

QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

QString periodDays(const QString& from, const QString& to) {
    const QDate a = dateOf(from), b = dateOf(to);
    if (!a.isValid() || !b.isValid() || b < a) return {};
    return QString::number(a.daysTo(b) + 1);
}

FrmDiagnose26::FrmDiagnose26(QWidget* parent) : Diag_Form(kindSpec(), parent) {
    DiagSpread(kOpinion).setEnterAction(sheet::EnterAction::Down);  // Enter goes on to the next line
    showOpinion();
}

void FrmDiagnose26::countDays(bool emptyOthers) {
    const struct {
        int from, to, days;
    } periods[] = {{0, 1, 4}, {3, 4, 5}};  // admission, outpatient
    for (const auto& p : periods) {
        const QString days = periodDays(controlText(Ref::date(p.from)), controlText(Ref::date(p.to)));
        if (!days.isEmpty() || emptyOthers) setControlText(Ref::text(p.days), days);
    }
}

void FrmDiagnose26::fetchVisitDates() {
    const QDate from = dateOf(controlText(Ref::date(3))), to = dateOf(controlText(Ref::date(4)));
    if (!from.isValid() || !to.isValid()) return;
    QStringList days;
    if (const db::DbError e = readVisitDays(controlText(Ref::mask(0)), from, to, days)) return showReadError(e);
    // three rows of about 55 characters, each under the month its first day is in: "2006-01", "5,12,20/2006-02:3,"
    QString rest;
    const std::vector<VisitMonthRow> rows = visitMonthRows(visitDaysText(days), kVisitRows, rest);
    if (rows.empty()) return;
    for (int k = 0; k < kVisitRows; ++k) {  // the rows are overwritten: a row the period does not reach is emptied
        const bool filled = k < static_cast<int>(rows.size());
        setControlText(Ref::text(6 + 2 * k), filled ? rows[static_cast<size_t>(k)].month : QString());
        setControlText(Ref::text(7 + 2 * k), filled ? rows[static_cast<size_t>(k)].days : QString());
    }
    if (!rest.isEmpty())
        ui::showMessage(QStringLiteral("실 통원일자는 세 줄까지 쓸 수 있어 다음 진료일자는 넣지 못했습니다.\n") + rest, {}, ui::MsgIcon::Information);
}

void FrmDiagnose26::afterLoad(bool found) {
    if (!found) return;
    countDays(true);  // the days are not stored: counted again from the loaded periods
    showOpinion();
}

void FrmDiagnose26::checkClicked(int index) {
    if (index == kSchool) showOpinion();
}

void FrmDiagnose26::commandClicked(int index) {
    if (index == kFetch) fetchVisitDates();
}

void FrmDiagnose26::calendarClosed(int) { countDays(); }

void FrmDiagnose26::showOpinion() {
    const bool school = DiagCheck(kSchool)->isChecked();
    DiagSpreadView(kOpinion)->setVisible(school);
    DiagSpreadView(kOpinion)->setEnabled(school);
}

}  // namespace qel::cert
