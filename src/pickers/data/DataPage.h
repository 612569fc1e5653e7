#pragma once
// A page of the master-data window: the window's keys call its save and delete, its tab choice calls chosen(). The
// page answers a pick through the pick globals and the window closes.
#include <QWidget>

#include <functional>

#include "core/store/RecordStore.h"

class QProgressBar;

namespace qel::sheet {
class SheetView;
}
namespace qel::ui {
class CommandButton;
class Panel3D;
}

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
    // Whether a pick from this page answers the caller: in every pick mode, whichever pick the window was opened
    // for (a postal, union or fee row answers the disease picker too).
    bool answersPick() const;
    // Answers the pick and closes the window.
    void answer(const QString& code, const QString& name);

    // What the result grid's clicks and keys do; each gets the row (the active row for Enter). A right-click acts
    // as a click where `rightClick` is set.
    struct ResultActions {
        std::function<void(int)> click{}, doubleClick{}, enter{};
        bool rightClick = false;
    };
    void bindResults(sheet::SheetView* view, const ResultActions& actions);

    // The progress bar, for a search to follow.
    std::function<void(int, int)> progressBar();
    // After a search into the grid of `view`: a failure is shown; the grid shows its active cell and gets the focus.
    void showFound(sheet::SheetView* view, const db::DbError& e);

    // The editor's status panel at (x, y) and under it its buttons "저장(Ins)" and "삭제(F12)", which save and remove.
    void addEditorFrame(int x, int y, int width);
    QString status() const;
    void setStatus(const QString& status);
    // The status a look-up of the editor's code gives: "수정" and true when found, "신규" when not; a failed read is
    // shown and changes nothing.
    bool lookedUp(const ReadResult& read);
    // After a save or a delete: a failure (a number above 0) shows `failure` (the check line), after the database's
    // message where the page tells that too (`told`: the failure, core/store/WriteFailure.h); success gives `codeBox`
    // the focus.
    void afterWrite(int result, const QString& failure, QWidget* codeBox, const db::DbError* told = nullptr);

    ui::CommandButton* save_ = nullptr;
    ui::CommandButton* delete_ = nullptr;

private:
    QProgressBar* progress_;
    ui::Panel3D* status_ = nullptr;
};

}  // namespace qel::pickers
