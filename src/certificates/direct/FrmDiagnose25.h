#pragma once
// The medical-aid days extension application (의료급여일수 연장승인 신청서), kind "25": the form on the board
// behind its boxes, the recipient from the patient register with the medical-aid class, the institution from the
// setup values, two diseases looked up in their code boxes; kept one row per control only (never in the issued-
// certificate list), printed on its layout.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose25 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose25(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    // The person map, then the medical-aid class of `Gb1` into the option pair (another class leaves it).
    bool Fill_Person(const QString& chart) override;
    // The first two codes of the month's chart record ("^02", else the latest day's "^01") into the code boxes,
    // each looked up.
    void Fill_Dis_Chart() override;
    void chartEntered() override { Fill_Dis_Chart(); }
    void afterPatientIndex(bool picked) override;
    // The code in the box `codeBox` looked up into its name box (`codeBox` - 1): a blank code empties the name, a
    // code found nowhere leaves both.
    void lookUpBox(int codeBox);
};

}  // namespace qel::cert
