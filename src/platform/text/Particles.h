#pragma once
// The Korean particles a word takes by how it ends: after a Hangul syllable with a final consonant one form,
// after one without the other.
#include <QString>

namespace qel::text {

// The word and its object particle: "생년월일" "생년월일을", "발행 일자" "발행 일자를"; a word that does not
// end in a Hangul syllable (a digit, a Latin letter, nothing) takes "을(를)".
QString withObjectParticle(const QString& word);

}  // namespace qel::text
