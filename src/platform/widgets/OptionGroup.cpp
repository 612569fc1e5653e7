/*
 * Keeps radio buttons in the order they were added, with their position as the group id, so a
 * user's click is passed on as that position.
 */
#include "platform/widgets/OptionGroup.h"

namespace qel::ui {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &OptionGroup::clicked);
}

void OptionGroup::add(QRadioButton* b) {
    group_.addButton(b, static_cast<int>(buttons_.size()));
    buttons_.push_back(b);
}

int OptionGroup::chosen() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void OptionGroup::choose(int position) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the states are set.
    group_.setExclusive(false);
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(static_cast<int>(i) == position);
    group_.setExclusive(true);
}

}  // namespace qel::ui
