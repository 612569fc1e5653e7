#pragma once
// The look and behaviour of a cell, a row, a column or a whole sheet. Every field has an "inherit" value: a
// cell's effective format is the sheet's, overridden by its column's, its row's and its own.
#include <QString>
#include <QStringList>

#include <array>

namespace qel::sheet {

// Colours are the original's values: &H00BBGGRR, or a Windows system colour (&H800000nn).
constexpr qint64 kDefaultColour = -1;  // inherit (the sheet's colour in the end)
constexpr qint64 kButtonShadow = 0x80000010;
constexpr qint64 kWindowText = 0x80000008;
constexpr qint64 kWindowBackground = 0x80000005;
constexpr qint64 kButtonFace = 0x8000000F;

enum class CellType : qint8 { Inherit = -1, Edit, Static, Combo, Pic, Check, Number };
enum class HAlign : qint8 { Inherit = -1, General, Left, Center, Right };
enum class VAlign : qint8 { Inherit = -1, Top, Center, Bottom };
enum class BorderStyle : qint8 { Inherit = -1, None, Thin, Thick, Dotted };
enum class Side : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct CellFormat {
    qint64 fore = kDefaultColour;
    qint64 back = kDefaultColour;
    QString fontName;       // empty: inherit
    double fontSize = 0;    // points; 0: inherit
    qint8 bold = -1;        // -1 inherit, 0 no, 1 yes (the same for the flags below)
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 wrap = -1;        // texts break into lines within the cell
    HAlign hAlign = HAlign::Inherit;
    VAlign vAlign = VAlign::Inherit;
    double indent = -1;     // on paper the text starts this far into its cell (ends this far before its right edge when
                            // aligned right), in column-width units; -1 inherit
    CellType type = CellType::Inherit;
    int maxLength = -1;     // bytes of code page 949 a user may type; 0 no limit; -1 inherit
    int maxChars = -1;      // characters a user may type; 0 no limit; -1 inherit
    qint8 locked = -1;      // a locked cell is not edited by the user
    qint8 latinInput = -1;  // the input method stays Latin while this cell is edited
    QStringList items;      // the list of a combo cell (inherited when empty)
    qint8 comboEditable = -1;  // a combo cell also takes typed text
    QString mask;           // the picture of a Pic cell ("9" a digit, "n" a digit or blank, others literal)
    std::array<BorderStyle, 4> border{BorderStyle::Inherit, BorderStyle::Inherit, BorderStyle::Inherit, BorderStyle::Inherit};
    std::array<qint64, 4> borderColour{kDefaultColour, kDefaultColour, kDefaultColour, kDefaultColour};

    // Fields set in `over` replace those of this format.
    void apply(const CellFormat& over);
    bool isEmpty() const;
    bool operator==(const CellFormat&) const = default;
};

// The sheet-wide defaults every effective format starts from.
CellFormat defaultSheetFormat();

}  // namespace qel::sheet
