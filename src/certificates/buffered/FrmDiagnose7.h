#pragma once
// The stillbirth certificate (사산(사태)증명서), kind "07": the birth certificate's parents, place, time and
// multiple birth, with the blood test, the kind of stillbirth, its natural cause and the reason of an induced
// abortion. The patient is the mother.
#include "ParentsCertificate.h"

namespace qel::cert {

class FrmDiagnose7 : public ParentsCertificate {
    Q_OBJECT
public:
    explicit FrmDiagnose7(QWidget* parent = nullptr);
    static KindSpec kindSpec();
    static const ParentsLayout& layout();
    static PrintSpec printSpec();  // FrmDiagnose7Print.cpp
};

}  // namespace qel::cert
