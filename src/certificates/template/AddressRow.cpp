/*
 * Edits the given sheet in place, and only when the marker file is there. Rows are inserted first,
 * because the row numbers used afterwards count them; borders and text follow, and cutting the
 * sheet comes last.
 */
#include "AddressRow.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/paths/DataFolder.h"

namespace qel::cert {

namespace {

void line(sheet::Sheet& s, int col, int row, sheet::Side side) { s.setBorder(col, row, {side}, sheet::BorderStyle::Thin, sheet::kWindowText); }

}  // namespace

bool addressMarkerPresent() {
    const paths::MappedPath m = paths::mapPath(kAddressMarkerFile);
    return m.ok() && QFileInfo(m.path).isFile();
}

bool addAddressRow(sheet::Sheet& sheet, const AddressRow& where, const PrintContext& context) {
    if (!addressMarkerPresent()) return false;
    if (where.inserts > 0 && where.insertBefore > 0) sheet.insertRows(where.insertBefore, where.inserts);
    if (where.frameLeft > 0) {
        // With insertBefore 10, two inserts and row 11, rows 10 and 11 get side borders; without
        // inserts only the address row does.
        const int first = where.inserts > 0 && where.insertBefore > 0 ? std::min(where.insertBefore, where.row) : where.row;
        for (int r = first; r <= where.row; ++r) {
            line(sheet, where.frameLeft, r, sheet::Side::Left);
            line(sheet, where.frameRight, r, sheet::Side::Right);
        }
    }
    const QString address = context.setup(8);
    if (where.valueCol > 0) {
        sheet.setText(where.labelCol, where.row, where.label);
        sheet.setText(where.valueCol, where.row, address);
    } else {
        sheet.setText(where.labelCol, where.row, where.label + address);
    }
    // The c > 0 test makes the default of 0 draw nothing instead of starting at column 0.
    for (int c = where.underlineFrom; c > 0 && c <= where.underlineTo; ++c) line(sheet, c, where.row, sheet::Side::Bottom);
    if (where.rowCount > 0) {
        // The row count includes inserted rows. The closing border is drawn on what is the last
        // row after the cut.
        sheet.setMaxRows(where.rowCount);
        if (where.frameLeft > 0) {
            for (int c = where.frameLeft; c <= where.frameRight; ++c) line(sheet, c, where.rowCount, sheet::Side::Bottom);
            line(sheet, where.frameLeft, where.rowCount, sheet::Side::Left);
            line(sheet, where.frameRight, where.rowCount, sheet::Side::Right);
        }
    }
    return true;
}

}  // namespace qel::cert
