/*
 * Turns a cell format into the Qt font and alignment its text is drawn with, filling in defaults
 * where the format leaves something open.
 */
#include "platform/print/CellLook.h"

#include "platform/text/VbText.h"

namespace qel::print {

using sheet::CellType;
using sheet::HAlign;
using sheet::VAlign;

QFont fontOf(const sheet::CellFormat& f) {
    QFont font(f.fontName.isEmpty() ? QStringLiteral("NanumGothic") : f.fontName);
    font.setPointSizeF(f.fontSize > 0 ? f.fontSize : 9);
    // A style counts as set only above 0; zero and negative values both leave it off.
    font.setBold(f.bold > 0);
    font.setItalic(f.italic > 0);
    font.setUnderline(f.underline > 0);
    return font;
}

QFont programFont() { return fontOf(sheet::CellFormat{}); }

Qt::Alignment alignmentOf(const sheet::CellFormat& f, const QString& text) {
    const Qt::Alignment v = f.vAlign == VAlign::Top ? Qt::AlignTop : f.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
    switch (f.hAlign) {
        case HAlign::Left: return v | Qt::AlignLeft;
        case HAlign::Center: return v | Qt::AlignHCenter;
        case HAlign::Right: return v | Qt::AlignRight;
        // General alignment goes by content too: "12" stands right even in a cell that is not of
        // number type.
        default: return v | (f.type == CellType::Number || text::isNumeric(text) ? Qt::AlignRight : Qt::AlignLeft);
    }
}

}  // namespace qel::print
