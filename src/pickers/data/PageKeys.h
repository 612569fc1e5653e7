#pragma once
// The keys and entries of a master-data page's boxes: search boxes that search on Enter, the editor's order that
// Enter, Down and Up move through, and what entering a box does. Entering means the user (or the page) moving the
// focus there, not the window or a popup giving it back.
#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QLineEdit;
class QWidget;

namespace qel::pickers {

class PageKeys : public QObject {
    Q_OBJECT
public:
    explicit PageKeys(QObject* parent) : QObject(parent) {}

    enum class Moves { EnterAndDown, EnterOnly };

    // Enter in the box searches when its trimmed text is not empty; entering it selects its trimmed text.
    void searchBox(QLineEdit* box, std::function<void()> search);
    // Entering the widget runs `entered`.
    void onEntry(QWidget* w, std::function<void()> entered);
    // Entering the box selects its trimmed text.
    void selectOnEntry(QLineEdit* box);
    // Enter in the widget runs `action` before the focus moves on.
    void onEnter(QWidget* w, std::function<void()> action);
    // Enter (and Down unless `moves` says Enter only) in `from` moves to `next`; Up moves to `back` when given.
    void step(QWidget* from, QWidget* next, QWidget* back = nullptr, Moves moves = Moves::EnterAndDown);
    // Each widget of `order` steps to the next one, and Up goes back to the one before it; the first widget and
    // the lists (whose own Up chooses an entry) take no Up.
    void chain(const std::vector<QWidget*>& order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        std::function<void()> search, entered, enter;
        QWidget* next = nullptr;
        QWidget* back = nullptr;
        Moves moves = Moves::EnterAndDown;
    };
    Box& box(QWidget* w);
    std::map<QObject*, Box> boxes_;
};

// Selects the trimmed text of a box (leading and trailing blanks stay unselected where they trail).
void selectTrimmed(QLineEdit* box);

}  // namespace qel::pickers
