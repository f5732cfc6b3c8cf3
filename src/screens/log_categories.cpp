/*
 * Defines the category objects that the header declares, once for the whole program.
 */
#include "screens/log_categories.h"

// QtInfoMsg is the lowest level on by default: debug output stays off until a logging rule enables
// the category by its quoted name.
Q_LOGGING_CATEGORY(lcHome, "corvanel.home", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLocalLibrary, "corvanel.locallibrary", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettingsScreen, "corvanel.settingsscreen", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRecentlyPlayed, "corvanel.recentlyplayed", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlaylists, "corvanel.playlists", QtInfoMsg)
Q_LOGGING_CATEGORY(lcVideoMenu, "corvanel.videomenu", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSubtitleSearch, "corvanel.subtitlesearch", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreenWidgets, "corvanel.screenwidgets", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShownFrames, "corvanel.shownframes", QtInfoMsg)
