#pragma once
// The treatment confirmation II (진료확인서Ⅱ), kind "26": the admission and outpatient periods with their days,
// the actual visit dates by month and, for a school (학교 제출용), the doctor's opinion; printed through its report
// file at once after every save.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose26 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose26(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    // The days of each period whose dates are both real into its days box; `emptyOthers`: the box of a period
    // that has none is emptied (a load: nothing of the certificate before stays).
    void countDays(bool emptyOthers = false);
    // The completed visits of the outpatient period into the three rows of the actual visit dates, a month a row.
    void fetchVisitDates();
    // The whole years at the issue date of the registration number's birth date into the age box; `emptyOthers`:
    // also when they cannot be told (the box is emptied), else a box the number tells nothing of keeps its age.
    void workOutAge(bool emptyOthers = false);

protected:
    bool checksBeforeSave() override { return periodsInOrder(); }
    bool checksBeforePrint() override { return periodsInOrder(); }
    void afterLoad(bool found) override;
    void checkClicked(int index) override;
    void commandClicked(int index) override;
    void calendarClosed(int date) override;

private:
    void showOpinion();  // the opinion grid shows for a school only
    // A period whose end lies before its start is told, naming its boxes, and the focus goes to its end.
    bool periodsInOrder();
};

// The days from `from` to `to`, both counted ("YYYY-MM-DD"); empty unless both are dates and `to` is not before
// `from`.
QString periodDays(const QString& from, const QString& to);

}  // namespace qel::cert
