#pragma once
// A list whose stored value is the position of the chosen entry, not the number printed in it. A stored position the
// list has no entry for is kept, shown as its number, and given back until the user chooses an entry: a save never
// writes 0 over a value the list cannot show.
#include <QComboBox>
#include <QStringList>

#include <initializer_list>

namespace qel::pickers {

// A fixed list of entries, written as UTF-16 literals.
QStringList listOf(std::initializer_list<const char16_t*> entries);

class PositionList : public QComboBox {
    Q_OBJECT
public:
    explicit PositionList(const QStringList& entries, QWidget* parent = nullptr);

    // Shows a stored position.
    void setPosition(int stored);
    // The chosen entry's position, or the stored one kept (0 when there is neither).
    int position() const;

private:
    int kept_ = 0;
};

}  // namespace qel::pickers
