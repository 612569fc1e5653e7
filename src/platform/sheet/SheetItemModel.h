#pragma once
// The grid model seen by a Qt view: rows and columns of data from 1, the heading row and column as headers.
#include <QAbstractTableModel>

#include "platform/sheet/Sheet.h"

namespace qel::sheet {

class SheetItemModel : public QAbstractTableModel, private SheetObserver {
    Q_OBJECT
public:
    explicit SheetItemModel(Sheet& sheet, QObject* parent = nullptr);
    ~SheetItemModel() override;

    Sheet& sheet() { return *sheet_; }
    bool hasSheet() const { return sheet_ != nullptr; }  // false once the sheet is destroyed
    static int colOf(const QModelIndex& i) { return i.column() + 1; }
    static int rowOf(const QModelIndex& i) { return i.row() + 1; }
    QModelIndex indexOf(int col, int row) const { return index(row - 1, col - 1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A user's edit: the text goes into the sheet and cellEdited tells the view.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Brings the views up to the sheet's design at once (normally done when events next run).
    void resetNow();

Q_SIGNALS:
    void cellEdited(int col, int row);
    void designChanged();
    void activeCellMoved();

private:
    void cellsChanged(int col1, int row1, int col2, int row2) override;
    void structureChanged() override;
    void rowsAppended() override;
    void activeCellChanged() override;
    void sheetDestroyed() override;
    QVariant cellData(int col, int row, int role) const;

    Sheet* sheet_;
    bool resetPending_ = false;
    // The rows the views were last told of, and whether rows appended since are all that changed: then the views
    // are told of the new rows instead of being reset, and a cell being edited stays open.
    int toldRows_ = 0;
    bool onlyAppended_ = true;
};

// Pixels of the sheet's units on screen (15 twips a pixel).
int colWidthPixels(double width);
int rowHeightPixels(double height);

}  // namespace qel::sheet
