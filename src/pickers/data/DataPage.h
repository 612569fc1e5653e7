#pragma once
// A page of the master-data window: the window's keys call its save and delete, its tab choice calls chosen().
#include <QWidget>

class QProgressBar;

namespace qel::pickers {

class DataPage : public QWidget {
    Q_OBJECT
public:
    explicit DataPage(QProgressBar* progress, QWidget* parent = nullptr) : QWidget(parent), progress_(progress) {}
    virtual void save() {}          // Ins
    virtual void remove() {}        // F12
    virtual void chosen() {}        // the page's tab was chosen
    virtual void focusForPick() {}  // opened in a pick mode on this page

Q_SIGNALS:
    // The page answered a pick: the window closes.
    void picked();

protected:
    QProgressBar* progress_;
};

}  // namespace qel::pickers
