#include <gtest/gtest.h>

#include "data/PasswordDigest.h"

using namespace qel::pickers;

TEST(PasswordDigestTest, Pbkdf2GivesTheStandardKeys) {
    const struct {
        const char* password;
        const char* salt;
        int iterations, length;
        const char* key;
    } vectors[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // a key longer than one block of the hash
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(), QByteArray(v.key)) << v.password << " " << v.iterations;
}

TEST(PasswordDigestTest, ADigestVerifiesItsPasswordOnly) {
    const QString digest = makePasswordDigest(QStringLiteral("한빛1234"));
    EXPECT_TRUE(digest.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(kPasswordIterations)));
    EXPECT_FALSE(digest.contains(QStringLiteral("한빛1234")));
    EXPECT_TRUE(verifyPasswordDigest(QStringLiteral("한빛1234"), digest));
    EXPECT_FALSE(verifyPasswordDigest(QStringLiteral("한빛1235"), digest));
    EXPECT_NE(makePasswordDigest(QStringLiteral("한빛1234")), digest);  // a fresh salt each time

    // a digest of a lower cost (as one stored before the cost was raised) still verifies
    const QString cheap = QStringLiteral("pbkdf2-sha256$1$c2FsdA==$") + QString::fromLatin1(pbkdf2Sha256("pw", "salt", 1, 32).toBase64());
    EXPECT_TRUE(verifyPasswordDigest(QStringLiteral("pw"), cheap));
    // texts of no digest form never verify, whatever is typed
    for (const char* stored : {"", "pw", "pbkdf2-sha256$1$c2FsdA==", "sha1$1$c2FsdA==$AAAA", "pbkdf2-sha256$0$c2FsdA==$AAAA",
                               "pbkdf2-sha256$x$c2FsdA==$AAAA", "pbkdf2-sha256$99999999$c2FsdA==$AAAA", "pbkdf2-sha256$1$$AAAA",
                               "pbkdf2-sha256$1$c2FsdA==$!!!!"})
        EXPECT_FALSE(verifyPasswordDigest(QString::fromLatin1(stored), QString::fromLatin1(stored))) << stored;
}
