#pragma once
// What a notice page says about itself: its text, its date marker and whether it arrived whole.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qel::notice {

// The page's text. The character set is the one the Content-Type header or the page's own meta tag names;
// Korean pages (EUC-KR, CP949 and their aliases) are read as code page 949. Without a name, bytes that are
// valid UTF-8 are read as such and any others as code page 949.
QString decodePage(const QByteArray& bytes, const QByteArray& contentType);

// The page's date: the value of the "date" attribute of the hidden input named "page" (as the page is served,
// `<input type=hidden name=page date="2024-03-01">`, with or without quotes and in any case), its first ten
// characters, and only when these are a real date written YYYY-MM-DD. Empty otherwise. The first marker
// counts.
QString pageDate(const QString& html);

// The sources of the page's pictures (the src of its img tags, "&amp;" read as "&"), each once, in order.
QStringList pictureSources(const QString& html);

// A page is whole once it holds its closing "</html>" (in any case).
bool isCompletePage(const QString& html);

}  // namespace qel::notice
