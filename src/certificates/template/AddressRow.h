#pragma once
// The clinic's address line that some prints add while the marker file "C:\Qel\diag.ini" exists (its content is
// never read): a print-time edit of a sheet, for a kind's preparePrint. Qt Core only.
#include <QString>

#include "PrintCells.h"
#include "platform/sheet/Sheet.h"

namespace qel::cert {

inline const QString kAddressMarkerFile = QStringLiteral("C:\\Qel\\diag.ini");

// Whether the marker file exists in the data folder.
bool addressMarkerPresent();

// Where the address line goes and what the sheet does to make room for it. Lines are solid, in the colour of
// window text.
struct AddressRow {
    int row = 0;       // the address line's row, once rows are inserted
    int labelCol = 0;  // the label, and setup code 8 after it unless valueCol is given
    int valueCol = 0;  // setup code 8 in a cell of its own (0: after the label)
    QString label = QStringLiteral("주    소 : ");
    int insertBefore = 0, inserts = 0;  // blank rows inserted before that row (0: none)
    // The form's frame carried down: a left border on frameLeft and a right border on frameRight over the inserted
    // rows and the address row (0: no frame).
    int frameLeft = 0, frameRight = 0;
    // The sheet cut back to this many rows (0: as it stands); with a frame its last row closes it (a bottom border
    // from frameLeft to frameRight and both sides).
    int rowCount = 0;
    int underlineFrom = 0, underlineTo = 0;  // a line under the address row over these columns (0: none)
};

// When the marker file exists: the clinic's address (setup code 8) put on the sheet as `where` says; true when it
// was added. Run on a fresh copy of the design, every print gives the same page.
bool addAddressRow(sheet::Sheet& sheet, const AddressRow& where, const PrintContext& context);

}  // namespace qel::cert
