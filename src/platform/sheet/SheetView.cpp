#include "platform/sheet/SheetView.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "platform/sheet/SheetItemModel.h"
#include "platform/widgets/InputComposition.h"
#include "platform/widgets/InputMask.h"
#include "platform/widgets/TypingLimit.h"

namespace qel::sheet {

namespace {

// The original's picture "nnnn년 99월 99일": '9' and 'n' take a digit (a blank where none is typed), every other
// character is a literal.
QString qtMask(const QString& picture) {
    return ui::qtInputMask(picture, [](QChar c) { return c == u'9' || c == u'n' ? QChar(u'0') : QChar(); }, u' ');
}

}  // namespace

namespace {
// The editor of a cell typed in Latin letters. A line edit tells the input method it takes input whenever it is
// not read-only, whatever its attribute says; asked again a moment after the editor took the focus, the input
// method would compose Hangul in the cell from then on.
class LatinLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled) return false;
        return QLineEdit::inputMethodQuery(query);
    }
};
}  // namespace

class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellFormat f = view_->sheet().effective(SheetItemModel::colOf(index), SheetItemModel::rowOf(index));
        QWidget* editor = nullptr;
        if (f.type == CellType::Combo) {
            auto* box = new QComboBox(parent);
            box->addItems(f.items);
            box->setEditable(f.comboEditable > 0);
            editor = box;
        } else {
            auto* line = f.latinInput > 0 ? new LatinLine(parent) : new QLineEdit(parent);
            line->setFrame(false);
            if (f.type == CellType::Pic && !f.mask.isEmpty()) line->setInputMask(qtMask(f.mask));
            else if (ui::TypingLimit* limit = ui::TypingLimit::attach(line, f.maxLength, f.maxChars)) {
                const int col = SheetItemModel::colOf(index), row = SheetItemModel::rowOf(index);
                connect(limit, &ui::TypingLimit::refused, view_, [v = view_, col, row] { Q_EMIT v->typingRefused(col, row); });
                connect(limit, &ui::TypingLimit::freed, view_, [v = view_, col, row] { Q_EMIT v->typingFreed(col, row); });
            }
            if (f.type == CellType::Number) line->setAlignment(Qt::AlignRight);
            editor = line;
        }
        if (f.latinInput > 0) {
            editor->setAttribute(Qt::WA_InputMethodEnabled, false);
            editor->setInputMethodHints(Qt::ImhLatinOnly);
        }
        // an editor opened by a composition leaves the focus with the view (see inputMethodEvent): a focus change
        // now would make the input method commit the half-built syllable as loose letters
        if (view_->keepFocus_) editor->setFocusProxy(view_);
        Q_UNUSED(option);
        view_->editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int i = static_cast<int>(box->findText(text));
            if (i >= 0) box->setCurrentIndex(i);
            else if (box->isEditable()) box->setEditText(text);
            else box->setCurrentIndex(-1);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor)) text = box->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor)) text = line->inputMask().isEmpty() ? line->text() : line->displayText();
        if (text != index.data(Qt::EditRole).toString()) model->setData(index, text, Qt::EditRole);
    }

protected:
    // Enter (and Down and Up in a line) end an edit: the text is stored first, then the sheet's key handler runs.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool line = qobject_cast<QLineEdit*>(object) != nullptr;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                (line && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))) {
                auto* editor = static_cast<QWidget*>(object);
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, NoHint);
                if (!view_->handleKey(key->key(), key->modifiers())) view_->moveAfterEdit(key->key());
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    SheetView* view_;
};

SheetView::SheetView(Sheet& sheet, QWidget* parent)
    : QTableView(parent), sheet_(sheet), model_(new SheetItemModel(sheet, this)) {
    setModel(model_);
    setItemDelegate(new SheetDelegate(this));
    setAttribute(Qt::WA_InputMethodEnabled, true);
    ui::InputComposition::instance();  // a syllable composed in a cell stays in that cell
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        Q_EMIT cellClicked(SheetItemModel::colOf(i), SheetItemModel::rowOf(i));
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        Q_EMIT cellDoubleClicked(SheetItemModel::colOf(i), SheetItemModel::rowOf(i));
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { Q_EMIT cellClicked(s + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) { Q_EMIT cellDoubleClicked(s + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { Q_EMIT cellClicked(0, s + 1); });
    setContextMenuPolicy(Qt::CustomContextMenu);  // the position comes in the viewport's coordinates
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = indexAt(at);
        if (i.isValid()) Q_EMIT cellRightClicked(SheetItemModel::colOf(i), SheetItemModel::rowOf(i));
    });
    connect(model_, &SheetItemModel::cellEdited, this, &SheetView::cellChanged);
    connect(model_, &SheetItemModel::designChanged, this, &SheetView::applyDesign);
    connect(model_, &SheetItemModel::activeCellMoved, this, &SheetView::followActiveCell);
    applyDesign();
}

