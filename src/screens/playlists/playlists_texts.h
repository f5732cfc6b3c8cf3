/*
 * Keeps user-visible wording in one place for the screen states and dialogs. Fixed messages are
 * inline constants, and those with a name or a number are built by small functions that fill
 * placeholders.
 */
#pragma once

#include <QString>

// Every text the playlists screen, its detail view and the add dialogs show, and
// the tag their log lines share.
namespace PlaylistsTexts {

inline constexpr const char* LogTag = "[PlaylistsScreen]";

inline const QString NotAPlaylistUrl = QStringLiteral("That doesn't look like a YouTube playlist URL.");
// Ends in a colon and a space because the caller appends the exception text; LoadFailed works the
// same way.
inline const QString ImportFailed = QStringLiteral("Import failed: ");
inline const QString LoadFailed = QStringLiteral("Failed to load playlists: ");
inline const QString NoVideosInFolder =
    QStringLiteral("No video files found in that folder or its subfolders");
inline const QString NoOtherPlaylists = QStringLiteral("No other playlists to move to. Create one first.");
inline const QString RemovedFromPlaylist = QStringLiteral("Removed from playlist");
inline const QString MovedToPlaylist = QStringLiteral("Moved to playlist");
inline const QString AddedToPlaylist = QStringLiteral("Added to playlist");
inline const QString AlreadyInPlaylist = QStringLiteral("Already in that playlist");

// An empty title, as when no header has set one, is replaced by the word playlist.
inline QString imported(const QString& title, int count) {
    return QStringLiteral("Imported \"%1\" (%2 videos)")
        .arg(title.isEmpty() ? QStringLiteral("playlist") : title)
        .arg(count);
}
inline QString created(const QString& name) {
    return QStringLiteral("Playlist \"%1\" created").arg(name);
}
// 5 added and 2 skipped give "Added 5 videos (2 already in playlist)"; with 0 skipped the bracket
// is left out.
inline QString bulkAdded(int added, int skipped) {
    if (skipped < 1)
        return QStringLiteral("Added %1 videos to playlist").arg(added);
    return QStringLiteral("Added %1 videos (%2 already in playlist)").arg(added).arg(skipped);
}
// The count matters for the bulk title alone.
inline QString dialogTitle(bool bulk, int count) {
    return bulk ? QStringLiteral("Add %1 Videos to Playlist").arg(count) : QStringLiteral("Add to Playlist");
}

} // namespace PlaylistsTexts
