#pragma once
// Texts measured and cut in bytes of code page 949 (a Hangul character takes two bytes), and the small text
// helpers the certificate writers use.
#include <QString>
#include <QVariant>

namespace qel {

// Byte length of a text.
int Byte_Len_I(const QString& text);
// The leading characters that fit in n bytes without splitting a character; one blank appended when they
// take fewer than n bytes.
QString Byte_Left_T(const QString& text, int n);
// The characters whose last byte lies from byte `start` (1-based) on and, when `length` is not 0, before
// start + length; the empty text when start is 0.
QString Byte_Mid_T(const QString& text, int start, int length);
// One blank for Null or a blank value, else the value trimmed.
QString Null_To_Space_T(const QVariant& value);
QString Null_To_Space_T(const QString& value);
// Replaces every occurrence of `find` in `text` (the argument receives the result, which is also returned).
// A replacement that holds the search text is done in one pass; an empty search text changes nothing.
QString Replace_All_T(QString& text, const QString& find, const QString& replacement);

}  // namespace qel
