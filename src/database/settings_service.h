#pragma once

#include "database/coalescing_writer.h"
#include "models/playback_settings.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QObject>
#include <chrono>

// Holds the user's settings for the whole process and keeps them in the file
// AppPaths::configDir()/"settings.json". The online subtitles key is never
// written in clear: the file holds null under "openSubtitlesApiKey" and the key
// protected by DataProtection under "openSubtitlesApiKeyEnc". After it, once the
// window has been placed, "windowGeometry" holds the main window's last place.
//
// Writes are atomic (a temporary file in the same folder, synced, then renamed
// over the old one), so the file is always either the old or the new complete
// content. They run on the service's own writer thread: the record in memory
// changes at once, and a burst of saves (a key held down) is written once or a
// few times, the last record always winning. Pending writes are finished by
// flush(), by the destructor, and for the process-wide instance when the
// application quits. Used from the interface thread only.
class SettingsService : public QObject {
    Q_OBJECT
    // The file held a protected key that could not be read (its key file was
    // damaged or belongs to another user): the key must be entered again. Cleared
    // once a key is saved.
    Q_PROPERTY(bool storedKeyUnreadable READ storedKeyUnreadable NOTIFY storedKeyUnreadableChanged)

public:
    // What the settings screen says while storedKeyUnreadable() holds.
    static QString storedKeyUnreadableText() {
        return QCoreApplication::translate(
            "SettingsService", "The saved OpenSubtitles API key could not be read. Please enter it again.");
    }

    // A settings file larger than this is no file of this program's: it is moved
    // aside unread.
    static constexpr qint64 kLargestFile = 1024 * 1024;

    // After a write, the next one waits this long, gathering the saves made meanwhile.
    static constexpr std::chrono::milliseconds kWriteSpacing{200};

    // The process-wide instance, over settingsFilePath(); it flushes when the
    // application quits.
    static SettingsService& instance();

    // A service over the file `filePath`, starting with the defaults.
    explicit SettingsService(QString filePath, std::chrono::milliseconds writeSpacing = kWriteSpacing,
                             QObject* parent = nullptr);
    ~SettingsService() override;

    // The current record (the defaults until loadSettings()).
    const PlaybackSettings& settings() const { return _settings; }

    // Loads the file, once at start-up, and returns the current record. A missing,
    // unreadable, malformed or oversized file leaves the current record as it is. A key that
    // an older file holds in clear is moved into its protected form at once.
    QCoro::Task<PlaybackSettings> loadSettings();
    // Makes `settings` the current record at once and has the file rewritten;
    // completes once this record or a later one is on disk. A failed write is
    // logged and keeps the previous file; the record in memory is the new one.
    QCoro::Task<> saveSettings(PlaybackSettings settings);
    // Writes a pending record now and returns when the file is up to date.
    void flush();

    static QString settingsFilePath();

    // The settings a file's content holds, with the protected key resolved. Throws
    // SettingsFormatError or nlohmann::json::exception on content that is not one
    // JSON object of the expected kinds. `migrate` is set when the key was found
    // only in clear, `keyUnreadable` when its protected form could not be read.
    static PlaybackSettings parseContent(const QByteArray& content, bool& migrate, bool& keyUnreadable);

    bool storedKeyUnreadable() const { return _storedKeyUnreadable; }

signals:
    // The current record was replaced (by a load or a save).
    void settingsChanged();
    // A write of the file failed (a full disk, a read-only folder); the previous
    // file stays. Emitted on the interface thread.
    void saveFailed();
    void storedKeyUnreadableChanged();

private:
    void setSettings(const PlaybackSettings& settings);
    void setStoredKeyUnreadable(bool unreadable);
    // Writes the file for `settings` (on the writer thread); a failure is logged,
    // keeps the old file and returns false.
    static bool writeSettingsFile(const QString& path, const PlaybackSettings& settings);

    const QString _filePath;
    PlaybackSettings _settings;
    bool _storedKeyUnreadable = false;
    CoalescingWriter<PlaybackSettings> _writer;
};
