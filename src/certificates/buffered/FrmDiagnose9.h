#pragma once
// The disability certificate for hearing, voice, speech and balance disorders (장애자 진단서), kind "09": the kinds
// of disorder ticked beside the title, the site and state of the disability beside the pure-tone audiometry table,
// the diseases and the cause, the dates with the ages then, the overall diagnosis and the grading.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose9 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose9(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kCause = 0;  // the option group of the six causes, DiagOption(0) .. (5)
    static constexpr int kSite = 1;   // the grid of the site lines and the audiometry table

    // The captions of the screen's ticks and options, which the print and the field map's labels repeat.
    static constexpr const char16_t* kDisorders[] = {u"청    각", u"음    성", u"언    어", u"평형기능장애"};  // ticks 0 to 3, beside the title
    static constexpr const char16_t* kGraded[] = {u"청각", u"음성", u"언어", u"평형"};  // ticks 4 to 7, the grading
    static constexpr const char16_t* kCauses[] = {u"교통사고,", u"산재,", u"기타사고,", u"질병,", u"선천성,", u"기타"};  // the group kCause

private:
    static FieldMap fieldMap();
    static PrintSpec printSpec();  // FrmDiagnose9Print.cpp
};

}  // namespace qel::cert
