#pragma once
// The grid on screen: a table view over a sheet, with the original control's events. Click and DblClick report
// the heading row as row 0; Change reports only what the user edited; KeyDown comes before the grid's own
// handling of a key (a handler may consume it), also when Enter ends an edit.
#include <QPointer>
#include <QTableView>

#include <memory>

#include "platform/sheet/Sheet.h"

namespace qel::sheet {

class SheetItemModel;

class SheetView : public QTableView {
    Q_OBJECT
public:
    explicit SheetView(Sheet& sheet, QWidget* parent = nullptr);
    ~SheetView() override;

    Sheet& sheet() { return sheet_; }
    SheetItemModel* sheetModel() const { return model_; }

    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Opens the editor on the active cell (the original's edit mode); false when the cell cannot be edited.
    bool startEdit();
    // Makes the active cell visible and current (scrolls the least needed).
    void showActiveCell();
    // Stores an edit still open in a cell and closes its editor (before a command reads the sheet).
    void finishEdit();
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // A grid that is read-only while it does not have the focus and editable (as its mode allows) while it has it.
    void setReadOnlyWithoutFocus(bool on);

Q_SIGNALS:
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    // A right-click on a cell (the active cell moves there first).
    void cellRightClicked(int col, int row);
    void cellChanged(int col, int row);
    void leaveCell(int col, int row, int newCol, int newRow);
    // `consumed` set to true keeps the key from the grid.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool* consumed);
    // The editor of a cell with a byte limit refused typing (ui::TypingLimit), or takes typing again.
    void typingRefused(int col, int row);
    void typingFreed(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyDesign();
    void applyEditTriggers();
    bool editableNow() const;
    void followActiveCell();
    void applyInputMode();  // Hangul or Latin typing, as the active cell takes it
    // Runs the sheet's KeyDown and then its Enter action; true when the key was handled.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Down and Up that ended an edit move the cursor as they would have without the editor.
    void moveAfterEdit(int key);
    // A syllable the input method still composes in the cell being edited goes into that cell's editor.
    void commitComposition();
    // An editor opened by the input method, with the focus still on the view.
    bool startEditKeepingFocus();
    bool editorAwaitsFocus() const;
    friend class SheetDelegate;

    Sheet& sheet_;
    SheetItemModel* model_;
    bool syncing_ = false;
    bool keepFocus_ = false;  // the editor being opened leaves the focus with the view
    bool readOnlyWithoutFocus_ = false;
    QPointer<QWidget> editor_;
};

}  // namespace qel::sheet
