#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

// Every text the home screen and its local library panel show, and the rules that
// build the texts with numbers and names in them.
namespace HomeTexts {

// Home screen.
inline QString onlineVideoFallbackName() {
    return QCoreApplication::translate("HomeTexts", "Online Video");
}
inline QString addedToWatchLater() {
    return QCoreApplication::translate("HomeTexts", "Added to Watch Later");
}
inline QString errorSavingVideo() {
    return QCoreApplication::translate("HomeTexts", "Error saving video. ");
}
inline QString statusEmpty() {
    return QCoreApplication::translate(
        "HomeTexts", "Paste a video link from YouTube, Instagram, Facebook, Vimeo, or any direct URL");
}
inline QString statusInvalid() {
    return QCoreApplication::translate("HomeTexts", "Invalid URL — please enter a supported video link");
}
inline QString statusLoading() {
    return QCoreApplication::translate("HomeTexts", "Fetching video info…");
}
inline QString statusReady() {
    return QCoreApplication::translate("HomeTexts", "URL is valid and ready to play");
}
inline QString resumeQuestion() {
    return QCoreApplication::translate("HomeTexts", "Resume from last position?");
}

// Local library panel.
inline QString never() {
    return QCoreApplication::translate("HomeTexts", "Never");
}

// "Online Video" for text that does not parse or has no host; else the host, and
// " - " with the last path segment when that is not empty.
QString deriveName(const QString& url);

// "12 videos discovered", or with a query `12 results for "cat"`.
QString countLine(int totalCount, const QString& query);
// "1 video selected", "3 videos selected".
QString selectionSummary(int selected);
// The note under the selection bar while more entries are to be loaded.
QString selectAllNote(int loaded);
// `No videos match "cat"`.
QString noMatches(const QString& query);
// "42 videos found so far...".
QString foundSoFar(int count);
// "Drive D: is not available".
QString driveUnavailable(const QString& label);

} // namespace HomeTexts
