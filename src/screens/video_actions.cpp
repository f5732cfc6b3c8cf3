#include "screens/video_actions.h"

#include "platform/file_location.h"
#include "screens/dialogs.h"
#include "support/async.h"

namespace VideoActions {

QString favoriteLabel(bool favorite) {
    return favorite ? QStringLiteral("Remove Favorite") : QStringLiteral("Favorite");
}

QString watchLaterLabel(bool watchLater) {
    return watchLater ? QStringLiteral("Remove Watch Later") : QStringLiteral("Watch Later");
}

QString favoriteMessage(bool wasFavorite) {
    return wasFavorite ? QStringLiteral("Removed from favorites") : QStringLiteral("Added to favorites");
}

QString watchLaterMessage(bool wasWatchLater) {
    return wasWatchLater ? QStringLiteral("Removed from Watch Later")
                         : QStringLiteral("Added to Watch Later");
}

bool isLocalFile(const VideoItem& video) {
    return video.path && !video.path->startsWith(QLatin1String("http"));
}

void addToPlaylist(Dialogs& dialogs, const VideoItem& video, QMessageLogger::CategoryFunction logCategory,
                   const char* logTag) {
    if (!isLocalFile(video))
        return;
    corvanel::detach(dialogs.showAddToPlaylistDialog({.sourceKey = *video.path,
                                                      .thumbnail = video.thumbnailPath.value_or(QString()),
                                                      .title = video.title}),
                     logCategory, logTag);
}

QCoro::Task<std::optional<QString>> openFileLocation(VideoItem video) {
    if (!isLocalFile(video))
        co_return std::nullopt;
    if (const std::optional<QString> error = co_await showFileInFolder(*video.path))
        co_return QStringLiteral("Could not open file location: ") + *error;
    co_return std::nullopt;
}

} // namespace VideoActions
