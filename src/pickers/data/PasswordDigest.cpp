/*
 * Derives, writes and checks salted password digests. makePasswordDigest() draws a salt, runs
 * pbkdf2Sha256() and packs cost, salt and key into one text; verifyPasswordDigest() takes that
 * text apart, derives again with the values found in it and compares the bytes. Both turn the
 * password into UTF-8, which has to stay the same on both sides or stored digests stop matching.
 */
#include "PasswordDigest.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <cstring>

namespace qel::pickers {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 10000000;  // a stored cost or length beyond these is no digest of ours
constexpr int kMaxDigestBytes = 64;

// "$" can separate the parts because neither base64 nor a decimal number contains it. A new digest
// has 13 + 6 + 24 + 44 characters and 3 separators, 90 in all, which the place that stores it must
// hold.
QString digestText(int iterations, const QByteArray& salt, const QByteArray& key) {
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

// Compares in a time that does not tell where the first difference lies.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // Differences are gathered over the whole length instead of returning at the first one; only
    // the length check leaves early.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block gives 32 bytes: a length of 32 takes one block, 40 takes two and cuts the 64
    // bytes down to 40. Blocks count from 1, and the number goes into the MAC with its high byte
    // first.
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16), static_cast<char>(block >> 8),
                               static_cast<char>(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        std::array<quint64, 4> t{};  // the block, xored together from every round
        std::memcpy(t.data(), u.constData(), sizeof t);
        // The first round is done above, so this runs iterations - 1 times. reset() drops the data
        // but keeps the password as key, and each round hashes the result of the one before.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            std::array<quint64, 4> round;
            std::memcpy(round.data(), u.constData(), sizeof round);
            for (size_t j = 0; j < t.size(); ++j) t[j] ^= round[j];
        }
        out.append(reinterpret_cast<const char*>(t.data()), sizeof t);
    }
    out.truncate(length);
    return out;
}

QString makePasswordDigest(const QString& password) {
    std::array<quint32, kSaltBytes / 4> words{};
    // The system generator is the cryptographically secure one; 4 words of 32 bits fill the 16
    // salt bytes.
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    return digestText(kPasswordIterations, salt, pbkdf2Sha256(password.toUtf8(), salt, kPasswordIterations, kDigestBytes));
}

bool verifyPasswordDigest(const QString& password, const QString& digest) {
    const QStringList parts = digest.trimmed().split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Checked before deriving, because the cost comes from the stored text and a huge number would
    // keep the caller waiting.
    if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
    // The strict option makes a damaged text fail; by default Qt skips characters that are not
    // base64 and decodes the rest.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.isEmpty() || key.decoded.size() > kMaxDigestBytes) return false;
    return sameBytes(pbkdf2Sha256(password.toUtf8(), salt.decoded, iterations, static_cast<int>(key.decoded.size())), key.decoded);
}

}  // namespace qel::pickers
