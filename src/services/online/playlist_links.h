#pragma once

#include "support/user_facing_error.h"

#include <QString>
#include <optional>

// YouTube playlist rules used by the playlist import.
namespace PlaylistLinks {

// The non-empty "list" parameter of the link (parsed as given, no scheme added,
// any host), or none.
std::optional<QString> extractPlaylistId(const QString& url);
// True for YouTube's generated mixes, whose ids begin with "RD".
bool isYouTubeMix(const QString& playlistId);
// A mix title marked as approximate: the trimmed title (or "Mix") followed by
// " (approximate mix)", unless it already mentions "approximate" in any case.
QString mixApproximateLabel(const QString& title);
// The thumbnail of a YouTube video.
QString youtubeThumb(const QString& videoId);
// The watch page of a YouTube video (https, path "/watch", query "v").
QString watchUrl(const QString& videoId);
// The page of a YouTube playlist (https, path "/playlist", query "list").
QString playlistUrl(const QString& playlistId);

} // namespace PlaylistLinks

// The playlist import's error; its message is meant for the user.
class PlaylistException : public UserFacingError {
public:
    explicit PlaylistException(const QString& message)
        : UserFacingError("PlaylistException", message) {}
};
