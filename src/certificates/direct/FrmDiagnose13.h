#pragma once
// The neuropsychiatry chart page (신경정신과 챠트화면, kind "13"): one intake page per patient, kept under the chart
// number and written over by every save; the second header box holds the registration number, not a number.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose13 : public Diag_Form {
public:
    explicit FrmDiagnose13(QWidget* parent = nullptr);
    static KindSpec kindSpec();

protected:
    // a page is saved and deleted only for a chart number with a name; else nothing happens
    bool checksBeforeSave() override { return hasPatient(); }
    bool checksBeforeDelete() override { return hasPatient(); }

private:
    bool hasPatient() const;
};

}  // namespace qel::cert
