#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <optional>

// Rules about pasted or stored online links: which need the resolver tool, which
// YouTube pages cannot be played (and what to tell the user), which video a link
// names, and how tracking parameters are cleaned. Pure functions; the hosts come
// from OnlineHosts.
namespace OnlineLinkRules {

// Texts shown when a YouTube page is not something the player can open.
inline QString homePageMessage() {
    return QCoreApplication::translate(
        "OnlineLinkRules",
        "This looks like the YouTube home page, not a video. Paste a link to a specific video, short, "
        "playlist, or live stream.");
}
inline QString channelMessage() {
    return QCoreApplication::translate(
        "OnlineLinkRules",
        "Channels, @handles, and profile pages aren’t supported. Open a specific video, short, "
        "playlist, or live stream instead.");
}
inline QString notPlayableMessage() {
    return QCoreApplication::translate(
        "OnlineLinkRules",
        "This YouTube link isn’t a playable video, short, playlist, or live stream. Please paste a "
        "direct video link.");
}

// True when the lower-cased link contains any resolvable host name anywhere
// (a plain substring test over the whole link, not a host comparison).
bool needsResolving(const QString& url);

// The message for a YouTube main-domain link that names no video and no playlist
// (home page, channel, search, …); none for every other link, and for text that
// does not parse.
std::optional<QString> unsupportedReason(const QString& url);

// The video id named by a YouTube link (short link path, "v" parameter, or the
// segment after /shorts/ or /embed/), as found; none otherwise. A link without a
// scheme is read as https.
std::optional<QString> youtubeVideoId(const QString& url);

// The value of the query parameter `name` of `link` (parsed as given, no scheme
// added) when present and not empty. A repeated parameter gives its last value.
std::optional<QString> nonEmptyQueryParameter(const QString& link, QLatin1StringView name);

// "https://<image host>/vi/<id>/hqdefault.jpg", the thumbnail of a YouTube video.
QString youtubeThumbnailUrl(const QString& videoId);

// The link trimmed, given "https://" when it has no http(s) scheme, with the
// tracking parameters "feature", "app" and "si" (any letter case) removed.
QString normalizeUrl(const QString& url);

} // namespace OnlineLinkRules

// The home screen's own validation of its link box. It differs from the rules
// above: no scheme is added, only "www." is stripped (the mobile domain is listed
// by name), and a found video id must have exactly 11 characters.
namespace HomeLinkRules {

// Whether the link box text (tested as typed) may be submitted.
bool isValidUrl(const QString& text);
// The YouTube video id of the text, parsed without adding a scheme.
std::optional<QString> youtubeVideoId(const QString& text);
// True for any link with a non-empty "list" parameter, whatever its host.
bool isPlaylistUrl(const QString& text);

} // namespace HomeLinkRules
