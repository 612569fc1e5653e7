#pragma once
// A page of the master-data window: the window's keys call its save and delete, its tab choice calls chosen(). The
// page answers a pick through the pick globals and the window closes.
#include <QWidget>

#include <functional>

class QProgressBar;

namespace qel::sheet {
class SheetView;
}

namespace qel::pickers {

class DataPage : public QWidget {
    Q_OBJECT
public:
    // `pickKind`: the pick this page serves (1 postal code, 2 union, 3 disease, 4 fee; 0 none).
    DataPage(QProgressBar* progress, int pickKind, QWidget* parent = nullptr)
        : QWidget(parent), progress_(progress), pickKind_(pickKind) {}
    virtual void save() {}          // Ins
    virtual void remove() {}        // F12
    virtual void chosen() {}        // the page's tab was chosen
    virtual void focusForPick() {}  // opened in a pick mode on this page

Q_SIGNALS:
    // The page answered a pick: the window closes.
    void picked();

protected:
    // Whether a pick from this page answers the caller: in every pick mode, except that the disease picker takes
    // no row of another page (a postal code or a fee is no disease).
    bool answersPick() const;
    // Answers the pick and closes the window.
    void answer(const QString& code, const QString& name);

    // What the result grid's clicks and keys do; each gets the row (the active row for Enter). A right-click acts
    // as a click where `rightClick` is set.
    struct ResultActions {
        std::function<void(int)> click, doubleClick, enter;
        bool rightClick = false;
    };
    void bindResults(sheet::SheetView* view, const ResultActions& actions);

    // The progress bar following a search.
    void showProgress(int value, int maximum);

    QProgressBar* progress_;

private:
    int pickKind_;
};

}  // namespace qel::pickers