void SheetView::commitComposition() {
    if (isEditing() && ui::InputComposition::instance().composingIn(this)) ui::InputComposition::instance().commit();
}

void SheetView::finishEdit() {
    if (!model_->hasSheet() || !isEditing() || !editor_) return;
    commitComposition();
    QWidget* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SheetView::moveAfterEdit(int key) {
    if (!model_->hasSheet()) return;
    const int row = key == Qt::Key_Down ? std::min(sheet_.activeRow() + 1, sheet_.maxRows()) : std::max(sheet_.activeRow() - 1, 1);
    if (key == Qt::Key_Down || key == Qt::Key_Up) setCurrentIndex(model_->indexOf(sheet_.activeCol(), row));
}

SheetView::~SheetView() = default;

void SheetView::applyDesign() {
    if (!model_->hasSheet()) return;
    horizontalHeader()->setVisible(sheet_.colHeadersVisible());
    verticalHeader()->setVisible(sheet_.rowHeadersVisible());
    setShowGrid(sheet_.gridShown());
    verticalHeader()->setFixedWidth(sheet_.rowHeadersVisible() ? colWidthPixels(sheet_.colWidth(0)) : 0);
    horizontalHeader()->setFixedHeight(sheet_.colHeadersVisible() ? rowHeightPixels(sheet_.rowHeight(0)) : 0);
    // The default sizes first, then only the sections that differ: after each section set on its own the header
    // counts the positions of all the others again, which grows with the square of a long sheet's rows. A header
    // that does not update meanwhile only takes the sizes, and counts the positions once, when it is shown again.
    horizontalHeader()->setDefaultSectionSize(colWidthPixels(sheet_.defaultColWidth()));
    verticalHeader()->setDefaultSectionSize(rowHeightPixels(sheet_.defaultRowHeight()));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) header->setUpdatesEnabled(false);
    for (int c = 1; c <= sheet_.maxCols(); ++c) {
        const int width = colWidthPixels(sheet_.colWidth(c));
        if (width != columnWidth(c - 1) || isColumnHidden(c - 1)) setColumnWidth(c - 1, width);
        setColumnHidden(c - 1, sheet_.colHidden(c));
    }
    for (int r = 1; r <= sheet_.maxRows(); ++r) {
        const int height = rowHeightPixels(sheet_.rowHeight(r));
        if (height != rowHeight(r - 1) || isRowHidden(r - 1)) setRowHeight(r - 1, height);
        setRowHidden(r - 1, sheet_.rowHidden(r));
    }
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) header->setUpdatesEnabled(true);
    clearSpans();
    for (const Span& s : sheet_.spans())
        if (s.row >= 1 && s.col >= 1) setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    applyEditTriggers();
    const bool rows = sheet_.operationMode() == OperationMode::SingleSelect || sheet_.operationMode() == OperationMode::RowMode;
    setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(rows || !sheet_.blockSelection() ? QAbstractItemView::SingleSelection : QAbstractItemView::ContiguousSelection);
    followActiveCell();
}

bool SheetView::editableNow() const {
    const bool modeEdits = sheet_.operationMode() == OperationMode::Normal || sheet_.operationMode() == OperationMode::RowMode;
    return modeEdits && (!readOnlyWithoutFocus_ || hasFocus() || isEditing());
}

void SheetView::applyEditTriggers() {
    setEditTriggers(editableNow() ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}

void SheetView::setReadOnlyWithoutFocus(bool on) {
    readOnlyWithoutFocus_ = on;
    if (model_->hasSheet()) applyEditTriggers();
}

void SheetView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // a cell's Latin input holds from the first key, also for the cell active since before its column was made Latin
    applyInputMode();
    if (readOnlyWithoutFocus_ && model_->hasSheet()) applyEditTriggers();
}

void SheetView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (readOnlyWithoutFocus_ && model_->hasSheet()) applyEditTriggers();
}

void SheetView::followActiveCell() {
    if (!model_->hasSheet()) return;
    const QModelIndex i = model_->indexOf(sheet_.activeCol(), sheet_.activeRow());
    if (!i.isValid() || i == currentIndex()) return;
    syncing_ = true;
    setCurrentIndex(i);
    syncing_ = false;
}

