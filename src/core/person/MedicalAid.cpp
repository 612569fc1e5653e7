/*
 * Maps a patient class text to a medical-aid class: "3" gives outpatient grade 2, "8" inpatient
 * grade 1, "6" none.
 */
#include "core/person/MedicalAid.h"

#include "platform/text/VbText.h"

namespace qel {

MedicalAidClass medicalAidClass(const QString& gb1) {
    bool number = false;
    const int c = text::trimBlanks(gb1).toInt(&number);
    if (!number) return {};
    if (c >= 2 && c <= 5) return {true, false, c == 2 ? 1 : 2};
    if (c >= 8 && c <= 11) return {true, true, c == 8 ? 1 : 2};
    return {};
}

}  // namespace qel
