#pragma once

#include <QString>
#include <QStringList>

// Hides a secret in text that came back from a server, in each form a server may
// echo it in: as sent, JSON-escaped (any escape a JSON reader undoes), percent- or
// form-encoded in whole or in part and in either letter case, and base64.
class SecretMask {
public:
    static inline const QString kMask = QStringLiteral("***");

    explicit SecretMask(const QString& secret);

    // `text` with every recognised form of the secret replaced by kMask.
    QString masked(const QString& text) const;

private:
    QString _secret;
    QStringList _forms; // longest first, so no form leaves part of a longer one
};
