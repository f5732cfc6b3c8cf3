/*
 * Stateless builders for the texts that contain counts, names or parts of a link; the caller
 * passes in everything they need.
 */
#include "screens/home/home_texts.h"

#include <QUrl>

namespace HomeTexts {

QString deriveName(const QString& url) {
    // Strict parsing refuses what the tolerant mode would repair, such as a bare space in the
    // path; such text gets the fallback name.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return kOnlineVideoFallbackName.toString();
    QString name = parsed.host();
    if (name.isEmpty())
        name = kOnlineVideoFallbackName.toString();
    const QString path = parsed.path();
    if (!path.isEmpty()) {
        const QString last = path.section(u'/', -1);
        if (!last.isEmpty())
            name += QStringLiteral(" - ") + last;
    }
    return name;
}

QString formatCount(qint64 count) {
    if (count > 999999)
        return QString::number(double(count) / 1000000.0, 'f', 1) + u'M';
    if (count < 1000)
        return QString::number(count);
    // Rounded to one decimal, so 1999 becomes "2.0K".
    return QString::number(double(count) / 1000.0, 'f', 1) + u'K';
}

QString countLine(int totalCount, const QString& query) {
    // The query goes in last, so a "%1" typed by the user is left as it is.
    if (!query.isEmpty())
        return QStringLiteral("%1 results for \"%2\"").arg(totalCount).arg(query);
    return QStringLiteral("%1 videos discovered").arg(totalCount);
}

QString selectionSummary(int selected) {
    return QStringLiteral("%1 video%2 selected")
        .arg(selected)
        .arg(selected == 1 ? QString() : QStringLiteral("s"));
}

QString selectAllNote(int loaded) {
    return QStringLiteral(
               "\"Select All\" only covers the %1 loaded so far \u2014 scroll down to load more first.")
        .arg(loaded);
}

QString noMatches(const QString& query) {
    return QStringLiteral("No videos match \"%1\"").arg(query);
}

QString foundSoFar(int count) {
    return QStringLiteral("%1 videos found so far...").arg(count);
}

QString driveUnavailable(const QString& label) {
    return QStringLiteral("Drive ") + label + QStringLiteral(" is not available");
}

} // namespace HomeTexts
