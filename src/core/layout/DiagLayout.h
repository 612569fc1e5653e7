#pragma once
// Layout files of the certificate screens: the designed sheets compiled into the program, and the files of the
// data folder's ss_tab folder that replace them.
#include <QString>

#include "platform/sheet/Sheet.h"

namespace qel {

inline const QString kLayoutFolder = QStringLiteral("C:\\Qel\\ss_tab");

// Loads the program's own design of a sheet (a layout file compiled in, by its file name); false when there is
// none of that name.
bool Load_Designed_Sheet(sheet::Sheet& sheet, const QString& fileName);

// Loads a sheet designed into a screen (data/designed, compiled in; no file of the data folder replaces it); false
// when there is none of that name.
bool Load_Screen_Design(sheet::Sheet& sheet, const QString& fileName);

// Loads "C:\Qel\ss_tab\<fileName>" into the sheet; false (the sheet as it was) when the file is missing,
// unreadable or malformed.
bool Load_Layout_File(sheet::Sheet& sheet, const QString& fileName);

// The data folder's file of that name when it loads, else the program's own design; false when neither does.
bool Load_Sheet_Design(sheet::Sheet& sheet, const QString& fileName);

// The same for a print layout: the data folder's file is taken only when it loads, its print, every cell of it as
// a certificate prints, costs no more than a file's print may (platform/sheet/PrintPages.h), and its sheet reaches
// the columns and rows the kind prints into (a smaller one would print the certificate without its values).
bool Load_Print_Design(sheet::Sheet& sheet, const QString& fileName, int printCols = 0, int printRows = 0);

// The sheets of a certificate screen that take layout files; a screen without one of them leaves it null.
struct DiagLayoutSheets {
    sheet::Sheet* print = nullptr;    // PrintSpread: diagprint<kind>.ss2
    sheet::Sheet* visits = nullptr;   // PersonSpread(4): diagjangbu.ss2
    sheet::Sheet* phrases = nullptr;  // DiagSelSpread: diagsel.ss2
    sheet::Sheet* list = nullptr;     // DiagListSpread: diaglist.ss2
    sheet::Sheet* chart = nullptr;    // ChtSp(10): diagchart.ss2
    int printCols = 0, printRows = 0;  // the last column and row the kind prints into on its print layout
};

// The print layout's file name of a kind ("02" and 2 give "diagprint2.ss2").
QString printLayoutName(int kind);

// Loads the data folder's layout files into the screen's sheets; each step on its own, without a message: a
// missing sheet is skipped, a missing or broken file (or a print layout too costly to print, or too small for the
// kind's print cells) gives the program's own design.
void Load_Diag_Layout(const DiagLayoutSheets& form, int kind);

}  // namespace qel
