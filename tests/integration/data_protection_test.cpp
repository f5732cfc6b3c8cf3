/*
 * Checks that sealed text opens only with the key that sealed it, and that a key file of the wrong
 * length is set aside and replaced by a new one. The tests work on the file at keyFilePath()
 * itself, so the fixture removes it around each test and the first protect() starts a new key.
 * They share that one path, so running two at once against it would let them disturb each other.
 */
#include "platform/data_protection.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

class DataProtectionTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(DataProtection::keyFilePath()); }
    // Also called inside a test to start a round afresh, so it must clear the set-aside copies as
    // well as the key.
    void TearDown() override {
        QFile::remove(DataProtection::keyFilePath());
        const QDir folder = QFileInfo(DataProtection::keyFilePath()).absoluteDir();
        for (const QString& aside : folder.entryList({"*.key.corrupt-*"}, QDir::Files))
            QFile::remove(folder.filePath(aside));
    }

    // Gives an empty array when the file cannot be opened, which the callers' size checks then
    // report as a mismatch with 32.
    static QByteArray keyBytes() {
        QFile file(DataProtection::keyFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Seals arbitrary bytes under the current key file, as protect() does.
    static QString sealRaw(const QByteArray& plain) {
        // Needs a complete key file, so a protect() call must come first.
        const QByteArray key = keyBytes();
        // The layout is nonce, then MAC, then ciphertext: 24 + 16 bytes ahead of the text, so 13
        // plain bytes make 53 before Base64.
        QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
        auto* p = reinterpret_cast<unsigned char*>(out.data());
        randombytes_buf(p, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES,
                              reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), p,
                              reinterpret_cast<const unsigned char*>(key.data()));
        return QString::fromLatin1(out.toBase64());
    }
};

} // namespace

TEST_F(DataProtectionTest, RoundTripsTextUnderAPrivateKeyFile) {
    for (const QString& text : {QString("sk-Ünïcødé ключ 鍵 🎬"), QString("a"), QString("")}) {
        const auto sealed = DataProtection::protect(text);
        ASSERT_TRUE(sealed) << text.toStdString();
        // The strict option makes the result false on any illegal character instead of skipping
        // it.
        EXPECT_TRUE(
            QByteArray::fromBase64Encoding(sealed->toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
        EXPECT_EQ(DataProtection::unprotect(*sealed), text);
    }
    EXPECT_NE(DataProtection::protect("same"), DataProtection::protect("same")); // a fresh nonce each time

    const QFileInfo key(DataProtection::keyFilePath());
    EXPECT_EQ(key.size(), 32);
    // Qt reports the owner's rights under both Owner and User when the current user owns the file;
    // equality also rules out any group or other access.
    EXPECT_EQ(QFile::permissions(key.filePath()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(QDir(key.absolutePath())
                    .entryList({"*.key.*"}, QDir::Files | QDir::Hidden)
                    .isEmpty()); // no leftovers
}

TEST_F(DataProtectionTest, TextFromAnotherKeyOrDamagedInputGivesNone) {
    const QString sealed = DataProtection::protect("secret").value();
    EXPECT_EQ(DataProtection::unprotect(sealed), "secret");

    QByteArray tampered = QByteArray::fromBase64(sealed.toLatin1());
    // Flips one bit of the last ciphertext byte, so the length and the Base64 stay valid and only
    // authentication can reject it.
    tampered[tampered.size() - 1] = char(tampered.back() ^ 1);
    // The last case is sealed correctly with the current key, so it decrypts and fails only
    // because the bytes are not UTF-8.
    const QString cases[] = {"", "not base64!", "AAAA", QString::fromLatin1(tampered.toBase64()),
                             sealRaw(QByteArray("\xff\xfe bad utf-8", 13))};
    for (const QString& text : cases)
        EXPECT_FALSE(DataProtection::unprotect(text)) << text.toStdString();

    // Another key file: as if the settings came from another user.
    ASSERT_TRUE(QFile::remove(DataProtection::keyFilePath()));
    EXPECT_FALSE(DataProtection::unprotect(sealed));
    EXPECT_FALSE(QFile::exists(DataProtection::keyFilePath())); // reading never creates a key
    ASSERT_TRUE(DataProtection::protect("other"));
    // The old text must stay unreadable with a new, valid key in place, not just while the key is
    // absent.
    EXPECT_FALSE(DataProtection::unprotect(sealed));
}

TEST_F(DataProtectionTest, ADamagedKeyFileIsMovedAsideOnceAndANewKeyStarted) {
    const QDir folder = QFileInfo(DataProtection::keyFilePath()).absoluteDir();
    // Lengths 5, 33 and 0, against the 32 bytes of a whole key.
    const QStringList damaged = {"short", QString(33, 'x'), ""};
    for (const QString& content : damaged) {
        SCOPED_TRACE(content.size());
        // Without this, the copy set aside in the previous round would break the count of one
        // below.
        TearDown();
        // Creates a good key and seals with it before the file is overwritten with the damaged
        // content.
        const QString sealedBefore = DataProtection::protect("x").value();
        QFile file(DataProtection::keyFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toLatin1());
        file.close();
        LogCapture log("[DataProtection]");
        EXPECT_FALSE(DataProtection::unprotect(sealedBefore));
        // Repeated so that a key replaced on every save would show up as extra set-aside files or
        // log lines.
        for (int save = 0; save < 50; ++save) {
            const auto sealed = DataProtection::protect("secret");
            ASSERT_TRUE(sealed);
            EXPECT_EQ(DataProtection::unprotect(*sealed), "secret");
        }
        EXPECT_EQ(keyBytes().size(), 32);
        const QFileInfoList aside = folder.entryInfoList({"*.key.corrupt-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(aside.first().filePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), content.toLatin1()); // the user's bytes, untouched
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains("moved to")) << log.lines().first().toStdString();
    }
}
