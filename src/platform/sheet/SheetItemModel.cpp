/*
 * Presents a sheet to Qt views as a table model and passes the sheet's changes on to them. Reads
 * and edits go straight to the sheet, with Qt's zero-based indexes shifted to sheet coordinates,
 * where row 0 and column 0 are the headings. In the other direction the sheet calls the observer
 * methods: content changes are signalled at once, while size and structure changes are gathered
 * behind a pending flag and handled in one later pass. The sheet may be destroyed before the
 * model, which then reports an empty table.
 */
#include "platform/sheet/SheetItemModel.h"

#include "platform/print/CellLook.h"
#include "platform/print/Colours.h"

namespace qel::sheet {

// Both round to the nearest pixel by adding 0.5 before truncating: a width of 8.5 gives 59.5 and
// so 60 pixels, a height of 12.75 gives 17.
int colWidthPixels(double width) { return static_cast<int>(width * 105.0 / 15.0 + 0.5); }
int rowHeightPixels(double height) { return static_cast<int>(height * 20.0 / 15.0 + 0.5); }

SheetItemModel::SheetItemModel(Sheet& sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(&sheet) {
    sheet_->addObserver(this);
    toldRows_ = sheet_->maxRows();
}

SheetItemModel::~SheetItemModel() {
    // The pointer is null when the sheet went first, and then there is nothing left to unregister
    // from.
    if (sheet_) sheet_->removeObserver(this);
}

void SheetItemModel::sheetDestroyed() {
    beginResetModel();
    sheet_ = nullptr;
    toldRows_ = 0;
    endResetModel();
}

int SheetItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !sheet_ ? 0 : sheet_->maxRows(); }
int SheetItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || !sheet_ ? 0 : sheet_->maxCols(); }

QVariant SheetItemModel::cellData(int col, int row, int role) const {
    if (!sheet_) return {};
    const CellFormat f = sheet_->effective(col, row);
    switch (role) {
        case Qt::DisplayRole:
            // A Check cell shows its box through CheckStateRole, so its stored text is kept off
            // the screen but still answers EditRole.
            return f.type == CellType::Check ? QVariant() : QVariant(sheet_->text(col, row));
        case Qt::EditRole:
            return sheet_->text(col, row);
        case Qt::ForegroundRole:
            return print::toQColor(f.fore);
        case Qt::BackgroundRole:
            return print::toQColor(f.back);
        case Qt::FontRole:
            return print::fontOf(f);
        case Qt::TextAlignmentRole:
            return print::alignmentOf(f, sheet_->text(col, row)).toInt();
        case Qt::CheckStateRole:
            // An empty answer keeps the view from drawing a check box in cells of other types.
            if (f.type != CellType::Check) return {};
            return sheet_->value(col, row) != 0 ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

QVariant SheetItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    return cellData(colOf(index), rowOf(index), role);
}

QVariant SheetItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sheet_) return {};
    // Horizontal section 2 is the heading at column 3, row 0; vertical section 2 is the one at
    // column 0, row 3.
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    if (role == Qt::DisplayRole) {
        const QString t = sheet_->text(col, row);
        // an empty heading shows the number of its column or row, as the original control did
        return t.isEmpty() ? QString::number(section + 1) : t;
    }
    if (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::TextAlignmentRole) return cellData(col, row, role);
    return {};
}

Qt::ItemFlags SheetItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !sheet_) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CellFormat f = sheet_->effective(colOf(index), rowOf(index));
    const OperationMode mode = sheet_->operationMode();
    const bool editable = (mode == OperationMode::Normal || mode == OperationMode::RowMode) && f.locked <= 0 &&
                          f.type != CellType::Static;
    if (editable) fl |= f.type == CellType::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

bool SheetItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !sheet_) return false;
    const int col = colOf(index);
    const int row = rowOf(index);
    QString text;
    // Only a full check stores "1"; a partial check counts as unchecked.
    if (role == Qt::CheckStateRole) text = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    else if (role == Qt::EditRole) text = value.toString();
    else return false;
    // Asked again here because setData can be called without the view having looked at the flags.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    if (!sheet_->setText(col, row, text)) return false;  // the sheet shrank under the view
    Q_EMIT cellEdited(col, row);
    return true;
}

void SheetItemModel::cellsChanged(int col1, int row1, int col2, int row2) {
    // A range may span headings and data, so it is split. Columns 0 to 3 with rows 0 to 2 report
    // horizontal sections 0 to 2, vertical sections 0 to 1, then the cells from column 1, row 1 to
    // column 3, row 2.
    if (row1 == 0 || col1 == 0) {
        if (row1 == 0) Q_EMIT headerDataChanged(Qt::Horizontal, std::max(0, col1 - 1), std::max(0, col2 - 1));
        if (col1 == 0) Q_EMIT headerDataChanged(Qt::Vertical, std::max(0, row1 - 1), std::max(0, row2 - 1));
    }
    const int r1 = std::max(1, row1);
    const int c1 = std::max(1, col1);
    if (r1 <= row2 && c1 <= col2 && row2 >= 1 && col2 >= 1) Q_EMIT dataChanged(indexOf(c1, r1), indexOf(col2, row2));
}

void SheetItemModel::structureChanged() {
    // Cleared even when a pass is already queued, so one structural change among many appends
    // turns that pass into a full reset.
    onlyAppended_ = false;
    rowsAppended();
}

void SheetItemModel::rowsAppended() {
    // Many size changes come in a row (a list grows row by row): the views are reset once, when the program
    // next lets events run. Until then every index the view asks for is answered within the sheet's bounds.
    if (resetPending_) return;
    resetPending_ = true;
    QMetaObject::invokeMethod(this, &SheetItemModel::resetNow, Qt::QueuedConnection);
}

void SheetItemModel::resetNow() {
    // A direct call does the pending work early; the queued call then finds the flag cleared and
    // does nothing.
    if (!resetPending_) return;
    resetPending_ = false;
    const int rows = sheet_ ? sheet_->maxRows() : 0;
    if (onlyAppended_ && rows > toldRows_) {
        // Qt takes zero-based, inclusive bounds: growing from 10 to 13 rows announces rows 10 to
        // 12.
        beginInsertRows({}, toldRows_, rows - 1);
        toldRows_ = rows;
        endInsertRows();
    } else {
        beginResetModel();
        toldRows_ = rows;
        endResetModel();
    }
    onlyAppended_ = true;
    // Comes after the views know the new row count, because SheetView answers by setting sizes and
    // spans section by section.
    Q_EMIT designChanged();
}

void SheetItemModel::activeCellChanged() { Q_EMIT activeCellMoved(); }

}  // namespace qel::sheet
