// The treatment confirmation II's own steps: the days of its periods, the visit dates of the outpatient period,
// the opinion shown for a school, the number a print needs.
#include "FrmDiagnose26.h"

#include <QCheckBox>

#include "PersonValues.h"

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
constexpr int kAge = 3;     // 연령, whole years
constexpr int kNumber = 7;  // the registration number

QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

// The two periods: their date boxes, their days box and what the form calls them.
const struct Period {
    int from, to, days;
    const char16_t* name;
} kPeriods[] = {{0, 1, 4, u"입원"}, {3, 4, 5, u"통원"}};

}  // namespace

QString periodDays(const QString& from, const QString& to) {
    const QDate a = dateOf(from), b = dateOf(to);
    if (!a.isValid() || !b.isValid() || b < a) return {};
    return QString::number(a.daysTo(b) + 1);
}

FrmDiagnose26::FrmDiagnose26(QWidget* parent) : Diag_Form(kindSpec(), parent) {
    showOpinion();
}

void FrmDiagnose26::countDays(bool emptyOthers) {
    for (const Period& p : kPeriods) {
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

bool FrmDiagnose26::periodsInOrder() {
    for (const Period& p : kPeriods) {
        const QDate from = dateOf(controlText(Ref::date(p.from))), to = dateOf(controlText(Ref::date(p.to)));
        if (!from.isValid() || !to.isValid() || from <= to) continue;
        const QString name = QString::fromUtf16(p.name);
        ui::showMessage(QStringLiteral("%1 종료일(%2)이 %1 시작일(%3)보다 앞섭니다.\n%1 기간을 확인하세요.")
                            .arg(name, controlText(Ref::date(p.to)), controlText(Ref::date(p.from))),
                        {}, ui::MsgIcon::Warning);
        focusRef(Ref::date(p.to));
        return false;
    }
    return true;
}

void FrmDiagnose26::workOutAge(bool emptyOthers) {
    const QString age = ageText(birthOfNumber(controlText(Ref::mask(kNumber))), issueDateText());
    if (!age.isEmpty() || emptyOthers) setControlText(Ref::text(kAge), age);
}

void FrmDiagnose26::afterLoad(bool found) {
    if (!found) return;
    // neither the days nor the age are stored: worked out again from the loaded periods, registration number and
    // issue date
    countDays(true);
    workOutAge(true);
    showOpinion();
}

void FrmDiagnose26::checkClicked(int index) {
    if (index == kSchool) showOpinion();
}

void FrmDiagnose26::commandClicked(int index) {
    if (index == kFetch) fetchVisitDates();
}

void FrmDiagnose26::calendarClosed(int date) {
    countDays();
    if (Ref::date(date) == spec().issueDate) workOutAge();
}

void FrmDiagnose26::showOpinion() {
    const bool school = DiagCheck(kSchool)->isChecked();
    DiagSpreadView(kOpinion)->setVisible(school);
    DiagSpreadView(kOpinion)->setEnabled(school);
}

}  // namespace qel::cert
