#pragma once
// Layout files (".ss2"): a sheet's whole design in a text file of our own (UTF-8; the format is described in
// docs/layout-files.md). Loading replaces the design of a sheet as a whole; a file that is missing, unreadable
// or malformed changes nothing.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/sheet/Sheet.h"

namespace qel::sheet {

// What a layout file may hold beyond its size (docs/layout-files.md). A form has tens of spans, and no text, list
// or page header longer than a line of a page; the texts a file sets come to no more than a character for each
// cell it may address. Beyond these a file would cost its sheet's view and print (which look up the spans and fit
// each text to its cell) more than any form is worth. The cells a span covers count among the cells the file's
// statements address.
inline constexpr int kMaxLayoutSpans = 4000;
inline constexpr qsizetype kMaxLayoutValueChars = 1000;  // of any one value
inline constexpr qint64 kMaxLayoutTextChars = 8'000'000; // of the texts set, each cell counted

struct LayoutError {
    int line = 0;  // 0: the file as a whole
    QString message;
    bool failed() const { return !message.isEmpty(); }
};

// One word of a line: a bare word, or key=value (the value unquoted).
struct LayoutWord {
    QString key;
    QString value;
    bool hasValue = false;
};

// Splits a line into its words; values may be quoted ("..." with \" \\ \n \t \r); "#" ends the line. False
// (and `error` set) on an unterminated quote.
bool splitLayoutLine(const QString& line, QList<LayoutWord>& words, QString& error);

// Reads a design from the text of a layout file into `out`.
LayoutError parseLayout(const QByteArray& text, Sheet& out);
// Loads the layout file at `path` (a real path, or a Qt resource ":/...") into `sheet`; false (and the sheet
// unchanged) when the file is missing, unreadable or malformed.
bool loadLayoutFile(Sheet& sheet, const QString& path, LayoutError* error = nullptr);
// The text of a layout file holding the sheet's design and texts.
QByteArray writeLayout(const Sheet& sheet);

}  // namespace qel::sheet
