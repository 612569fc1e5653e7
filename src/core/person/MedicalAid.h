#pragma once
// The medical-aid classes among the patient classes (`Gb1` of the patient register and of a visit): 2 to 5 the
// medical-aid classes of outpatient care (2 the first grade, 3 the second, 4 and 5 the second grade's disabled
// patients), 8 to 11 the same four for inpatient care. Every other class is no medical-aid class.
#include <QString>

namespace qel {

struct MedicalAidClass {
    bool beneficiary = false;  // a medical-aid class at all
    bool inpatient = false;    // of inpatient care ("1.입원"); else outpatient ("2.외래")
    int grade = 0;             // 1 ("1종") or 2 ("2종"); 0 for no medical-aid class
};

// The class a stored `Gb1` text names (blanks around it allowed); a blank or any text that is no whole number is no
// medical-aid class.
MedicalAidClass medicalAidClass(const QString& gb1);

}  // namespace qel
