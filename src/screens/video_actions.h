#pragma once

#include "models/video_item.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <optional>

class Dialogs;

// What a video offers wherever it is shown, the player's actions card and the menu
// on a card, row or tile alike: the labels, the message after a press, and the two
// actions on a file of this machine.
namespace VideoActions {

inline QString playLabel() {
    return QCoreApplication::translate("VideoActions", "Play");
}
inline QString addToPlaylistLabel() {
    return QCoreApplication::translate("VideoActions", "Add to Playlist");
}
inline QString openFileLocationLabel() {
    return QCoreApplication::translate("VideoActions", "Open File Location");
}

// "Remove Favorite" for a favorite, else "Favorite".
QString favoriteLabel(bool favorite);
// "Remove Watch Later" for an entry of watch later, else "Watch Later".
QString watchLaterLabel(bool watchLater);
// What a press of the favorite entry tells, given whether it was a favorite before.
QString favoriteMessage(bool wasFavorite);
QString watchLaterMessage(bool wasWatchLater);

// A file on this machine: it can go into a local playlist and be shown in its folder.
bool isLocalFile(const VideoItem& video);
// Offers the file to a local playlist; does nothing for a video that is no local file.
// A failure is logged to `logCategory` after `logTag`.
void addToPlaylist(Dialogs& dialogs, const VideoItem& video, QMessageLogger::CategoryFunction logCategory,
                   const char* logTag);
// Shows the file in its folder: the message to show when that failed, else none.
QCoro::Task<std::optional<QString>> openFileLocation(VideoItem video);

} // namespace VideoActions
