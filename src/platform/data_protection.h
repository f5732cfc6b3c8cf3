#pragma once

#include <QString>
#include <optional>

// Protects a short secret (the online subtitles key) for storage at rest, bound
// to the current user: text in, standard base64 text out, none on any failure,
// and unprotect(protect(t)) == t for the same user.
//
// The protection is libsodium's secretbox (XSalsa20-Poly1305) under a random
// 32-byte key kept in a file that only the user can read (0600) in the
// application data folder; the key file is created on first use. The output is
// base64 of nonce + ciphertext. Text protected under another key (another user,
// a lost key file) gives none. A key file that holds no key is moved aside (its
// name gains ".corrupt-" and the time) and a new key is started.
class DataProtection {
public:
    static std::optional<QString> protect(const QString& text);
    // None for empty or invalid base64, for text protected under another key, and
    // for a result that is not valid UTF-8.
    static std::optional<QString> unprotect(const QString& text);

    // The key file's path.
    static QString keyFilePath();
};
