#pragma once
// The print cells of a certificate kind: a cell of its print sheet and what goes into it, read from the screen's
// values (SheetValues) and a small print context, never from the widgets; and the helpers that shape a value as
// the printed forms want it. Qt Core only.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

#include "SheetValues.h"

namespace qel::cert {

// What a print cell reads besides the screen's values.
struct PrintContext {
    QStringList clinic;   // the clinic block's lines as the screen shows them (DiagPanel(0), (1), ...)
    QString issueDate;    // "YYYY-MM-DD"
    QDate today;
    int repeat = 0;       // which sheet of its part this is, from 0 (a continuation part prints several)
    int sheetNumber = 1;  // the sheet's number in the print job, from 1

    QString setup(int code) const;       // a setup value, trimmed
    QString clinicLine(int line) const;  // empty beyond the block's lines
    QString phoneAndFax() const;         // the clinic's telephone and fax numbers, "phone, fax" (setup codes 10 and 355)
};

using CellValue = std::function<QString(const SheetValues&, const PrintContext&)>;

// A cell (column, row) of a print sheet and the value written into it.
struct PrintCell {
    int col, row;
    CellValue value;
};

// -- cells of the common kinds
// A control's text, trimmed (a masked box's value without its literals, a date box's "YYYY-MM-DD", a cell).
PrintCell textCell(int col, int row, const Ref& ref);
// A control's text, trimmed, after `blanks` blanks (the form's boxes whose texts begin a little in).
PrintCell indentedCell(int col, int row, const Ref& ref, int blanks);
// A control's text as typed, blanks included, after `blanks` blanks.
PrintCell typedCell(int col, int row, const Ref& ref, int blanks = 0);
// A control's text, trimmed, with "-" after its first `n` characters (dashAfter), after `blanks` blanks: a chart or
// registration number with 6 ("000123-", "750312-1234567"), the year and the serial with 4 ("2026-0001").
PrintCell dashedCell(int col, int row, const Ref& ref, int n, int blanks = 0);
// A control's value laid into a picture: shapeText (below).
PrintCell shapedCell(int col, int row, const Ref& ref, const QString& picture);
// A line of the clinic block.
PrintCell clinicCell(int col, int row, int line);
// A setup value, trimmed.
PrintCell setupCell(int col, int row, int code);

// A control's text trimmed of blanks at both ends, as every print cell takes it unless a form asks otherwise.
QString trimmedText(const SheetValues& v, const Ref& ref);

// -- value helpers
// The text after `blanks` blanks.
QString indented(const QString& text, int blanks);
// A control's text, trimmed, in round brackets: "(기타 장소)", "()" for an empty box.
QString inBrackets(const SheetValues& v, const Ref& ref);
// A value laid into a picture: '#' and '&' take its characters in order, every other character stands as it is;
// what the picture has no room for follows at the end. "20260001" in "####-####" gives "2026-0001"; an empty value
// gives an empty text.
QString shapeText(const QString& value, const QString& picture);
// A masked box as the user sees it: the mask's literals, its input positions filled from the value and "_" where
// nothing was typed ("0930" in "##시 ##분" gives "09시 30분", "9" gives "9_시 __분"). The value is read without the
// literals, or with them in place (as a box shows it, blanks at the positions not filled).
QString maskShown(const QString& value, const QString& mask);
// `on` or `off`: the ticked box of a form ("■"/"□", "[V]"/"[ ]").
inline QString mark(bool ticked, const QString& on = QStringLiteral("■"), const QString& off = QStringLiteral("□")) { return ticked ? on : off; }
// The buttons of an option group as the form lists them: each caption after "●" when its button is the chosen one,
// else "○", joined by `separator`. The captions are the buttons at positions first, first + 1, ... of the group.
// optionLine(1, {"1.입원", "2.외래"}) gives "○ 1.입원   ● 2.외래".
QString optionLine(int chosen, const QStringList& captions, int first = 0, const QString& separator = QStringLiteral("   "),
                   const QString& on = QStringLiteral("● "), const QString& off = QStringLiteral("○ "));
// The buttons of an option group one after another as the forms with marks before their captions list them: each
// caption after "  ●" when its button is the chosen one, else "  ○", without a separator (optionLine with those
// marks). optionRun(0, {"①병사", "②외인사"}) gives "  ●①병사  ○②외인사".
QString optionRun(int chosen, const QStringList& captions, int first = 0);
// A date in words: the picture's "YYYY", "MM" and "DD" become the year, month and day digits of a date given as
// "YYYY-MM-DD" or "YYYYMMDD" ("YYYY년 MM월 DD일" gives "2026년 03월 05일"). Digits that are missing leave their part
// empty (a partial date prints partially); an empty value gives an empty text.
QString dateWords(const QString& value, const QString& picture);
// The same, an empty value leaving every part empty (" YYYY년 MM월 DD일" gives " 년 월 일").
QString datePicture(const QString& value, const QString& picture);
// Whether a text is a real date, "YYYY-MM-DD" or "YYYYMMDD".
bool isDateText(const QString& value);
// The sex printed from a resident registration number (with or without its dash): "남" for an odd seventh digit,
// "여" for an even one, `fallback` when the number has no seventh digit (the form's "남.여" for the clerk to circle).
QString sexOnPrint(const QString& number, const QString& fallback = QStringLiteral("남.여"));
// The text padded with blanks to `n` characters, or cut to its first `n`.
QString padTo(const QString& text, int n);
// The text right-aligned in `n` characters: blanks before it, and of a longer text its last `n` characters.
QString rightAligned(const QString& text, int n);
// The text right-aligned in `n` characters, blanks before it; a longer text whole.
QString rightAlignedWhole(const QString& text, int n);
// The text centred in a cell of `width` bytes: (width − its CP949 bytes) / 2 leading blanks, rounded to the nearest
// whole number with halves to the even one; none when that is below 1.
QString centredIn(const QString& text, int width);
// Every character followed by one blank ("한빛" gives "한 빛 ").
QString spacedOut(const QString& text);
// The first `n` characters, "-" and the rest ("000123" with 6 gives "000123-", "12345678" "123456-78").
QString dashAfter(const QString& text, int n);

}  // namespace qel::cert
