/*
 * Translates a picture into a Qt mask character by character: with '#' mapped to '0' and blank
 * '_', "#9-" gives "0\9-;_".
 */
#include "platform/widgets/InputMask.h"

namespace qel::ui {

QString qtInputMask(const QString& picture, QChar (*inputOf)(QChar), QChar blank) {
    if (picture.isEmpty()) return {};
    const QString qtLetters = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    QString mask;
    for (QChar c : picture) {
        // Asked before the escaping, since '#' is itself a Qt mask letter.
        if (const QChar input = inputOf(c); !input.isNull()) mask += input;
        else if (qtLetters.contains(c)) mask += u'\\' + QString(c);
        else mask += c;
    }
    return mask + u';' + blank;
}

}  // namespace qel::ui
