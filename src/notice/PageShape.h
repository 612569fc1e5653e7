#pragma once
// What a page asks of the text layout once it has arrived, counted before the page is handed to it: how deep its
// elements nest (tables on their own: the layout's cost grows by half again with each table inside a table), how
// many elements and how much text it holds, and its longest run of text without a place to break the line (the
// layout's cost grows with the square of it). A page beyond any of the limits is not shown, as a page that failed
// to arrive is not.
#include <QString>

namespace qel::notice {

struct PageShape {
    int depth = 0;       // elements open at once, at most
    int tableDepth = 0;  // tables open at once, at most
    int elements = 0;    // start tags
    qsizetype text = 0;  // characters of text outside the tags (an entity counts as one)
    qsizetype run = 0;   // the longest run of text between two places where a line may break
};

// The most a page may ask for; each keeps the showing of a page well within a second or two.
inline constexpr int kMaxPageDepth = 200;
inline constexpr int kMaxPageTableDepth = 10;
inline constexpr int kMaxPageElements = 10'000;
inline constexpr qsizetype kMaxPageText = 200'000;
inline constexpr qsizetype kMaxPageRun = 5'000;

// Reads the page's tags as a browser nests them: an end tag closes the elements up to the one it names (a stray
// one closes nothing), a paragraph, list item or option closes one of its kind left open just before it, a table
// cell, row or section closes what is left open within its row or table, and void elements (br, img, input...)
// hold nothing. Comments, declarations and the contents of script and style elements are skipped.
PageShape pageShape(const QString& html);

// What the page exceeds, for the log; empty when it may be shown.
QString pageTooCostly(const PageShape& shape);

}  // namespace qel::notice
