#pragma once
// What a certificate kind brings to the screen frame: its code, captions and size, its body controls with their
// places, its focus order, its field map onto the certificate table (FieldMap.h: the controls, the conversions,
// the codec) and its print cells. The frame reads these tables with one engine; a kind overrides the frame's
// operations only where it departs.
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

#include "FieldMap.h"

namespace qel::cert {

class Diag_Form;

// One control of the body: its place and size in twips, its label (a 3-D panel) and what it needs.
struct ControlSpec {
    Ref ref;
    QRect rect;            // twips, in the window
    QString label;         // empty: no label of its own
    QRect labelRect;       // twips
    QString mask;          // a masked box's mask
    QString caption;       // an option button's caption
    int group = 0;         // an option button's group
    int cols = 0, rows = 0;           // a grid's size
    std::vector<double> colWidths;    // a grid's column widths (the sheet's units)
    std::vector<int> latinCols;       // a grid's columns typed in Latin letters (codes): no Hangul input there
};

// A cell of the print sheet and what goes into it.
struct PrintCell {
    int col, row;
    std::function<QString(const Diag_Form&)> value;
};

// Shapes a value into a picture ('#' and '&' take its characters in order, everything else stands as it is):
// "20260001" in "####-####" gives "2026-0001". An empty value gives an empty text.
QString shapeText(const QString& value, const QString& picture);

// Where Enter (and Down in a text box) goes from a control of the body.
struct FocusStep {
    Ref from;
    Ref to;  // a Ref of index -1 means: stay
};

struct KindSpec {
    QString sw;                // "02"
    QString caption;           // the window's caption
    QString formTitle;         // the header's caption: the printed form's title
    int widthTwips = 15270, heightTwips = 11115;
    QString footerCaption;     // above the issue date
    Ref issueDate = Ref::date(3);
    QRect issueDateRect;       // twips, in the footer
    QString printQuestion, printTitle;
    std::vector<ControlSpec> controls;
    std::vector<FocusStep> focus;
    std::vector<FieldMapEntry> fields;
    std::vector<PrintCell> printCells;
    // the new sheet's defaults of the option groups: group, position (-1 none)
    std::vector<std::pair<int, int>> optionDefaults;
    // the patient block's boxes
    Ref nameBox = Ref::text(0), sexBox = Ref::text(1), addr1Box = Ref::text(2), addr2Box = Ref::text(3), phoneBox = Ref::text(4);
    Ref ageBox = Ref::mask(3), birthBox = Ref::mask(4);
    Ref birthCalendar = Ref::date(0);  // the calendar over the birth box (index -1: none)
    bool hasDiseaseGrid = true;
    Ref firstField = Ref::cell(0, 1, 1);   // where the chart-number Enter and the reload leave the focus
    Ref phraseGrid = Ref::cell(1, 0, 1);   // the text-lines grid and its input column for picked phrases
};

}  // namespace qel::cert
