#pragma once

#include "models/playback_settings.h"

#include <QCoroTask>
#include <QObject>

// Holds the user's settings for the whole process and keeps them in the file
// AppPaths::configDir()/"settings.json". The online subtitles key is never
// written in clear: the file holds null under "openSubtitlesApiKey" and the key
// protected by DataProtection under "openSubtitlesApiKeyEnc" (the last key).
//
// Writes are atomic (a temporary file in the same folder, synced, then renamed
// over the old one), so the file is always either the old or the new complete
// content. Used from the interface thread only.
class SettingsService : public QObject {
    Q_OBJECT

public:
    static SettingsService& instance();

    // The current record (the defaults until loadSettings()).
    const PlaybackSettings& settings() const { return m_settings; }

    // Loads the file, once at start-up, and returns the current record. A missing,
    // unreadable or malformed file leaves the current record as it is. A key that
    // an older file holds in clear is moved into its protected form at once.
    QCoro::Task<PlaybackSettings> loadSettings();
    // Makes `settings` the current record and rewrites the file. A failed write is
    // logged and keeps the previous file; the record in memory is the new one.
    QCoro::Task<> saveSettings(PlaybackSettings settings);

    static QString settingsFilePath();

signals:
    // The current record was replaced (by a load or a save).
    void settingsChanged();

private:
    SettingsService(); // the process-wide instance starts with the defaults

    void setSettings(const PlaybackSettings& settings);
    // Writes the file for `settings`; a failure is logged and keeps the old file.
    void _writeSettingsFile(const PlaybackSettings& settings);

    PlaybackSettings m_settings;
};
