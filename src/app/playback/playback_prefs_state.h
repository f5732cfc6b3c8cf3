#pragma once

#include "app/playback/player_timing.h"
#include "database/db_models.h"
#include "models/video_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <optional>

class LibraryStore;
class MediaEngine;

// The choices remembered per video: a subtitle file or a listed subtitle track,
// the subtitle timing offset and the audio track. They come from the stored row
// the screen was given, are applied once the engine lists the video's tracks, and
// go back to the library after every change.
class PlaybackPrefsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the playback session")
    Q_PROPERTY(int subtitleOffsetMs READ subtitleOffsetMs NOTIFY subtitleOffsetChanged)

public:
    // The "subId" of a stored subtitle_settings text: the value when the text is a
    // JSON object whose "subId" is a string; none for anything else.
    static std::optional<QString> decodeSubId(const QString& text);
    // The subtitle_settings text for a listed track id: {"subId":"<id>"}.
    static std::optional<QString> encodeSubId(const std::optional<QString>& subId);

    explicit PlaybackPrefsState(const PlayerTiming& timing, QObject* parent = nullptr);

    void setEngine(MediaEngine* engine);
    void setStore(LibraryStore* store);
    // The video shown; a restore under way gives up when it changes.
    void setVideo(const std::optional<VideoItem>& video) { _video = video; }
    // The row stored for the video, handed over with it.
    void setStoredRow(const std::optional<PlaybackPrefsRow>& row) { _storedRow = row; }

    const std::optional<QString>& subtitleFile() const { return _subtitleFile; }
    const std::optional<QString>& subId() const { return _subId; }
    int subtitleOffsetMs() const { return _subtitleOffsetMs; }
    const std::optional<QString>& audioTrackId() const { return _audioTrackId; }

    // Takes the stored choices and applies them once the track lists are known.
    QCoro::Task<> restorePrefs();
    // Stores the current choices for the video, after the current step. A failure
    // is logged and dropped.
    void persistPrefs();

signals:
    void subtitleFileChanged();
    void subIdChanged();
    void subtitleOffsetChanged();
    void audioTrackIdChanged();
    // A subtitle file was refused; the text says why.
    void showAppSnackBar(const QString& text);

public:
    // The player's controls change the choices through these, then persistPrefs.
    void setSubtitleFile(const std::optional<QString>& file);
    void setSubId(const std::optional<QString>& subId);
    void setSubtitleOffsetMs(int offsetMs);
    void setAudioTrackId(const std::optional<QString>& id);
    // "sub-delay" from the offset: seconds with 3 decimals.
    void writeSubDelay();

private:
    // Checks the file and adds it to the engine with `flag`; false when refused or
    // not added.
    QCoro::Task<bool> addCheckedSubtitle(QString path, QLatin1StringView flag);
    bool stillShowing(const QString& videoId) const;

    PlayerTiming _timing;
    QPointer<MediaEngine> _engine;
    QPointer<LibraryStore> _store;
    std::optional<VideoItem> _video;
    std::optional<PlaybackPrefsRow> _storedRow;
    std::optional<QString> _subtitleFile;
    std::optional<QString> _subId;
    int _subtitleOffsetMs = 0;
    std::optional<QString> _audioTrackId;
};
