/*
 * Builds the form from its spec and requires both chart number and name before saving or deleting.
 */
#include "FrmDiagnose13.h"

namespace qel::cert {

FrmDiagnose13::FrmDiagnose13(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

bool FrmDiagnose13::hasPatient() const { return !controlText(Ref::mask(0)).isEmpty() && !controlText(Ref::text(0)).isEmpty(); }

}  // namespace qel::cert
