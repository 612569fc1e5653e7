#pragma once
// The surgery record (수술기록부), kind "10": the patient, the diagnosis, the operation, the anaesthesia and the
// surgical findings, lines of any length kept twenty a page in rows of their own, printed on a first sheet of forty
// lines and continuation sheets of forty.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose10 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose10(QWidget* parent = nullptr);
    static KindSpec kindSpec();
};

}  // namespace qel::cert
