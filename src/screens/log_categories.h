#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [HomeScreen]: the home screen and its link box
Q_DECLARE_LOGGING_CATEGORY(lcHome)
// [LocalLibraryPanel]: the local library panel and its scans
Q_DECLARE_LOGGING_CATEGORY(lcLocalLibrary)
// [SettingsScreen]: the settings screen
Q_DECLARE_LOGGING_CATEGORY(lcSettingsScreen)
// [RecentlyPlayedScreen]: the history screen
Q_DECLARE_LOGGING_CATEGORY(lcRecentlyPlayed)
// [PlaylistsScreen]: the playlist screens and dialogs
Q_DECLARE_LOGGING_CATEGORY(lcPlaylists)
// [VideoMenu]: a video's menu
Q_DECLARE_LOGGING_CATEGORY(lcVideoMenu)
// [SubtitleSearch]: the online subtitle search
Q_DECLARE_LOGGING_CATEGORY(lcSubtitleSearch)
// [ScreenWidgets]: the shared screen parts
Q_DECLARE_LOGGING_CATEGORY(lcScreenWidgets)
// [ShownFrames]: the frame in which a marked change reached the screen (debug only)
Q_DECLARE_LOGGING_CATEGORY(lcShownFrames)
