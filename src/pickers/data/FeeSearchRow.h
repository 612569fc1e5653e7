#pragma once
// The search row the three fee pages share: the tick "복합조건", the code, insurance code, Korean and English name
// boxes, the class (list A) and kind (list D) lists, and on two pages the tick of own fees only. Enter in a box with
// a text starts modes 1 to 4 of Search_Fees, a new choice in the lists modes 5 and 6.
#include <QString>

#include <functional>

#include "FeeSearch.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace qel::pickers {

class PageKeys;

struct FeeSearchRow {
    // Builds the row on `page` from (4, y); `ownCaption` names the own-fees tick (ticked at first), none when empty.
    FeeSearchRow(QWidget* page, PageKeys* keys, int y, const QString& ownCaption, const std::function<void(int mode)>& search);

    // The row's boxes, lists and ticks as a search takes them.
    FeeSearch values() const;

    QCheckBox* composite;
    QLineEdit *code, *insuranceCode, *korean, *english;
    QComboBox *feeClass, *kind;
    QCheckBox* ownOnly = nullptr;
};

}  // namespace qel::pickers
