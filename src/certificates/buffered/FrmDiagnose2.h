#pragma once
// The general diagnosis certificate (일반진단서), kind "02": the frame's reference member.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose2 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose2(QWidget* parent = nullptr);
    static KindSpec kindSpec();
};

// Shapes a value into a picture ('#' and '&' take its characters in order, everything else stands as it is):
// "20260001" in "####-####" gives "2026-0001". An empty value gives an empty text.
QString shapeText(const QString& value, const QString& picture);

}  // namespace qel::cert
