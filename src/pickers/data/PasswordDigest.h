#pragma once
// Password digests: PBKDF2 with HMAC-SHA256 and a random salt, kept as one text
// "pbkdf2-sha256$<iterations>$<salt>$<digest>" (salt and digest in base64). The text names its own cost, so the
// iterations can be raised later and the digests already stored still verify.
#include <QByteArray>
#include <QString>

namespace qel::pickers {

// The iterations of a new digest.
constexpr int kPasswordIterations = 600000;

// PBKDF2 (RFC 8018) over HMAC-SHA256: `length` bytes of key.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// A new digest of a password, with a fresh salt.
QString makePasswordDigest(const QString& password);

// Whether a password gives a stored digest. A text that is no digest of this form never verifies.
bool verifyPasswordDigest(const QString& password, const QString& digest);

}  // namespace qel::pickers
