#pragma once
// The death certificate (사망진단서), kind "04"; its tick "사체검안서" makes it a post-mortem examination
// certificate (only the printed title changes).
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose4 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose4(QWidget* parent = nullptr);
    static KindSpec kindSpec();
    static PrintSpec printSpec();  // FrmDiagnose4Print.cpp

    // The caption of option button `index` (0 to 33), as the screen shows it and the print writes it.
    static QString optionCaption(int index);

    // The option groups, each by its first button's index and its last.
    struct Group {
        int group, first, last;
    };
    static constexpr Group kPlace{0, 0, 6}, kKind{1, 7, 9}, kCause{2, 10, 16}, kAccident{3, 17, 23}, kAccidentPlace{4, 24, 31},
        kSituation{5, 32, 33};
    // The ticks: 사체검안서, the onset unknown, the accident time unknown, the death time estimated.
    static constexpr int kAutopsy = 1, kOnsetUnknown = 2, kAccidentUnknown = 3, kEstimated = 4;
    QCheckBox* Check1() const { return DiagCheck(kAutopsy); }
    QCheckBox* Check2() const { return DiagCheck(kOnsetUnknown); }
    QCheckBox* Check3() const { return DiagCheck(kAccidentUnknown); }
    QCheckBox* Check4() const { return DiagCheck(kEstimated); }
    static constexpr int kAccidentDate = 7;  // the date box of the accident's date
    ui::DateBox* RequestCombo(int i) const { return DiagCombo(i); }
};

}  // namespace qel::cert
