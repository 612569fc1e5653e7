/*
 * Builds the row of search controls on a page and reports which of them started a search. The four
 * text boxes go through PageKeys and the department list through its change signal, and both end
 * in the same callback. The page then calls values() for a snapshot of all the controls.
 */
#include "DiseaseSearchRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "PageKeys.h"
#include "PageLayout.h"

namespace qel::pickers {

DiseaseSearchRow::DiseaseSearchRow(QWidget* page, PageKeys* keys, int y, bool withDepartment,
                                   const std::function<void(DiseaseTrigger)>& search) {
    composite = new QCheckBox(QStringLiteral("복합조건"), page);
    composite->setGeometry(4, y + 24, 80, 24);
    code = labelledBox(page, QStringLiteral("병명코드"), 88, y, 90);
    myCode = labelledBox(page, QStringLiteral("자기코드"), 182, y, 90);
    korean = labelledBox(page, QStringLiteral("한글명칭"), 276, y, 170);
    english = labelledBox(page, QStringLiteral("영문명칭"), 450, y, 170);
    const std::pair<QLineEdit*, DiseaseTrigger> boxes[] = {
        {code, DiseaseTrigger::Code}, {myCode, DiseaseTrigger::MyCode}, {korean, DiseaseTrigger::Korean}, {english, DiseaseTrigger::English}};
    // Both the callback and the trigger are copied into each handler, because the reference and
    // the local array are gone once the constructor returns.
    for (const auto& [b, trigger] : boxes) keys->searchBox(b, [search, t = trigger] { search(t); });
    if (!withDepartment) return;
    department = labelled(page, QStringLiteral("진 료 과"), new QComboBox, 624, y, 130);
    department->addItems(searchDepartments());
    // Connected after the list is filled: adding the first items to an empty combo box changes its
    // current index, which would otherwise start a search during construction.
    QObject::connect(department, &QComboBox::currentIndexChanged, page, [search] { search(DiseaseTrigger::Department); });
}

DiseaseSearch DiseaseSearchRow::values() const {
    return {composite->isChecked(), code->text(), myCode->text(), korean->text(), english->text(), department ? department->currentIndex() : 0};
}

}  // namespace qel::pickers
