#pragma once
// The two claims a clinic addresses to the health-insurance review body about the review of its statements: the
// claim for re-examination and adjustment (재심사조정 청구서, kind "21") and the objection application (이의신청서,
// kind "20"). One screen with two variants: no patient, the claim's header, its lines (a stored row each) and
// its print through report files, a first report of ten lines and continuation reports of thirty-six.
#include "DiagForm.h"

namespace qel::cert {

// What tells the two claims apart.
struct ClaimVariant {
    QString sw;
    QString caption;        // the window's caption and the header's title
    QString document;       // the document's name in the print question
    QString firstReport;    // the header and lines 1 to 10
    QString nextReport;     // 36 further lines a report
    QString casesCaption;   // the total of the disputed cases
    QString amountCaption;  // their total amount
    QString reasonCaption;  // the heading of the reason column
    QString claimedCaption; // the heading over the two amount columns
};

class ClaimForm : public Diag_Form {
    Q_OBJECT
public:
    ClaimForm(const ClaimVariant& variant, QWidget* parent);
    static KindSpec claimSpec(const ClaimVariant& variant);

protected:
    bool checksBeforeSave() override;
};

// 재심사조정 청구서 (button 24).
class FrmJae : public ClaimForm {
    Q_OBJECT
public:
    explicit FrmJae(QWidget* parent = nullptr);
    static const ClaimVariant& variant();
    static KindSpec kindSpec() { return claimSpec(variant()); }
};

// 이의신청서 (button 23).
class FrmSin : public ClaimForm {
    Q_OBJECT
public:
    explicit FrmSin(QWidget* parent = nullptr);
    static const ClaimVariant& variant();
    static KindSpec kindSpec() { return claimSpec(variant()); }
};

// The claim's print: the first report and its continuation reports, for the lines up to the last that holds
// text (a line left empty between them prints empty).
std::vector<PrintPart> claimReports(const ClaimVariant& variant);
// The grid line of the claim that holds text last (0: none).
int lastClaimLine(const SheetValues& values);

}  // namespace qel::cert
