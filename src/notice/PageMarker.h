#pragma once
// What a notice page says about itself: its text, its date marker and whether it arrived whole; and what of it
// is laid out.
#include <QByteArray>
#include <QString>

namespace qel::notice {

// The page's text. The character set is the one the Content-Type header or the page's own meta tag names;
// Korean pages (EUC-KR, CP949 and their aliases) are read as code page 949. Without a name, bytes that are
// valid UTF-8 are read as such and any others as code page 949.
QString decodePage(const QByteArray& bytes, const QByteArray& contentType);

// The page's date: the ten characters that follow the marker "hidden name=page date=" and the one character
// after it (the value's opening quote), both sought in the page taken in lower case, wherever the marker stands
// (in a tag written just so, in a comment, in the text); only the first marker counts, and only when its ten
// characters are a real date written YYYY-MM-DD. Empty otherwise.
QString pageDate(const QString& html);

// A page is whole once it holds its closing "</html>" (in any case).
bool isCompletePage(const QString& html);

// The page as it is laid out: scripts never run here, so the contents of a script element are no part of what
// the page shows and are left out, tags and all (a script left open runs to the end of the page). Comments and
// style sheets are passed over whole, so that a "<script" inside one begins nothing.
QString withoutScripts(const QString& html);

}  // namespace qel::notice
