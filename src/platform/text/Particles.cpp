#include "platform/text/Particles.h"

namespace qel::text {

namespace {

constexpr char16_t kFirstSyllable = 0xAC00;  // 가
constexpr char16_t kLastSyllable = 0xD7A3;   // 힣
constexpr int kFinals = 28;                  // a syllable's final consonants, none among them

}  // namespace

QString withObjectParticle(const QString& word) {
    const char16_t last = word.isEmpty() ? 0 : word.back().unicode();
    if (last < kFirstSyllable || last > kLastSyllable) return word + QStringLiteral("을(를)");
    return word + ((last - kFirstSyllable) % kFinals ? QStringLiteral("을") : QStringLiteral("를"));
}

}  // namespace qel::text
