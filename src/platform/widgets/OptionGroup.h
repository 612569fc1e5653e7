#pragma once
// Option buttons in a group where one or none is chosen (the original's groups start with none).
#include <QButtonGroup>
#include <QRadioButton>

#include <vector>

namespace qel::ui {

class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject* parent = nullptr);

    void add(QRadioButton* b);
    QRadioButton* button(int i) const { return buttons_[static_cast<size_t>(i)]; }
    int count() const { return static_cast<int>(buttons_.size()); }

    // The chosen button's position (0-based), -1 when none is.
    int chosen() const;
    // Chooses a position; -1 (or any position not in the group) clears every button.
    void choose(int position);
    void clear() { choose(-1); }

    // A pair stored in one integer: 1 the first, 2 the second, 0 neither.
    int pairValue() const { return chosen() + 1; }
    void setPairValue(int v) { choose(v == 1 || v == 2 ? v - 1 : -1); }

Q_SIGNALS:
    void clicked(int position);

private:
    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
};

}  // namespace qel::ui