void SheetView::showActiveCell() {
    model_->resetNow();
    followActiveCell();
    scrollTo(currentIndex());
}

void SheetView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    commitComposition();  // before the cell left is stored and its editor closed
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || !model_->hasSheet()) return;
    const int col = SheetItemModel::colOf(current);
    const int row = SheetItemModel::rowOf(current);
    applyInputMode();
    if (syncing_) return;
    const int oldCol = previous.isValid() ? SheetItemModel::colOf(previous) : sheet_.activeCol();
    const int oldRow = previous.isValid() ? SheetItemModel::rowOf(previous) : sheet_.activeRow();
    sheet_.setActiveCell(col, row);
    if (previous.isValid()) Q_EMIT leaveCell(oldCol, oldRow, col, row);
}

void SheetView::applyInputMode() {
    const QModelIndex i = currentIndex();
    if (!i.isValid() || !model_->hasSheet()) return;
    const bool latin = sheet_.effective(SheetItemModel::colOf(i), SheetItemModel::rowOf(i)).latinInput > 0;
    if (testAttribute(Qt::WA_InputMethodEnabled) == latin) {
        setAttribute(Qt::WA_InputMethodEnabled, !latin);
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
}

bool SheetView::startEdit() {
    if (!model_->hasSheet() || (readOnlyWithoutFocus_ && !hasFocus())) return false;
    const QModelIndex i = model_->indexOf(sheet_.activeCol(), sheet_.activeRow());
    if (!i.isValid()) return false;
    setCurrentIndex(i);
    return QTableView::edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

bool SheetView::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!model_->hasSheet()) return false;
    bool consumed = false;
    Q_EMIT keyDown(key, modifiers, &consumed);
    if (consumed) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    int col = sheet_.activeCol();
    int row = sheet_.activeRow();
    switch (sheet_.enterAction()) {
        case EnterAction::None: return true;
        case EnterAction::Down: row = std::min(row + 1, sheet_.maxRows()); break;
        case EnterAction::Right: col = std::min(col + 1, sheet_.maxCols()); break;
        case EnterAction::NextRow:
            if (++col > sheet_.maxCols()) {
                col = 1;
                row = std::min(row + 1, sheet_.maxRows());
            }
            break;
    }
    setCurrentIndex(model_->indexOf(col, row));
    return true;
}

bool SheetView::editorAwaitsFocus() const { return isEditing() && editor_ && hasFocus(); }

void SheetView::inputMethodEvent(QInputMethodEvent* event) {
    // Hangul typed into a cell that is not being edited opens the cell's editor (the original's edit mode entered
    // on the input method's composing key) and goes there, from the first pre-edit on. The view keeps the focus
    // meanwhile: a focus change resets the input method and would commit a half-built syllable as loose letters.
    // The editor takes the focus with the first key the input method lets through (a blank, Enter, an arrow),
    // when nothing is in composition; until then the view hands it every event.
    const bool input = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    if (!editorAwaitsFocus()) {
        const bool latin = model_->hasSheet() && sheet_.effective(sheet_.activeCol(), sheet_.activeRow()).latinInput > 0;
        if (isEditing() || !input || latin || !startEditKeepingFocus()) {
            event->ignore();
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) line->clear();
    }
    QCoreApplication::sendEvent(editor_, event);
}

QVariant SheetView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // while the editor waits for the focus, the input method asks the view where the composition stands
    if (!editorAwaitsFocus()) return QTableView::inputMethodQuery(query);
    QVariant v = editor_->inputMethodQuery(query);
    const QPoint offset = editor_->mapTo(this, QPoint(0, 0));
    if (v.typeId() == QMetaType::QRect) v = v.toRect().translated(offset);
    else if (v.typeId() == QMetaType::QRectF) v = v.toRectF().translated(offset);
    else if (v.typeId() == QMetaType::QPointF) v = v.toPointF() + offset;
    return v;
}

bool SheetView::startEditKeepingFocus() {
    keepFocus_ = true;
    const bool opened = startEdit();
    keepFocus_ = false;
    if (editor_) editor_->setFocusProxy(nullptr);
    return opened && editor_;
}

namespace {
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock: return true;
        default: return false;
    }
}
}  // namespace

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (editorAwaitsFocus()) {  // a key the input method let through after a composition belongs to the editor
        // a modifier alone (the Shift of a doubled consonant) comes in the middle of a syllable: no focus change
        if (isModifierKey(event->key())) {
            event->accept();
            return;
        }
        editor_->setFocus();
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    if (handleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace qel::sheet
