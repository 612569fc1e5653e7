#pragma once
// The disease search row of the disease page and the disease-collection page: the tick "복합조건", the code, own
// code, Korean and English name boxes, and on the disease page the department list. Enter in a box with a text
// searches by that box, a new choice in the list by the department.
#include <functional>

#include "DiseaseDictionary.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace qel::pickers {

class PageKeys;

struct DiseaseSearchRow {
    // Builds the row on `page` from (4, y).
    DiseaseSearchRow(QWidget* page, PageKeys* keys, int y, bool withDepartment, const std::function<void(DiseaseTrigger)>& search);

    DiseaseSearch values() const;

    QCheckBox* composite;
    QLineEdit *code, *myCode, *korean, *english;
    QComboBox* department = nullptr;
};

}  // namespace qel::pickers
