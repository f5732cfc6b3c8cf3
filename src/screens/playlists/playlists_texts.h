/*
 * Looks up each text through QCoreApplication::translate in the one context "PlaylistsTexts", at
 * the moment of the call, so the result follows the translators installed then. Texts with values
 * are translated first and filled in afterwards, which lets a translation place the numbered
 * markers in its own order.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the playlists screen, its detail view and the add dialogs show, and
// the tag their log lines share.
namespace PlaylistsTexts {

inline constexpr const char* LogTag = "[PlaylistsScreen]";

inline QString notAPlaylistUrl() {
    return QCoreApplication::translate("PlaylistsTexts", "That doesn't look like a YouTube playlist URL.");
}
// Ends with a colon and a space so that the reason can be appended directly.
inline QString importFailed() {
    return QCoreApplication::translate("PlaylistsTexts", "Import failed: ");
}
inline QString loadFailed() {
    return QCoreApplication::translate("PlaylistsTexts", "Failed to load playlists: ");
}
inline QString noVideosInFolder() {
    return QCoreApplication::translate("PlaylistsTexts",
                                       "No video files found in that folder or its subfolders");
}
inline QString noOtherPlaylists() {
    return QCoreApplication::translate("PlaylistsTexts", "No other playlists to move to. Create one first.");
}
inline QString removedFromPlaylist() {
    return QCoreApplication::translate("PlaylistsTexts", "Removed from playlist");
}
inline QString movedToPlaylist() {
    return QCoreApplication::translate("PlaylistsTexts", "Moved to playlist");
}
inline QString addedToPlaylist() {
    return QCoreApplication::translate("PlaylistsTexts", "Added to playlist");
}
inline QString alreadyInPlaylist() {
    return QCoreApplication::translate("PlaylistsTexts", "Already in that playlist");
}

// An empty title is replaced by the translated word "playlist": an empty title with a count of 3
// gives: Imported "playlist" (3 videos).
inline QString imported(const QString& title, int count) {
    return QCoreApplication::translate("PlaylistsTexts", "Imported \"%1\" (%2 videos)")
        .arg(title.isEmpty() ? QCoreApplication::translate("PlaylistsTexts", "playlist") : title)
        .arg(count);
}
inline QString created(const QString& name) {
    return QCoreApplication::translate("PlaylistsTexts", "Playlist \"%1\" created").arg(name);
}
// The skipped part appears only from one skipped video on: (5, 0) gives "Added 5 videos to
// playlist", (5, 2) gives "Added 5 videos (2 already in playlist)".
inline QString bulkAdded(int added, int skipped) {
    if (skipped < 1)
        return QCoreApplication::translate("PlaylistsTexts", "Added %1 videos to playlist").arg(added);
    return QCoreApplication::translate("PlaylistsTexts", "Added %1 videos (%2 already in playlist)")
        .arg(added)
        .arg(skipped);
}
// The count matters only when bulk is true; the single-video title ignores it.
inline QString dialogTitle(bool bulk, int count) {
    return bulk ? QCoreApplication::translate("PlaylistsTexts", "Add %1 Videos to Playlist").arg(count)
                : QCoreApplication::translate("PlaylistsTexts", "Add to Playlist");
}

} // namespace PlaylistsTexts
