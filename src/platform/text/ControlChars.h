#pragma once
// Control characters in outside text (a setting, a path): a NUL ends a name early for the system and a line break
// starts another line, so that such a text would be read otherwise than it shows.
#include <QString>
#include <QStringView>

namespace qel::text {

// Whether the text holds a control character (C0, DEL or C1).
bool hasControlCharacter(QStringView s);

// Whether the text holds a control character or a line or paragraph separator (U+2028, U+2029): a text handed on
// as one argument or one line holds neither.
bool hasControlOrLineSeparator(QStringView s);

// The text without its control characters.
QString withoutControlCharacters(QStringView s);

// The text as it may be shown: each control character written as \xNN, so that nothing of it is hidden or cut.
QString showControlCharacters(QStringView s);

}  // namespace qel::text
