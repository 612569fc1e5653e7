#pragma once
// Makers of the rows of a kind's control table: a box with the caption panel beside it, an option button of a
// group, a tick, a fixed label, a button, a grid. Twips, in the control's place (the window by default).
#include <QStringList>

#include "FieldMap.h"
#include "KindControls.h"
#include "KindFlows.h"
#include "PrintCells.h"

namespace qel::cert {

// A text, masked or date box (by its Ref) with its caption panel; a mask for a masked box.
ControlSpec box(Ref ref, QRect rect, const QString& label = {}, QRect labelRect = {}, const QString& mask = {});
// Option button `index` of option group `group`.
ControlSpec optionButton(int index, int group, QRect rect, const QString& caption);
// Tick `index`, unticked by a new sheet unless told otherwise.
ControlSpec tick(int index, QRect rect, const QString& caption, NewSheet atNewSheet = {});
// A fixed caption (`DiagPanel(index)`); its text breaks into lines where it must.
ControlSpec fixedLabel(int index, QRect rect, const QString& caption, Bevel bevel = Bevel::Raised,
                       Qt::Alignment align = Qt::AlignCenter);
// Button `index` of the body (`DiagCom(index)`).
ControlSpec button(int index, QRect rect, const QString& caption);
// A flat caption of a form's running text (`DiagPanel(index)`), left-aligned unless told otherwise.
ControlSpec flatLabel(int index, QRect rect, const QString& caption, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Grid `index` of `cols` × `rows` with its column widths and its caption panel.
ControlSpec gridControl(int index, GridRole role, QRect rect, int cols, int rows, std::vector<double> widths,
                        const QString& label = {}, QRect labelRect = {});
// The control placed in the header or the footer panel.
ControlSpec placed(ControlSpec c, Place place);

// Option buttons `first`, `first + 1`, ... of `group` side by side from (x, y), each as wide as its caption (the
// round mark and the caption's characters as the code page counts them) and `gap` apart; `endX`, when given,
// receives where the row ends.
std::vector<ControlSpec> optionRow(int first, int group, int x, int y, const QStringList& captions, int height = 285,
                                   int gap = 60, int* endX = nullptr);
// The captions of the buttons first..last of a kind whose captions `captionOf` gives by index.
QStringList captionRange(QString (*captionOf)(int), int first, int last);
// The rows of a form's body one below the other, from 1: each `pitch` twips below the one before, a box `height` high.
struct BodyRows {
    int top, pitch, height;
    constexpr int y(int n) const { return top + pitch * (n - 1); }            // the top of row n
    constexpr int span(int n) const { return pitch * n - (pitch - height); }  // the height of n rows together
};
// The captions of a form's items: fixed labels `DiagPanel(first)`, `(first + 1)`, ... in the order they are made,
// each over body rows n to n + rowCount - 1 from x, `width` wide (none given: the form's own width).
class ItemCaptions {
public:
    ItemCaptions(BodyRows rows, int first, int width) : rows_(rows), next_(first), width_(width) {}
    ControlSpec operator()(const QString& text, int n, int rowCount = 1, int x = 0, int width = 0);

private:
    BodyRows rows_;
    int next_, width_;
};
// Appends the rows `more` to a table.
void append(std::vector<ControlSpec>& into, std::vector<ControlSpec> more);
// Line `index` of the clinic block: a sunken panel in the footer with its caption (setup codes "{n}").
ClinicLine clinicLine(int index, const char16_t* caption, QRect rect);

// The field map of an option group coded by its buttons' own indices, first..last (Conv::OptionIndex).
FieldMapEntry optionIndexField(const char* field, int group, int first, int last, const char16_t* label);
// The field map of a disease grid's first `rows` rows (six at most): the codes of column 1 in `tt3` to `tt8`, the
// names of column 2 in `tt13` to `tt18`.
std::vector<FieldMapEntry> diseaseFields(int grid, int rows = 6);
// The field map of `count` lines of a grid's column from line `first`: fields `tt<field>`, `tt<field + 1>`, ...,
// the user's names "`label` n줄".
std::vector<FieldMapEntry> lineFields(int grid, int col, int first, int count, int field, const char16_t* label);

// The field map of the common patient block: the age `tt1` (`Diagmask(3)`), the name `tt2` (`DiagText(0)`), the
// chart number `tt10`, both address lines `tt11`, `tt12` (`DiagText(2)`, `(3)`), the phone `tt36` (`DiagText(4)`),
// the registration number `tt39` (`Diagmask(2)`), the issue date `tt43` (`DiagCombo(3)`), the birth date `tt44`
// (`Diagmask(4)`) and the sex `tt45` (`DiagText(1)`); the name's and the number's labels as the kind names them.
std::vector<FieldMapEntry> patientBlockFields(const char16_t* nameLabel = u"환자의 성명", const char16_t* numberLabel = u"주민등록번호");

// The patient block as the common print layouts have it: the chart number (3,3), the number (3,4), the registration
// number (7,4), the name (3,6), the sex (5,6), the birth date (7,6), "만 " & age & "세" (9,6), both address lines
// (3,7) and the phone (9,7), from the common patient block's boxes.
std::vector<PrintCell> patientBlockCells();

// A focus step's action: the union (insurer or agency) of the code in box `code` looked up and its name written into
// box `name`; an empty code looks nothing up, a code the table lacks leaves the name as it is, a failed read is told.
std::function<void(Diag_Form&)> unionNameInto(Ref code, Ref name);

}  // namespace qel::cert
