#include "services/subtitles/secret_mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {

// Every \uXXXX escape of a JSON string undone, so "\u006b3y" reads as "k3y".
QString withoutUnicodeEscapes(const QString& text) {
    static const QRegularExpression escape(QStringLiteral(R"(\\u([0-9A-Fa-f]{4}))"));
    QString result;
    qsizetype from = 0;
    for (auto match = escape.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result.append(QStringView(text).mid(from, found.capturedStart() - from));
        // Each escape is one UTF-16 unit, so a surrogate pair written as two escapes joins up
        // again.
        result += QChar(char16_t(found.captured(1).toUShort(nullptr, 16)));
        from = found.capturedEnd();
    }
    result.append(QStringView(text).mid(from));
    return result;
}

} // namespace

SecretMask::SecretMask(const QString& secret)
    : _secret(secret) {
    if (secret.isEmpty())
        return;
    const QByteArray bytes = secret.toUtf8();
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{secret}).toJson(QJsonDocument::Compact));
    // ["k3y"] has 7 characters, so 3 are kept from position 2.
    json = json.mid(2, json.size() - 4); // without the surrounding ["  "]
    QByteArray everyByte;
    for (const char byte : bytes)
        everyByte += '%' + QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
    const QByteArray percent = QUrl::toPercentEncoding(secret);
    // Spaces are left alone here and turned into "+" next, while a real plus is already "%2B": "a
    // b+c" gives "a+b%2Bc".
    QByteArray form = QUrl::toPercentEncoding(secret, " ");
    form.replace(' ', '+');
    _forms = {
        secret,
        json,
        QString(json).replace(u'/', QStringLiteral("\\/")),
        QString::fromLatin1(percent),
        QString::fromLatin1(form),
        QString::fromLatin1(everyByte),
        QString::fromLatin1(bytes.toBase64()),
        QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))};
    _forms.removeDuplicates();
    std::sort(_forms.begin(), _forms.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString SecretMask::masked(const QString& text) const {
    if (_forms.isEmpty())
        return text;
    QString result = withoutUnicodeEscapes(text);
    // Percent escapes are read in either letter case; over-masking costs nothing.
    for (const QString& form : _forms)
        result.replace(form, kMask, Qt::CaseInsensitive);
    // A secret encoded only in part ("k3y%2D0f…") shows once the text is decoded.
    for (const QString& encoded : {result, QString(result).replace(u'+', u' ')}) {
        // The first round keeps "+" as a plus and the second reads it as a space. On a match the
        // whole text is returned decoded, not just the masked part.
        QString decoded = QUrl::fromPercentEncoding(encoded.toUtf8());
        if (decoded.contains(_secret, Qt::CaseInsensitive))
            return decoded.replace(_secret, kMask, Qt::CaseInsensitive);
    }
    return result;
}
