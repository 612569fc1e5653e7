/*
 * Merges formats layer by layer: starting from defaultSheetFormat, each apply copies just the
 * fields its argument sets, so the layer applied last wins.
 */
#include "platform/sheet/CellFormat.h"

namespace qel::sheet {

void CellFormat::apply(const CellFormat& o) {
    if (o.fore != kDefaultColour) fore = o.fore;
    if (o.back != kDefaultColour) back = o.back;
    if (!o.fontName.isEmpty()) fontName = o.fontName;
    if (o.fontSize > 0) fontSize = o.fontSize;
    // Zero counts as set: 0 over 1 turns bold off, while -1 leaves it on.
    if (o.bold >= 0) bold = o.bold;
    if (o.italic >= 0) italic = o.italic;
    if (o.underline >= 0) underline = o.underline;
    if (o.wrap >= 0) wrap = o.wrap;
    if (o.hAlign != HAlign::Inherit) hAlign = o.hAlign;
    if (o.vAlign != VAlign::Inherit) vAlign = o.vAlign;
    if (o.indent >= 0) indent = o.indent;
    if (o.type != CellType::Inherit) type = o.type;
    if (o.maxLength >= 0) maxLength = o.maxLength;
    if (o.maxChars >= 0) maxChars = o.maxChars;
    if (o.locked >= 0) locked = o.locked;
    if (o.latinInput >= 0) latinInput = o.latinInput;
    // An empty list means inherit, so a later layer can replace the items but not remove them; the
    // same holds for the mask.
    if (!o.items.isEmpty()) items = o.items;
    if (o.comboEditable >= 0) comboEditable = o.comboEditable;
    if (!o.mask.isEmpty()) mask = o.mask;
    // Style and colour merge separately on each side, so a layer can recolour an edge and keep its
    // style.
    for (size_t i = 0; i < 4; ++i) {
        if (o.border[i] != BorderStyle::Inherit) border[i] = o.border[i];
        if (o.borderColour[i] != kDefaultColour) borderColour[i] = o.borderColour[i];
    }
}

// A field set to an ordinary default, such as bold 0, makes the format not empty.
bool CellFormat::isEmpty() const { return *this == CellFormat{}; }

CellFormat defaultSheetFormat() {
    CellFormat f;
    f.fore = kWindowText;
    f.back = kWindowBackground;
    f.fontName = QStringLiteral("NanumGothic");
    f.fontSize = 9;
    f.bold = f.italic = f.underline = f.wrap = 0;
    f.hAlign = HAlign::General;
    f.vAlign = VAlign::Center;
    f.indent = 0;
    f.type = CellType::Edit;
    f.maxLength = 0;
    f.maxChars = 0;
    f.locked = 0;
    f.latinInput = 0;
    f.comboEditable = 0;
    f.border.fill(BorderStyle::None);
    f.borderColour.fill(kWindowText);
    return f;
}

}  // namespace qel::sheet
