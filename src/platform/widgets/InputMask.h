#pragma once
// Qt's input masks for the pictures of our own masks: the picture's input positions become Qt's mask letters and
// every other character a literal, escaped where Qt would read it as a mask letter.
#include <QString>

namespace qel::ui {

// `inputOf(c)` gives Qt's mask letter for a character of the picture that is an input position, or a null QChar
// for a literal; `blank` shows an empty position. An empty picture gives no mask.
QString qtInputMask(const QString& picture, QChar (*inputOf)(QChar), QChar blank);

}  // namespace qel::ui
