/*
 * Fills numbers, names and search terms into translated templates, and makes a title out of a URL.
 * Each function depends on its arguments and the installed translation alone, so a text built
 * earlier does not follow a later change of language.
 */
#include "screens/home/home_texts.h"

#include <QCoreApplication>
#include <QUrl>

namespace HomeTexts {

// Host "media" with path "/a/clip.mp4" gives "media - clip.mp4"; a path ending in "/" has an empty
// last segment and adds nothing. A bare "clip.mp4" parses without a host, so it becomes "Online
// Video - clip.mp4".
QString deriveName(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return onlineVideoFallbackName();
    QString name = parsed.host();
    if (name.isEmpty())
        name = onlineVideoFallbackName();
    const QString path = parsed.path();
    if (!path.isEmpty()) {
        const QString last = path.section(u'/', -1);
        if (!last.isEmpty())
            name += QStringLiteral(" - ") + last;
    }
    return name;
}

QString countLine(int totalCount, const QString& query) {
    // The query goes in last: a "%1" typed by the user would otherwise be replaced by the count.
    if (!query.isEmpty())
        return QCoreApplication::translate("HomeTexts", "%1 results for \"%2\"").arg(totalCount).arg(query);
    return QCoreApplication::translate("HomeTexts", "%1 videos discovered").arg(totalCount);
}

QString selectionSummary(int selected) {
    return selected == 1 ? QCoreApplication::translate("HomeTexts", "%1 video selected").arg(selected)
                         : QCoreApplication::translate("HomeTexts", "%1 videos selected").arg(selected);
}

QString selectAllNote(int loaded) {
    return QCoreApplication::translate(
               "HomeTexts",
               "\"Select All\" only covers the %1 loaded so far — scroll down to load more first.")
        .arg(loaded);
}

QString noMatches(const QString& query) {
    return QCoreApplication::translate("HomeTexts", "No videos match \"%1\"").arg(query);
}

QString foundSoFar(int count) {
    return QCoreApplication::translate("HomeTexts", "%1 videos found so far...").arg(count);
}

QString driveUnavailable(const QString& label) {
    return QCoreApplication::translate("HomeTexts", "Drive %1 is not available").arg(label);
}

} // namespace HomeTexts
