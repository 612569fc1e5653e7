/*
 * Shapes a patient's birth date and number into the texts the screen's boxes show.
 */
#include "PersonValues.h"

#include "platform/text/VbText.h"

namespace qel::cert {

QString ageText(const QString& birthDigits, const QString& atDate) {
    const int years = wholeYears(parseDateText(birthDigits), parseDateText(atDate));
    // Fill_Person skips an empty age, so the box keeps its earlier text.
    return years < 0 ? QString() : QString::number(years);
}

QString numberInPicture(const QString& number, const QString& picture) {
    QString out;
    qsizetype at = 0;
    for (qsizetype i = 0; i < picture.size();) {
        if (picture[i] != u'#') {
            out += picture[i++];
            continue;
        }
        qsizetype places = 0;
        while (i < picture.size() && picture[i] == u'#') ++places, ++i;
        // mid() past the number's end gives an empty text, so later runs add nothing.
        out += text::trimBlanks(number.mid(at, places));
        at += places;
    }
    return out;
}

}  // namespace qel::cert
