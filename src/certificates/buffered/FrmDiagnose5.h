#pragma once
// The birth certificate (출생증명서), kind "05": the parents, the place and time of the birth, the child, the
// multiple birth, the mother's children, the child's condition, and whoever delivered the child.
#include "ParentsCertificate.h"

namespace qel::cert {

class FrmDiagnose5 : public ParentsCertificate {
    Q_OBJECT
public:
    explicit FrmDiagnose5(QWidget* parent = nullptr);
    static KindSpec kindSpec();
    static const ParentsLayout& layout();
    static PrintSpec printSpec();  // FrmDiagnose5Print.cpp

    // The licence number (0) and the name (1) of whoever delivered the child, in the footer's line of them.
    QLineEdit* Txtfooter(int i) const { return DiagText(kDelivered + i); }
    static constexpr int kDelivered = 20;  // the text boxes of Txtfooter(0) and (1)

protected:
    void placeChild(const ParentRoles::Child& c) override;
    void textKeyUp(const Ref& box) override;
};

}  // namespace qel::cert
