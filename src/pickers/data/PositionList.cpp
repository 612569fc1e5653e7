/*
 * Keeps a stored position apart from the combo box's index, so that a number without an entry
 * survives loading and saving.
 */
#include "PositionList.h"

namespace qel::pickers {

QStringList listOf(std::initializer_list<const char16_t*> entries) {
    QStringList l;
    for (const char16_t* e : entries) l << QString::fromUtf16(e);
    return l;
}

PositionList::PositionList(const QStringList& entries, QWidget* parent) : QComboBox(parent) { addItems(entries); }

void PositionList::setPosition(int stored) {
    if (stored >= 0 && stored < count()) {
        kept_ = 0;
        setCurrentIndex(stored);
        return;
    }
    // With 3 entries, a stored 7 leaves no entry chosen, shows "7" as placeholder and makes
    // position() return 7; choosing the second entry then gives 1.
    kept_ = stored;
    setPlaceholderText(QString::number(stored));
    setCurrentIndex(-1);
}

int PositionList::position() const { return currentIndex() >= 0 ? currentIndex() : kept_; }

}  // namespace qel::pickers
