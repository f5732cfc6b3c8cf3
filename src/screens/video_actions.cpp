/*
 * Holds the texts and file actions that the views of a video share, as free functions without
 * state. The labels describe what a press would do, so they take the current flag, while the
 * messages describe what a press did and take the flag from before it. Both file actions first
 * pass through isLocalFile.
 */
#include "screens/video_actions.h"

#include "platform/file_location.h"
#include "screens/dialogs.h"
#include "support/async.h"

#include <QCoreApplication>

namespace VideoActions {

QString favoriteLabel(bool favorite) {
    return favorite ? QCoreApplication::translate("VideoActions", "Remove Favorite")
                    : QCoreApplication::translate("VideoActions", "Favorite");
}

QString watchLaterLabel(bool watchLater) {
    return watchLater ? QCoreApplication::translate("VideoActions", "Remove Watch Later")
                      : QCoreApplication::translate("VideoActions", "Watch Later");
}

QString favoriteMessage(bool wasFavorite) {
    return wasFavorite ? QCoreApplication::translate("VideoActions", "Removed from favorites")
                       : QCoreApplication::translate("VideoActions", "Added to favorites");
}

QString watchLaterMessage(bool wasWatchLater) {
    return wasWatchLater ? QCoreApplication::translate("VideoActions", "Removed from Watch Later")
                         : QCoreApplication::translate("VideoActions", "Added to Watch Later");
}

bool isLocalFile(const VideoItem& video) {
    // A video without a path is not local, so code past this test may dereference the path. The
    // prefix also covers "https".
    return video.path && !video.path->startsWith(QLatin1String("http"));
}

void addToPlaylist(Dialogs& dialogs, const VideoItem& video, QMessageLogger::CategoryFunction logCategory,
                   const char* logTag) {
    if (!isLocalFile(video))
        return;
    // The dialog's task is detached, so this returns without waiting for it. The path serves as
    // the source key.
    corvanel::detach(dialogs.showAddToPlaylistDialog({.sourceKey = *video.path,
                                                      .thumbnail = video.thumbnailPath.value_or(QString()),
                                                      .title = video.title}),
                     logCategory, logTag);
}

// The video is taken by value: the coroutine keeps its own copy while it is suspended, whatever
// the caller does with the original.
QCoro::Task<std::optional<QString>> openFileLocation(VideoItem video) {
    if (!isLocalFile(video))
        co_return std::nullopt;
    if (const std::optional<QString> error = co_await showFileInFolder(*video.path))
        co_return QCoreApplication::translate("VideoActions", "Could not open file location: %1").arg(*error);
    co_return std::nullopt;
}

} // namespace VideoActions
