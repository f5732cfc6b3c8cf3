#pragma once

#include <QString>
#include <QStringView>

// Every text the home screen and its local library panel show, and the rules that
// build the texts with numbers and names in them.
namespace HomeTexts {

// Home screen.
inline constexpr QStringView kOnlineVideoFallbackName = u"Online Video";
inline constexpr QStringView kAddedToWatchLater = u"Added to Watch Later";
inline constexpr QStringView kErrorSavingVideo = u"Error saving video. ";
inline constexpr QStringView kStatusEmpty =
    u"Paste a video link from YouTube, Instagram, Facebook, Vimeo, or any direct URL";
inline constexpr QStringView kStatusInvalid = u"Invalid URL \u2014 please enter a supported video link";
inline constexpr QStringView kStatusLoading = u"Fetching video info\u2026";
inline constexpr QStringView kStatusReady = u"URL is valid and ready to play";
inline constexpr QStringView kResumeQuestion = u"Resume from last position?";

// Local library panel.
inline constexpr QStringView kNever = u"Never";

// "Online Video" for text that does not parse or has no host; else the host, and
// " - " with the last path segment when that is not empty.
QString deriveName(const QString& url);

// 999 → "999", 1500 → "1.5K", 2500000 → "2.5M" (999999 gives "1000.0K").
QString formatCount(qint64 count);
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
