#include "platform/data_protection.h"

#include "platform/app_paths.h"
#include "platform/log_categories.h"
#include "support/clock.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKeyFileName = "data_protection.key";

// A secretbox key that wipes itself.
class Key {
public:
    Key() = default;
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    unsigned char bytes[crypto_secretbox_KEYBYTES] = {};
};

void log(const char* what) {
    qCWarning(lcDataProtection).noquote() << "[DataProtection]" << what;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Reads exactly one key from the file; false when the file is missing, unreadable
// or of another size.
bool readKey(const QByteArray& path, Key& key) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t got = 0;
    bool ok = true;
    while (got < sizeof key.bytes) {
        const ssize_t n = ::read(fd, key.bytes + got, sizeof key.bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        got += size_t(n);
    }
    unsigned char extra = 0;
    if (ok && ::read(fd, &extra, 1) != 0) // longer than a key: not ours
        ok = false;
    ::close(fd);
    return ok;
}

// Creates the key file with a fresh random key. The key is written to a private
// (0600) temporary file in the same folder, synced, then linked into place, so the
// file never exists partly written or readable by others, and a key created at
// the same time by another process is never overwritten.
bool createKey(const QString& folder, const QByteArray& path) {
    if (!QDir().mkpath(folder))
        return false;
    QByteArray temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // mode 0600
    if (fd < 0)
        return false;
    Key key;
    randombytes_buf(key.bytes, sizeof key.bytes);
    const bool written = writeAll(fd, key.bytes, sizeof key.bytes) && ::fsync(fd) == 0;
    ::close(fd);
    bool placed = false;
    if (written) {
        placed = ::link(temp.constData(), path.constData()) == 0 || errno == EEXIST;
        // File systems without hard links: a rename is still atomic, it only may
        // replace a key created at this very moment by another process.
        if (!placed && (errno == EPERM || errno == ENOTSUP || errno == ENOSYS))
            placed = ::rename(temp.constData(), path.constData()) == 0;
    }
    ::unlink(temp.constData());
    return placed;
}

// Renames a key file that holds no key, keeping its bytes beside it under a name
// with the time, as a damaged library is kept; none when it cannot be moved.
std::optional<QString> setAside(const QString& path) {
    const QString stamped =
        path + QStringLiteral(".corrupt-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = attempt == 0 ? stamped : stamped + u'-' + QString::number(attempt);
        // A hard link never replaces another file that is there already.
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
            ::unlink(QFile::encodeName(path).constData());
            return aside;
        }
        if (errno != EEXIST)
            return QFile::rename(path, aside) ? std::optional<QString>(aside) : std::nullopt;
    }
    return std::nullopt;
}

enum class KeyUse { existingOnly, createWhenMissing };

bool loadKey(Key& key, KeyUse use) {
    if (sodium_init() < 0)
        return false;
    const QString path = DataProtection::keyFilePath();
    const QByteArray nativePath = QFile::encodeName(path);
    if (readKey(nativePath, key))
        return true;
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        // Whatever was protected under it is lost; left in place, it would also fail
        // every later save. Its bytes stay beside it, and a new key starts.
        const std::optional<QString> aside = setAside(path);
        if (!aside) {
            static std::atomic_flag told;
            if (!told.test_and_set())
                log("The key file cannot be read, nor moved aside.");
            return false;
        }
        qCWarning(lcDataProtection).noquote()
            << "[DataProtection] The key file cannot be read; it was moved to" << *aside
            << "and a new key was started.";
    }
    if (use == KeyUse::existingOnly)
        return false; // nothing was ever protected under a key here
    if (!createKey(AppPaths::dataDir(), nativePath)) {
        log("The key file cannot be created.");
        return false;
    }
    return readKey(nativePath, key);
}

} // namespace

QString DataProtection::keyFilePath() {
    return QDir(AppPaths::dataDir()).filePath(QLatin1String(kKeyFileName));
}

std::optional<QString> DataProtection::protect(const QString& text) {
    Key key;
    if (!loadKey(key, KeyUse::createWhenMissing))
        return std::nullopt;
    const QByteArray plain = text.toUtf8();
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(),
                      '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    if (crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                              reinterpret_cast<const unsigned char*>(plain.data()), quint64(plain.size()),
                              out, key.bytes) != 0)
        return std::nullopt;
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> DataProtection::unprotect(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    constexpr qsizetype kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!decoded || decoded.decoded.size() < kOverhead)
        return std::nullopt;
    Key key;
    if (!loadKey(key, KeyUse::existingOnly))
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray plain(decoded.decoded.size() - kOverhead, '\0');
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
            quint64(decoded.decoded.size() - crypto_secretbox_NONCEBYTES), in, key.bytes) != 0)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString result = utf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    if (utf8.hasError())
        return std::nullopt;
    return result;
}
