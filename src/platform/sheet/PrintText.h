#pragma once
// Page header and footer texts with the original's codes: "/l", "/c", "/r" put the text that follows at the left,
// in the centre or at the right; "/p" is the page number, "/n" the number of pages; "/fz"14"" sets the font
// size, "/fn"name"" the font; "/fb", "/fi", "/fu" bold, italic, underline; "//" is a slash.
#include <QString>

namespace qel::sheet {

struct PrintText {
    QString left, center, right;
    double fontSize = 0;  // 0: the sheet's
    QString fontName;
    bool bold = false, italic = false, underline = false;
    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
};

// The texts of a header or footer for page `page` of `pages`. Text before any alignment code stands at the left.
PrintText expandPrintText(const QString& codes, int page, int pages);

}  // namespace qel::sheet
