/*
 * Builds the controls of the fee search row and turns their state into a FeeSearch. The controls
 * know nothing of the query: they call the given callback with a mode number, and the page can
 * then ask values() for the current contents.
 */
#include "FeeSearchRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "FeeClasses.h"
#include "PageKeys.h"
#include "PageLayout.h"

namespace qel::pickers {

FeeSearchRow::FeeSearchRow(QWidget* page, PageKeys* keys, int y, const QString& ownCaption, const std::function<void(int)>& search) {
    composite = new QCheckBox(QStringLiteral("복합조건"), page);
    composite->setGeometry(4, y + 24, 80, 24);
    code = labelledBox(page, QStringLiteral("약가코드"), 88, y, 90);
    insuranceCode = labelledBox(page, QStringLiteral("보험코드"), 182, y, 100);
    korean = labelledBox(page, QStringLiteral("한글명칭"), 286, y, 150);
    english = labelledBox(page, QStringLiteral("영문명칭"), 440, y, 150);
    feeClass = labelled(page, QStringLiteral("분류"), new QComboBox, 594, y, 160);
    feeClass->addItems(feeList(FeeList::A));
    kind = labelled(page, QStringLiteral("추가"), new QComboBox, 758, y, 130);
    kind->addItems(feeList(FeeList::D));
    if (!ownCaption.isEmpty()) {
        ownOnly = new QCheckBox(ownCaption, page);
        ownOnly->setGeometry(892, y + 24, 100, 24);
        ownOnly->setChecked(true);
    }
    int mode = 0;
    // The counter gives the boxes modes 1 to 4 in the order of this list, which therefore has to
    // match the criteria order in Search_Fees.
    for (QLineEdit* b : {code, insuranceCode, korean, english}) keys->searchBox(b, [search, m = ++mode] { search(m); });
    // Connected after the lists are filled, because adding the first items changes the index and
    // would start a search during construction.
    QObject::connect(feeClass, &QComboBox::currentIndexChanged, page, [search] { search(5); });
    QObject::connect(kind, &QComboBox::currentIndexChanged, page, [search] { search(6); });
}

FeeSearch FeeSearchRow::values() const {
    // The values follow the member order of FeeSearch. Without the own-fees tick the pointer is
    // null and ownOnly is false.
    return {composite->isChecked(), code->text(), insuranceCode->text(), korean->text(), english->text(), feeClass->currentIndex(),
            kind->currentIndex(), ownOnly && ownOnly->isChecked()};
}

}  // namespace qel::pickers
