#include "platform/text/Cp949.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace qel::text {

namespace {

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
        return cd_;
    }

private:
    iconv_t cd_;
};

Converter& encoder() {
    thread_local Converter c("CP949", "UTF-16LE");
    return c;
}
Converter& decoder() {
    thread_local Converter c("UTF-16LE", "CP949");
    return c;
}

constexpr char kFullWidthQuestion[] = "\xA3\xBF";

}  // namespace

int cp949Length(QStringView s) {
    int n = 0;
    forEachChar(s, [&n](const TextChar& c) { n += c.width(); });
    return n;
}

QString cp949Prefix(QStringView s, int maxBytes) {
    int bytes = 0;
    qsizetype end = 0;
    bool full = false;
    forEachChar(s, [&](const TextChar& c) {
        if (full || bytes + c.width() > maxBytes) {
            full = true;
            return;
        }
        bytes += c.width();
        end = c.pos + c.units;
    });
    return s.left(end).toString();
}

namespace {

QByteArray convertRuns(QStringView s, bool* lossless);

}  // namespace

// glibc's table drops some characters without a word (the tags U+E0000..U+E007F) and maps others irreversibly:
// a text counts as converted whole only when its bytes read back as the same text. When they do not, each
// character is converted on its own, and one that does not come back becomes the marker.
QByteArray toCp949(QStringView s, bool* lossless) {
    bool whole = true;
    QByteArray out = convertRuns(s, &whole);
    if (whole && fromCp949(out) != s) {
        out.clear();
        forEachChar(s, [&](const TextChar& c) {
            const QStringView one = s.mid(c.pos, c.units);
            QByteArray bytes = convertRuns(one, nullptr);
            if (bytes.isEmpty() || fromCp949(bytes) != one) bytes = QByteArray(kFullWidthQuestion, 2);
            out += bytes;
        });
        whole = false;
    }
    if (lossless) *lossless = whole;
    return out;
}

namespace {

// Converts in runs; a character the table refuses becomes the marker and the run goes on after it.
QByteArray convertRuns(QStringView s, bool* lossless) {
    if (lossless) *lossless = true;
    QByteArray out;
    out.reserve(s.size() * 2);
    Converter& conv = encoder();
    if (!conv.valid()) {  // no CP949 table on this system: keep ASCII, mark the rest
        forEachChar(s, [&](const TextChar& c) {
            if (c.code < 0x80) {
                out.append(static_cast<char>(c.code));
            } else {
                out.append(kFullWidthQuestion, 2);
                if (lossless) *lossless = false;
            }
        });
        return out;
    }
    iconv_t cd = conv.get();
    // Convert character by character runs: on a character the table lacks, write the marker and go on.
    const char16_t* units = s.utf16();
    qsizetype i = 0;
    const qsizetype n = s.size();
    std::vector<char> buf(static_cast<size_t>(n) * 2 + 8);
    while (i < n) {
        char* in = const_cast<char*>(reinterpret_cast<const char*>(units + i));
        size_t inLeft = static_cast<size_t>(n - i) * 2;
        char* outp = buf.data();
        size_t outLeft = buf.size();
        const size_t rc = iconv(cd, &in, &inLeft, &outp, &outLeft);
        out.append(buf.data(), static_cast<qsizetype>(outp - buf.data()));
        i = n - static_cast<qsizetype>(inLeft / 2);
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip one character (a surrogate pair as one)
        const QChar c = s[i];
        i += (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) ? 2 : 1;
        out.append(kFullWidthQuestion, 2);
        if (lossless) *lossless = false;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

QString fromCp949(const QByteArray& bytes) {
    Converter& conv = decoder();
    if (!conv.valid()) return QString::fromLatin1(bytes);
    iconv_t cd = conv.get();
    QString out;
    out.reserve(bytes.size());
    std::vector<char16_t> buf(static_cast<size_t>(bytes.size()) + 8);
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        char* in = const_cast<char*>(bytes.constData() + i);
        size_t inLeft = static_cast<size_t>(n - i);
        char* outp = reinterpret_cast<char*>(buf.data());
        size_t outLeft = buf.size() * 2;
        const size_t rc = iconv(cd, &in, &inLeft, &outp, &outLeft);
        out.append(reinterpret_cast<const QChar*>(buf.data()),
                   static_cast<qsizetype>((outp - reinterpret_cast<char*>(buf.data())) / 2));
        i = n - static_cast<qsizetype>(inLeft);
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        out.append(QChar::ReplacementCharacter);
        i += 1;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace qel::text
