// Code page 949: any bytes decode; any text encodes to as many bytes as it is measured to take, and a text
// reported as converted whole reads back as itself; a prefix by bytes is the longest that fits.
#include <cstring>

#include "FuzzCheck.h"
#include "platform/text/Cp949.h"

namespace qel::fuzz {

namespace {

QString encodes(const QString& s) {
    bool whole = false;
    const QByteArray bytes = text::toCp949(s, &whole);
    if (bytes.size() != text::cp949Length(s))
        return QStringLiteral("%1 characters encode to %2 bytes, measured %3").arg(s.size()).arg(bytes.size()).arg(text::cp949Length(s));
    if (whole && text::fromCp949(bytes) != s) return QStringLiteral("a text reported whole does not read back");
    return {};
}

QString prefixes(const QString& s, int limit) {
    const QString p = text::cp949Prefix(s, limit);
    if (!s.startsWith(p)) return QStringLiteral("the prefix is not the text's beginning");
    if (text::cp949Length(p) > limit && !p.isEmpty()) return QStringLiteral("the prefix takes more than %1 bytes").arg(limit);
    if (p.size() < s.size()) {  // the next character would not fit
        const qsizetype next = s[p.size()].isHighSurrogate() && p.size() + 1 < s.size() && s[p.size() + 1].isLowSurrogate() ? 2 : 1;
        if (text::cp949Length(s.left(p.size() + next)) <= limit) return QStringLiteral("the prefix stops before a character that fits");
    }
    return {};
}

QString run(const QByteArray& input) {
    // the input as code page 949 bytes
    const QString decoded = text::fromCp949(input);
    QString failure = encodes(decoded);
    // and as UTF-16 text, surrogates unpaired or not
    QString units(input.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), input.constData(), static_cast<size_t>(units.size()) * 2);
    if (failure.isEmpty()) failure = encodes(units);
    const int limit = input.isEmpty() ? 0 : static_cast<unsigned char>(input[0]) - 8;
    if (failure.isEmpty()) failure = prefixes(units, limit);
    if (failure.isEmpty()) failure = prefixes(decoded, limit);
    return failure;
}

const Registration kCp949({"cp949", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
